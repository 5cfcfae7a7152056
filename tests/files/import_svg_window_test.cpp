// "Загрузить заказ из файла" on an SVG drawing in the running main window:
// the preview's OK also without a real length of AB, the mirror button, the
// texture, colour and client dialogs, and the new order in the order list.

#include "app/shell/formmain.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/import/ui/svgpreviewdialog.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/importanswers.h"
#include "tests/files/wholefile.h"
#include "tests/support/modalanswers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vls::files::import::ui;

namespace {

// Answers the dialogs of an SVG import as a person would.
class SvgDialogAnswers : public vls::test::ModalAnswers {
 public:
  QStringList seen;
  QStringList lines;           // the three lines of each texture or colour dialog
  QList<bool> okBeforeLength;  // OK's state before each typed length
  bool cancelPreview = false;

 private:
  void Answer(QWidget* modal) override {
    if (auto* svg = qobject_cast<TDlgSvgLoag*>(modal)) {
      seen << svg->objectName();
      if (cancelPreview) {
        svg->ButtonCancel->click();
        return;
      }
      for (const char* typed : {"", "0", "abc"}) {
        svg->EditSideAb->clear();
        QTest::keyClicks(svg->EditSideAb, QString::fromLatin1(typed));
        okBeforeLength << svg->ButtonOk->isEnabled();
      }
      svg->ButtonMirror->click();  // mirror, and back
      svg->ButtonMirror->click();
      QTest::keyClicks(svg->EditSideAb, QStringLiteral("600,5"));
      seen << svg->EditSideAb->text();
      if (svg->ButtonOk->isEnabled())
        svg->ButtonOk->click();
      else
        svg->ButtonCancel->click();
    } else if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      seen << replace->objectName();
      lines << QStringList{replace->LabelHeading->text(), replace->Label->text(), replace->LabelReplace->text()}.join(
          QLatin1Char('|'));
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      seen << client->objectName();
      vls::test::NewClientNamed(client, QStringLiteral("Sidorov"));
    }
  }
};

TEST(SvgImportInMainWindow, DrawingFileBecomesAnOrder) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  vls::Database& db = run.db();
  const QByteArray room =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40cm\" height=\"30cm\" viewBox=\"0 0 400 300\">"
      "<g transform=\"translate(10,10)\"><path d=\"m 0,0 h 300 v 200 h -300 z\"/></g></svg>";
  {
    SvgDialogAnswers answers;
    answers.cancelPreview = true;
    ASSERT_TRUE(run.Load(QStringLiteral("room.svg"), room));
    EXPECT_EQ(answers.seen, QStringList{QStringLiteral("DlgSvgLoag")});
    EXPECT_EQ(run.Orders(), 0);
  }

  SvgDialogAnswers answers;
  ASSERT_TRUE(run.Load(QStringLiteral("room.svg"), room));
  EXPECT_EQ(answers.okBeforeLength, (QList<bool>{true, true, true}));
  EXPECT_EQ(answers.seen,
            (QStringList{QStringLiteral("DlgSvgLoag"), QStringLiteral("600.5"), QStringLiteral("FormZagrFakt"),
                         QStringLiteral("FormZagrColor"), QStringLiteral("GetClientZ")}));
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  EXPECT_TRUE(
      // AB is the room's upright wall, 200 of 300 by 200: the typed length scales the drawing.
      db.scalar("select bform from zakaz").toString().startsWith(QStringLiteral("Last=4;0_1=600.50;1_2=900.75;")))
      << db.scalar("select bform from zakaz").toString().toStdString();
  EXPECT_EQ(db.scalar("select id_faktura from zakaz").toInt(), 8);
  EXPECT_EQ(db.scalar("select id_color from zakaz").toInt(), 71);
  // The drawing names no film: each dialog keeps its heading and its
  // "replace by" line around the choice it asks for.
  EXPECT_EQ(answers.lines,
            (QStringList{QStringLiteral("В загружаемом заказе задана фактура|Выберите фактуру|Заменить на"),
                         QStringLiteral("В загружаемом заказе задан цвет|Выберите цвет|Заменить на")}));
  EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(run.tab->Controller().CurrentOrderId(), db.scalar("select id_zakaz from zakaz").toInt());
}

// The preview's memo lists the room's size, corners and area, the cut-outs
// taken, the contours left out and the room's sides, and for a drawing
// smaller than a ceiling how to scale it; the dialog fits a small screen.
TEST(SvgImportInMainWindow, PreviewListsTheDrawing) {
  vls::test::EnsureApplication();
  TDlgSvgLoag dialog([](vls::TextId, const QString& russian) { return russian; });
  QString memo;
  QTimer::singleShot(0, [&] {
    memo = dialog.MemoParameters->toPlainText();
    dialog.ButtonCancel->click();
  });
  const SvgRoom room{{{{0, 0}, {0, 200}, {300, 200}, {300, 0}}, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}, 2};
  EXPECT_FALSE(dialog.Choose(room).has_value());
  EXPECT_EQ(memo, QStringLiteral("Параметры чертежа:\nШирина=300.00\nДлина=200.00\nУглов=4\nПлощадь, м2=6.00\n"
                                 "Вырезов=1\nНе взято контуров (вне помещения или на его стенах)=2\nAB=200.00\n"
                                 "BC=300.00\nCD=200.00\nDA=300.00"));
  EXPECT_LE(dialog.width(), 1366);
  EXPECT_LE(dialog.height(), 768);

  // A drawing no ceiling is that small (a frame of 198 px, 5.24 cm): its
  // area in the digits it needs, not 0.00, and the hint that the real length
  // of AB scales it.
  QTimer::singleShot(0, [&] {
    memo = dialog.MemoParameters->toPlainText();
    dialog.ButtonCancel->click();
  });
  const SvgRoom small{{{{0, 0}, {0, 5.24}, {5.24, 5.24}, {5.24, 0}}}, 0};
  EXPECT_FALSE(dialog.Choose(small).has_value());
  const QStringList lines = memo.split(u'\n');
  EXPECT_TRUE(lines.contains(QStringLiteral("Площадь, м2=0.0027"))) << memo.toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("Чертёж 5.24 × 5.24 см меньше любого потолка. Введите ниже действительную "
                                         "длину стороны AB в сантиметрах: весь чертёж будет масштабирован по ней"));
}

// The dialog's caption and labels are the texts the language pass gives it.
TEST(SvgImportInMainWindow, PreviewCaptionsByTextNumber) {
  vls::test::EnsureApplication();
  TDlgSvgLoag dialog([](vls::TextId number, const QString&) { return QString::number(number.number()); });
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("842"));
  EXPECT_EQ(dialog.LabelScaling->text(), QStringLiteral("843"));
  EXPECT_EQ(dialog.LabelRealSize->text(), QStringLiteral("845"));
  EXPECT_EQ(dialog.ButtonOk->text(), QStringLiteral("368"));
  EXPECT_EQ(dialog.ButtonCancel->text(), QStringLiteral("367"));
}

}  // namespace
