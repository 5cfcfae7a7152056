// "Загрузить заказ из файла" on a DXF drawing, a Zendarick and a Tarvel file
// in the running main window: the drawing preview with its width, length and
// corners, the texture, colour and client dialogs, and the new orders.

#include "app/shell/formmain.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/ui/cadreadingwindow.h"
#include "orders/ui/orderstab.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/cancelledreading.h"
#include "tests/files/importanswers.h"
#include "tests/files/wholefile.h"
#include "tests/support/modalanswers.h"
#include "files/textids.h"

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
#include <QProgressBar>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vls::files::import::ui;

namespace {

// Answers the dialogs of an import as a person would: OK on the preview,
// the first texture and colour, a new client.
class ReaderDialogAnswers : public vls::test::ModalAnswers {
 public:
  QStringList seen;
  QString memo;
  QSize previewSize;

 private:
  void Answer(QWidget* modal) override {
    if (modal->objectName() == QLatin1String("TDlgSvgLoag") || modal->objectName() == QLatin1String("DlgSvgLoag")) {
      seen << modal->objectName();
      if (auto* memo1 = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) memo = memo1->toPlainText();
      previewSize = modal->frameGeometry().size();
      static_cast<QDialog*>(modal)->accept();
    } else if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      seen << replace->objectName();
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      seen << client->objectName();
      static int clientsMade = 0;  // a new nick for each import
      vls::test::NewClientNamed(client, QStringLiteral("Sidorov %1").arg(++clientsMade));
    }
  }
};

QByteArray WindowZdq() {
  QByteArray z("ZDQ1");
  const auto int32 = [&z](qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    z.append(b, 4);
  };
  const auto text = [&z](const QByteArray& t) {
    z.append(char(t.size()));
    z.append(t);
  };
  int32(2);  // three vertices
  text("Z");
  z.append(4, '\0');
  text("5");
  text("");
  text("");
  text("Zed");
  text("");
  z.append(17, '\0');
  int32(0);
  int32(1);
  z.append(12 * 3 + 4, '\0');
  for (float d : {0.f, 3000.f, 4000.f, 0.f, 0.f, 5000.f, 0.f, 0.f, 0.f}) {
    char b[4];
    qToLittleEndian(d, b);
    z.append(b, 4);
  }
  z.append(4, '\0');
  text("Matt");
  return z;
}

QByteArray WindowTrq() {
  QStringList l =
      vls::test::NumberedLines(46, QString(), {{2, "2.34"}, {11, "25.12.2010"}, {12, "Tarvel client"}, {41, "3"}});
  l << QStringList{"0", "0", "400", "0", "0", "300"} << QStringList{"1", "0", "1", "0"};
  return vls::toCp1251(l.join(u'\n'));
}

TEST(ReaderImportsInMainWindow, DrawingAndProgramFilesBecomeOrders) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  const struct {
    const char* name;
    QByteArray bytes;
    QStringList dialogs;
    const char* bformStart;
  } files[] = {
      {"room.dxf",
       "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n100\nAcDbPolyline\n 90\n4\n 70\n1\n"
       " 10\n0\n 20\n0\n 10\n200\n 20\n0\n 10\n200\n 20\n100\n 10\n0\n 20\n100\n  0\nENDSEC\n  0\nEOF\n",
       {"TDlgSvgLoag", "FormZagrFakt", "FormZagrColor", "GetClientZ"},
       "Last=4;0_1=100;1_2=200;"},
      {"order.zdq", WindowZdq(), {"FormZagrFakt", "FormZagrColor", "GetClientZ"}, "Last=3;0_1=3.0000;0_2=4.0000;"},
      {"order.trq", WindowTrq(), {"FormZagrFakt", "FormZagrColor", "GetClientZ"}, "Last=3;0_1=400"},
  };
  int orders = 0;
  for (const auto& f : files) {
    ReaderDialogAnswers answers;
    ASSERT_TRUE(run.Load(QString::fromLatin1(f.name), f.bytes)) << f.name;
    EXPECT_EQ(answers.seen, f.dialogs) << f.name;
    EXPECT_TRUE(run.prompt.texts().isEmpty()) << f.name << run.prompt.texts().join(u'|').toStdString();
    ASSERT_EQ(run.Orders(), ++orders) << f.name;
    const int newest = run.NewestOrder();
    const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {newest}).toString();
    EXPECT_TRUE(bform.startsWith(QString::fromLatin1(f.bformStart))) << f.name << " " << bform.toStdString();
    EXPECT_EQ(db.scalar("select id_color from zakaz where id_zakaz=?", {newest}).toInt(), 71) << f.name;
    EXPECT_EQ(run.tab->Controller().CurrentOrderId(), newest) << f.name;
    if (answers.seen.contains(QStringLiteral("TDlgSvgLoag"))) {
      // "Параметры чертежа:", "Ширина=200.00", "Длина=100.00", "Углов=4",
      // "Площадь, м2=2.00", "Вырезов=0": the room's own numbers
      EXPECT_EQ(answers.memo, window.text(vls::txt::DrawingParameters) + u'\n' + window.text(vls::txt::WidthImport) +
                                  QStringLiteral("200.00\n") + window.text(vls::txt::Length) +
                                  QStringLiteral("100.00\n") + window.text(vls::txt::Corners) + QStringLiteral("4\n") +
                                  window.text(vls::txt::AreaM2) + QStringLiteral("2.00\n") +
                                  window.text(vls::txt::CutOuts) + u'0');
      EXPECT_LE(answers.previewSize.width(), 1366);
      EXPECT_LE(answers.previewSize.height(), 768);
    }
  }

  // A drawing no ceiling can have is refused with the reason, before any
  // dialog of the order.
  {
    const QString path = run.files.dir.filePath(QStringLiteral("tiny.dxf"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VLS_TEST_DATA") + "/files/rect_1x1cm_polyline_r2004_mm.dxf", path));
    ReaderDialogAnswers answers;
    ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
    EXPECT_TRUE(answers.seen.isEmpty());
    ASSERT_EQ(run.prompt.texts().size(), 1);
    EXPECT_EQ(run.prompt.texts()[0],
              window.text(vls::txt::LargestClosedOutlineDrawing).arg(QStringLiteral("1.0"), QStringLiteral("1.0")));
    EXPECT_TRUE(run.prompt.texts()[0].startsWith(QStringLiteral("Наибольший замкнутый контур")));
    EXPECT_EQ(run.Orders(), orders);
  }
}

// A hall of 150 × 180 m, a DXF in metres and an SVG of a metre a unit: once
// its preview is taken, the import asks whether the drawing's units are
// right, since no ceiling is that large; "Нет" shows the preview again, "Да"
// takes the drawing at that size.
TEST(ReaderImportsInMainWindow, ADrawingLargerThanAnyCeilingAsksWhetherItsUnitsAreRight) {
  vls::test::ImportProgram run;
  ASSERT_TRUE(run.Start());
  TFormMain& window = run.window;
  const struct {
    const char* name;
    QByteArray bytes;
    const char* preview;
  } files[] = {
      {"hall.dxf",
       "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
       "  0\nLWPOLYLINE\n100\nAcDbPolyline\n 90\n4\n 70\n1\n"
       " 10\n0\n 20\n0\n 10\n150\n 20\n0\n 10\n150\n 20\n180\n 10\n0\n 20\n180\n  0\nENDSEC\n  0\nEOF\n",
       "TDlgSvgLoag"},
      {"hall.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000cm\" height=\"20000cm\" viewBox=\"0 0 200 200\">"
       "<rect x=\"0\" y=\"0\" width=\"150\" height=\"180\"/></svg>",
       "DlgSvgLoag"},
  };
  int orders = run.Orders();
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const qsizetype asked = run.prompt.asked().size();
    run.prompt.answer(vls::PromptAnswer::No).answer(vls::PromptAnswer::Yes);
    ReaderDialogAnswers answers;
    ASSERT_TRUE(run.Load(QString::fromLatin1(f.name), f.bytes));
    EXPECT_EQ(answers.seen, (QStringList{f.preview, f.preview, "FormZagrFakt", "FormZagrColor", "GetClientZ"}));
    const QList<vls::ScriptedPrompt::Asked> told = run.prompt.asked().mid(asked + 1);  // after the file dialog
    ASSERT_EQ(told.size(), 2);
    for (const auto& q : told) {
      EXPECT_EQ(q.kind, vls::ScriptedPrompt::Kind::Question);
      EXPECT_EQ(q.title, window.text(vls::txt::DraftLoading));
      EXPECT_EQ(q.text, window.text(vls::txt::DrawingRoomLargerThanAnyCeiling)
                            .arg(QStringLiteral("150"), QStringLiteral("180"), QStringLiteral("50")));
    }
    ASSERT_EQ(run.Orders(), ++orders);
    const QString bform = run.db().scalar("select bform from zakaz where id_zakaz=?", {run.NewestOrder()}).toString();
    EXPECT_TRUE(bform.startsWith(QStringLiteral("Last=4;0_1=18000"))) << bform.toStdString();
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// One room of 30 × 20 m drawn as 300,000 LINE segments head to tail, as a
// program that exports its walls point by point writes it: read for seconds,
// its reading window shows, and "Отмена" pressed while it reads ends the
// import there: no preview comes after it, no order, no message. (The
// merging of its walls once took minutes without a look at the button, and
// the preview came afterwards.)
TEST(ReaderImportsInMainWindow, ALargeDrawingCancelledWhileItReadsShowsNoPreview) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterFileImport}));
  QByteArray dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n4\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  const double corners[5][2] = {{0, 0}, {0, 20000}, {30000, 20000}, {30000, 0}, {0, 0}};
  const int perWall = 75000;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i < perWall; ++i) {
      const auto at = [&](int k) {
        const double t = double(k) / perWall;
        return std::pair{corners[c][0] + (corners[c + 1][0] - corners[c][0]) * t,
                         corners[c][1] + (corners[c + 1][1] - corners[c][1]) * t};
      };
      const auto [x1, y1] = at(i);
      const auto [x2, y2] = at(i + 1);
      dxf += "  0\nLINE\n  8\n0\n 10\n" + QByteArray::number(x1, 'f', 3) + "\n 20\n" + QByteArray::number(y1, 'f', 3) +
             "\n 11\n" + QByteArray::number(x2, 'f', 3) + "\n 21\n" + QByteArray::number(y2, 'f', 3) + "\n";
    }
  dxf += "  0\nENDSEC\n  0\nEOF\n";
  // Half-way; any other window after the reading (the preview above all)
  // is seen and closed.
  vls::test::CancelledReading reading(500);
  const qsizetype asked = run.prompt.asked().size();
  const vls::test::FilesToLoad files;
  ASSERT_TRUE(vls::test::LoadFileFromMenu(run, files, QStringLiteral("hall.dxf"), dxf));
  EXPECT_TRUE(reading.cancelled) << "the reading window showed";
  EXPECT_GT(reading.bar, 0);
  EXPECT_TRUE(reading.others.isEmpty()) << reading.others.join(u',').toStdString();
  EXPECT_EQ(run.db().scalar("select count(*) from zakaz").toInt(), 0);
  EXPECT_EQ(run.prompt.asked().size(), asked + 1) << "the file dialog and nothing more";
}

}  // namespace
