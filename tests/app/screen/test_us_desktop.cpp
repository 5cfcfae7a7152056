// The program's own dates under an American desktop, whose regional form
// writes 28 December 2026 as "12/28/26": every list of the main window and
// Qt's file dialog, for files and for folders, still read day.month.year as
// the date fields do, whatever the desktop; the English lists hold no Russian
// word, and the file dialog names a folder's type in the interface language. The test program runs with the
// desktop's locale set to en_US (see CMakeLists.txt).

#include "app/shell/formmain.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "shell/qtprompt.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/testapp.h"
#include "texts/languagefill.h"
#include "shell/textids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QRegularExpression& AmericanDate() {
  static const QRegularExpression date(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{2,4}\\b"));
  return date;
}

// The texts of every cell the shown lists of `window` hold.
QStringList CellTexts(const QWidget& window) {
  QStringList texts;
  for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!model || !view->isVisible()) continue;
    for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 30); ++row)
      for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
        texts << model->index(row, column, view->rootIndex()).data().toString();
  }
  return texts;
}

TEST(AmericanDesktop, TheDesktopWritesDatesMonthFirst) {
  vls::test::EnsureApplication();
  // Without this the other cases would prove nothing.
  ASSERT_EQ(QLocale::system().name(), QStringLiteral("en_US"));
  EXPECT_TRUE(AmericanDate().match(QLocale::system().toString(QDate(2026, 12, 28), QLocale::ShortFormat)).hasMatch());
}

TEST(AmericanDesktop, TheListsOfTheMainWindowWriteDayMonthYear) {
  vls::test::RunningMainWindow run(QLocale::English);
  TFormMain& window = run.window;
  ASSERT_TRUE(run.ConstructWholeProgram());
  ASSERT_TRUE(run.StartUp());
  vls::Database& db = run.db();
  const double day = vls::toDayNumber(QDate(2026, 12, 28));
  const qint64 order = run.InsertOrder({.client = QStringLiteral("R"), .date = day, .canupdate = 0});
  db.exec(
      "insert into components(id_comp,typecomp,status,namecomp,LAll,LOst,id_sclad,numord,datepost) "
      "values(60,2,0,'Harpoon A',50,45,?,'H-7',?)",
      {window.Core.State.StoreId, day});
  db.exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,status,Lprezerv,Lrezerv,Lspisan,datespis,id_sclad) "
      "values(?,2,60,0,5,0,5,?,?)",
      {order, day, window.Core.State.StoreId});
  ASSERT_TRUE(run.RefreshOrders(order));
  window.resize(1366, 704);
  window.show();

  QStringList american;
  bool orderListed = false;
  bool writtenOff = false;
  bool harpoonNamed = false;
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  for (int page = 0; page < window.PageControlMain->count(); ++page) {
    window.PageControlMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
    for (const QString& text : CellTexts(window)) {
      if (AmericanDate().match(text).hasMatch()) american << window.tabPage(page)->objectName() + ": " + text;
      if (text == QStringLiteral("28.12.2026")) {
        orderListed = true;
        writtenOff = writtenOff || window.tabPage(page) == window.TabSpis;
      }
      // The written-off harpoon has no article: it is named in the interface language.
      if (window.tabPage(page) == window.TabSpis) {
        if (text.contains(cyrillic)) american << QStringLiteral("a Russian word in the write-off list: ") + text;
        harpoonNamed = harpoonNamed || text == QStringLiteral("harpoon");
      }
    }
  }
  EXPECT_TRUE(american.isEmpty()) << american.join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(orderListed) << "the order's date is listed";
  EXPECT_TRUE(writtenOff) << "the write-off grid lists the day of the write-off";
  EXPECT_TRUE(harpoonNamed) << "the write-off grid names the harpoon without an article";
}

// Column `column` of Qt's file list (3 the date, 2 the type) in the row of
// `name`, read once the dialog has read its folder.
QString DialogCellOf(const QString& name, const std::function<void()>& open, int column = 3) {
  QString date;
  QTimer::singleShot(0, [&] {
    QFileDialog* dialog = nullptr;
    vls::test::SpinUntil([&] {
      dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
      if (!list || !list->model()) return false;
      for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        if (list->model()->index(row, 0, list->rootIndex()).data().toString() == name) {
          date = list->model()->index(row, column, list->rootIndex()).data().toString();
          return true;
        }
      return false;
    });
    if (dialog) dialog->reject();
  });
  open();
  return date;
}

TEST(AmericanDesktop, TheFileDialogWritesDayMonthYear) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  QFile file(QDir(dir.path()).filePath(QStringLiteral("order.vlq")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  // Set once written: closing a written file stamps it anew.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(16, 19)), QFileDevice::FileModificationTime));
  file.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("orders")));
  const QString folderDate = QFileInfo(QDir(dir.path()).filePath(QStringLiteral("orders")))
                                 .lastModified()
                                 .toString(QStringLiteral("dd.MM.yyyy hh:mm"));

  // A folder's type in the interface language (Qt's translations leave it English).
  vls::shell::QtPrompt prompt(
      nullptr, [](vls::TextId n) { return n == vls::txt::Folder ? QStringLiteral("Dossier") : QString(); });
  vls::FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.folder = dir.path();
  EXPECT_EQ(DialogCellOf(QStringLiteral("order.vlq"), [&] { EXPECT_FALSE(prompt.openFile(request)); }),
            QStringLiteral("28.12.2026 16:19"));
  EXPECT_EQ(DialogCellOf(QStringLiteral("order.vlq"), [&] { EXPECT_FALSE(prompt.saveFile(request)); }),
            QStringLiteral("28.12.2026 16:19"));
  EXPECT_EQ(DialogCellOf(QStringLiteral("orders"),
                         [&] { EXPECT_FALSE(prompt.chooseFolder(QStringLiteral("Folder"), dir.path())); }),
            folderDate);
  EXPECT_EQ(DialogCellOf(
                QStringLiteral("orders"), [&] { EXPECT_FALSE(prompt.openFile(request)); }, 2),
            QStringLiteral("Dossier"));
}

// The file dialog of a French interface on the American desktop names a
// file's type and writes its size in French and as the program writes its
// figures: a French dialog read the desktop's "Sconosciuto" (an Italian
// desktop's "unknown") and "1,50 KiB". The default locale follows the
// interface, and comes back with the window gone.
TEST(AmericanDesktop, TheFileDialogSpeaksTheInterfaceLanguageNotTheDesktops) {
  QTemporaryDir dir;
  QFile file(QDir(dir.path()).filePath(QStringLiteral("order.vlq")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1536, 'x'));
  file.close();
  const struct {
    QLocale::Language desktop;  // the interface's start slot: Italian takes the French slot 3
    int slot;
    const char* type;
    const char* size;
  } cases[] = {{QLocale::Italian, vls::SlotItalian, "inconnu", "1.5 Ko"},
               {QLocale::English, vls::SlotEnglish, "unknown", "1.5 KB"},
               {QLocale::Russian, vls::SlotRussian, "Неизвестно", "1.5 КБ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    {
      vls::test::RunningMainWindow run(c.desktop);
      ASSERT_TRUE(run.Construct({}));
      ASSERT_EQ(run.window.State.TextTable.slot(), c.slot);
      EXPECT_EQ(QLocale().language(), vls::LanguageOfSlot(c.slot));
      vls::shell::QtPrompt prompt(&run.window, [&](vls::TextId n) { return run.window.text(n); });
      vls::FileDialogRequest request;
      request.title = QStringLiteral("Open");
      request.folder = dir.path();
      EXPECT_EQ(DialogCellOf(
                    QStringLiteral("order.vlq"), [&] { EXPECT_FALSE(prompt.openFile(request)); }, 2),
                QString::fromUtf8(c.type));
      EXPECT_EQ(DialogCellOf(
                    QStringLiteral("order.vlq"), [&] { EXPECT_FALSE(prompt.openFile(request)); }, 1),
                QString::fromUtf8(c.size));
    }
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
  }
}

}  // namespace
