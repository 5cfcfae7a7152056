// The order file and the CAD drawing import inside the running main window,
// used as a person would: the order menu's "Сохранить заказ в файл" saves the
// chosen order (asking before it replaces a file and naming a path it cannot
// write), and the construction tab's import button takes a room over from a
// DXF file after its preview.

#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "files/contourexport.h"
#include "files/orderfilecodec.h"
#include "files/ui/cadreadingwindow.h"
#include "files/ui/drawingpreview.h"
#include "files/ui/registerfiles.h"
#include "orders/currentorder.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/userfolders.h"
#include "tests/files/cancelledreading.h"
#include "tests/support/actionwatch.h"
#include "tests/support/mainwindowtest.h"
#include "construct/textids.h"
#include "files/textids.h"
#include "tests/support/numbertext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QFile>
#include <QMenuBar>
#include <QStatusBar>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QAction* MenuAction(TFormMain& window, vls::shell::CommandId id) {
  return window.MainMenuBar()->findChild<QAction*>(id.toString());
}

// Chooses the order in the list as a person refreshing it would.
int ShowNewOrder(vls::test::RunningMainWindow& run, const QString& bform) {
  const qint64 id =
      run.InsertOrder({.number = 7, .bform = bform, .steps = 3, .more = {{"name", QStringLiteral("Ivanov")}}});
  EXPECT_TRUE(run.RefreshOrders(id));
  return run.orders()->Controller().CurrentOrderId();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(OrderFileInMainWindow, SaveCommandWritesAsksAndReports) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::files::ui::RegisterOrderFileCommands}));
  QAction* save = MenuAction(run.window, vls::cmd::SaveOrderFile);
  ASSERT_NE(save, nullptr);
  const int id = ShowNewOrder(run, "Last=4;");
  ASSERT_GT(id, 0);
  run.window.Commands.refresh();
  ASSERT_TRUE(save->isEnabled());

  QTemporaryDir dir;
  const QString path = dir.filePath("ivanov.vlq");
  run.prompt.answerPath(path);
  {
    // The positions copy renewed is one action on the order, with one notice.
    vls::test::ActionWatch watch(run.db(), *run.window.parts().currentOrder);
    save->trigger();
    watch.Stop();
    EXPECT_LE(watch.writingTransactions, 1) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.writesOutside, 0) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.notices, 1);
  }
  const QByteArray saved = ReadAll(path);
  const QStringList lines = vls::files::SplitOrderFileLines(vls::files::ScrambleOrderFile(saved));
  ASSERT_EQ(lines.size(), vls::files::OrderFileLineCount);
  EXPECT_EQ(lines[1], "7");
  EXPECT_EQ(lines[11], "'Last=4;'");
  const auto& dialog = run.prompt.asked().last().file;
  EXPECT_EQ(dialog.fileName, "Ivanov-7.vlq");
  // With no folder set, the user's documents: the hidden data folder is no
  // place to look for a saved order.
  EXPECT_EQ(dialog.folder, vls::UserDocumentsFolder(run.window.State.DataFolder));
  EXPECT_FALSE(QDir::cleanPath(dialog.folder).startsWith(QDir::cleanPath(run.window.State.DataFolder)));
  // The status line names the file written, and no timer takes it away.
  EXPECT_EQ(run.window.statusBar()->currentMessage(), "Заказ сохранён в файл " + QDir::toNativeSeparators(path));
  for (const QTimer* timer : run.window.statusBar()->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());

  // The file exists: No keeps it as it was, Yes writes it anew.
  QFile::resize(path, 3);
  run.prompt.answerPath(path).answer(vls::PromptAnswer::No);
  run.window.statusBar()->clearMessage();
  {
    // Asked before anything is written: declined, the order is not touched.
    vls::test::ActionWatch watch(run.db(), *run.window.parts().currentOrder);
    save->trigger();
    watch.Stop();
    EXPECT_TRUE(watch.writtenInside.isEmpty() && watch.writtenOutside.isEmpty())
        << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.notices, 0);
  }
  EXPECT_EQ(ReadAll(path).size(), 3);
  EXPECT_TRUE(run.window.statusBar()->currentMessage().isEmpty()) << "nothing was written";
  EXPECT_EQ(run.prompt.texts().last(), "Файл уже сохранен, заменить?");
  run.prompt.answerPath(path).answer(vls::PromptAnswer::Yes);
  save->trigger();
  EXPECT_EQ(ReadAll(path), saved);

  // The order list's pop-up menu saves the same way.
  auto* popup = vls::orders::ui::FindOrdersTab(run.window.parts())
                    ->ListWidget()
                    ->PopupMenuGrid->findChild<QAction*>("menupopup_save_zak");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->text(), "Сохранить заказ в файл");
  QFile::remove(path);
  run.prompt.answerPath(path);
  popup->trigger();
  EXPECT_EQ(ReadAll(path), saved);
  // The line speaks of the order shown: read again on it, the line stays;
  // another order shown, it goes.
  const QString told = run.window.statusBar()->currentMessage();
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path)));
  run.RefreshOrders();
  EXPECT_EQ(run.window.statusBar()->currentMessage(), told);
  ASSERT_TRUE(run.RefreshOrders(run.InsertOrder({.number = 70, .bform = "Last=4;", .steps = 3})));
  EXPECT_TRUE(run.window.statusBar()->currentMessage().isEmpty());
  ASSERT_TRUE(run.RefreshOrders(id));

  // A folder that does not exist: the message names the path.
  const QString bad = dir.filePath("gone/ivanov.vlq");
  run.prompt.answerPath(bad);
  save->trigger();
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
  EXPECT_TRUE(run.prompt.texts().last().contains(bad)) << run.prompt.texts().last().toStdString();
  EXPECT_EQ(run.prompt.unscripted(), 0);

  // The proposed name names the client once: by its nick when it has no full
  // name, and not again in front of a number that carries it (a number that
  // begins with a longer name carries another).
  const struct {
    const char *nik, *name, *number, *proposed;
  } names[] = {{"Кузя", nullptr, "Кузя-8", "Кузя-8.vlq"},
               {nullptr, "Иван Петров", "Иван Петров-9", "Иван Петров-9.vlq"},
               {nullptr, "Иван", "Иванов-10", "Иван-Иванов-10.vlq"}};
  for (const auto& n : names) {
    const qint64 order =
        run.InsertOrder({.number = 8,
                         .numberText = QString::fromUtf8(n.number),
                         .bform = "Last=4;",
                         .steps = 3,
                         .more = {{"nik", n.nik ? QVariant(QString::fromUtf8(n.nik)) : QVariant()},
                                  {"name", n.name ? QVariant(QString::fromUtf8(n.name)) : QVariant()}}});
    ASSERT_TRUE(run.RefreshOrders(order));
    run.prompt.answerPath(std::nullopt);
    save->trigger();
    EXPECT_EQ(run.prompt.asked().last().file.fileName, QString::fromUtf8(n.proposed)) << n.number;
  }
}

// A program without the construction tab saves orders but offers no CAD
// import: the command stays disabled and gets no button.
TEST(OrderFileInMainWindow, WithoutTheConstructionTabTheImportStaysDisabled) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::files::ui::RegisterOrderFileCommands}));
  ASSERT_GT(ShowNewOrder(run, "Last=4;"), 0);
  vls::shell::CommandRegistry& commands = run.window.Core.Commands;
  commands.refresh();
  EXPECT_TRUE(commands.isEnabled(vls::cmd::SaveOrderFile));
  EXPECT_FALSE(commands.isEnabled(vls::cmd::ImportDrawing));
  EXPECT_FALSE(commands.trigger(vls::cmd::ImportDrawing));
  EXPECT_EQ(run.window.findChild<QToolButton*>(vls::cmd::ImportDrawing.toString()), nullptr);
}

// The drawing import's button on the construction tab follows the order
// shown: off once a search finds nothing (no order to import into), on again
// once the list shows an order, without anything else asking it to.
TEST(OrderFileInMainWindow, TheImportButtonFollowsTheOrderShown) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::files::ui::RegisterOrderFileCommands}));
  const qint64 id = run.InsertOrder({.number = 5, .bform = "Last=4;", .steps = 3});
  ASSERT_TRUE(run.ShowOrderInTab(id, run.window.TabBaseForm));
  auto* button = run.window.findChild<QToolButton*>(vls::cmd::ImportDrawing.toString());
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  vls::orders::ui::TOrderListPanel* panel = vls::orders::ui::FindOrdersTab(run.window.parts())->ListWidget();
  const struct {
    const char* what;
    QString search;
    bool enabled;
  } steps[] = {{"a search finding nothing", QStringLiteral("no such order"), false},
               {"the whole list again", QString(), true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    panel->EditSearch->setText(step.search);
    panel->ToolButtonSearch->click();
    ASSERT_EQ(run.window.parts().currentOrder->Id() > 0, step.enabled);
    EXPECT_EQ(button->isEnabled(), step.enabled);
  }
}

// Answers the drawing preview when it shows.
void AnswerPreview(bool accept, bool* shown) {
  QTimer::singleShot(0, [accept, shown] {
    auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!preview || preview->objectName() != "TDlgSvgLoag") return;
    *shown = true;
    accept ? preview->accept() : preview->reject();
  });
}

TEST(CadImportInMainWindow, ImportButtonTakesTheRoomOverAfterThePreview) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::files::ui::RegisterOrderFileCommands}));
  const int id = ShowNewOrder(run, "Last=4;");
  ASSERT_GT(id, 0);
  run.window.PageControlMain->setCurrentWidget(run.window.TabBaseForm);
  auto* button = run.window.findChild<QToolButton*>(vls::cmd::ImportDrawing.toString());
  ASSERT_NE(button, nullptr);
  run.window.Commands.refresh();
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), "Импорт из AutoCAD");

  QTemporaryDir dir;
  const QString path = dir.filePath("room.dxf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLWPOLYLINE\n 90\n4\n 70\n1\n 10\n1000\n 20\n1000\n 10\n1400\n 20\n1000\n"
        " 10\n1400\n 20\n1300\n 10\n1000\n 20\n1300\n  0\nENDSEC\n  0\nEOF\n");
  }
  auto bform = [&] {
    return run.window.Core.ADOConnection->scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  };

  bool shown = false;
  run.prompt.answerPath(path);
  AnswerPreview(false, &shown);
  button->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(bform(), "Last=4;");  // cancelled: the order keeps its drawing

  shown = false;
  run.prompt.answerPath(path);
  AnswerPreview(true, &shown);
  button->click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(bform().startsWith("Last=4;")) << bform().toStdString();
  EXPECT_NE(bform(), "Last=4;");
  EXPECT_EQ(run.window.Core.ADOConnection->scalar("select steps from zakaz where id_zakaz=?", {id}).toInt(), 31);
  auto* tab = vls::editor::ui::FindConstructionTab(run.window.parts());
  ASSERT_NE(tab, nullptr);
  // the views are rebuilt from the row: the solved room of four corners
  EXPECT_TRUE(tab->Reload().Drawing().DrawingValid);
  EXPECT_EQ(tab->Reload().Drawing().VertexCount, 4);

  // A binary DXF is refused with a message.
  QFile::copy(qEnvironmentVariable("VLS_TEST_DATA") + "/files/binary_dxf_r12_three_lines.dxf",
              dir.filePath("binary.dxf"));
  run.prompt.answerPath(dir.filePath("binary.dxf"));
  button->click();
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Warning);
  EXPECT_EQ(run.prompt.texts().last(), run.window.text(vls::txt::BinaryDXFCannotRead));

  // The program's own DXF of a room with a cut-out, cut off within its last
  // polyline: refused with its message, the order's drawing as it was (it
  // used to come in as the room and a triangle of the cut-out's first
  // corners).
  {
    const QByteArray whole =
        vls::files::DxfDrawing({{0, 0, 400, 400}, {100, 100, 180}}, {{0, 300, 300, 0}, {250, 190, 190}}, 1.0);
    QFile f(dir.filePath("cut.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(whole.left(whole.lastIndexOf("SEQEND")));
  }
  const QString whole = bform();
  shown = false;
  run.prompt.answerPath(dir.filePath("cut.dxf"));
  AnswerPreview(true, &shown);
  button->click();
  EXPECT_FALSE(shown) << "no preview of a file cut off";
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Warning);
  EXPECT_EQ(run.prompt.texts().last(), run.window.text(vls::txt::DrawingFileEndsMidway));
  EXPECT_EQ(bform(), whole);

  // A drawing of half a million pieces (a block inserted as an array of
  // 700 × 700) reads for seconds: the progress window shows, and its
  // "Отмена" stops the reading with the order as it was and no message.
  {
    QFile f(dir.filePath("array.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 10\n0\n 20\n0\n  0\nLINE\n 10\n0\n 20\n0\n 11\n5\n"
        " 21\n3\n  0\nENDBLK\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nB\n 10\n0\n 20\n0\n"
        " 70\n700\n 71\n700\n 44\n10\n 45\n10\n  0\nENDSEC\n  0\nEOF\n");
  }
  const QString before = bform();
  const qsizetype asked = run.prompt.asked().size();
  vls::test::CancelledReading reading;
  QElapsedTimer clock;
  clock.start();
  run.prompt.answerPath(dir.filePath("array.dxf"));
  button->click();
  EXPECT_TRUE(reading.cancelled);
  EXPECT_EQ(reading.cancelCaption, run.window.text(vls::txt::Cancel));
  EXPECT_LT(clock.elapsed(), 20000);
  EXPECT_EQ(bform(), before);
  // Read to its end, the drawing would have been refused with a message.
  EXPECT_EQ(run.prompt.asked().size(), asked + 1) << "the file dialog and nothing more";
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The construction tab's import of a hall of 150 × 180 m in metres: each
// time its preview is taken, the question whether the drawing's units are
// right; "Нет" shows the preview again, and the order keeps its drawing
// until "Да".
TEST(CadImportInMainWindow, ADrawingLargerThanAnyCeilingAsksWhetherItsUnitsAreRight) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::files::ui::RegisterOrderFileCommands}));
  const int id = ShowNewOrder(run, "Last=4;");
  ASSERT_GT(id, 0);
  run.window.PageControlMain->setCurrentWidget(run.window.TabBaseForm);
  auto* button = run.window.findChild<QToolButton*>(vls::cmd::ImportDrawing.toString());
  ASSERT_NE(button, nullptr);
  run.window.Commands.refresh();
  ASSERT_TRUE(button->isEnabled());
  QTemporaryDir dir;
  const QString path = dir.filePath("hall.dxf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLWPOLYLINE\n 90\n4\n 70\n1\n 10\n0\n 20\n0\n 10\n150\n 20\n0\n 10\n150\n 20\n180\n 10\n0\n 20\n180\n"
        "  0\nENDSEC\n  0\nEOF\n");
  }
  const auto bform = [&] {
    return run.window.Core.ADOConnection->scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  };
  // OK on each preview as it shows.
  int previews = 0;
  QTimer takePreview;
  QObject::connect(&takePreview, &QTimer::timeout, [&previews] {
    auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!preview || !preview->isVisible() || preview->objectName() != "TDlgSvgLoag") return;
    ++previews;
    preview->accept();
  });
  takePreview.start(20);

  const qsizetype asked = run.prompt.asked().size();
  run.prompt.answerPath(path);
  run.prompt.answer(vls::PromptAnswer::No).answer(vls::PromptAnswer::Yes);
  button->click();
  EXPECT_EQ(previews, 2);
  const QList<vls::ScriptedPrompt::Asked> told = run.prompt.asked().mid(asked + 1);
  ASSERT_EQ(told.size(), 2);
  for (const auto& q : told) {
    EXPECT_EQ(q.kind, vls::ScriptedPrompt::Kind::Question);
    EXPECT_EQ(q.text, run.window.text(vls::txt::DrawingRoomLargerThanAnyCeiling)
                          .arg(QStringLiteral("150"), QStringLiteral("180"), QStringLiteral("50")));
  }
  EXPECT_TRUE(bform().startsWith("Last=4;0_1=18000;")) << bform().toStdString();
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// A reading that goes on until it is told to stop, as a large drawing's does.
vls::files::CadDrawing ReadUntilStopped(vls::files::CadProgress& progress) {
  vls::files::CadDrawing d;
  d.problem = vls::files::CadDrawing::Problem::None;
  QElapsedTimer clock;
  clock.start();
  for (double done = 0; clock.elapsed() < 20000; done = std::min(0.99, done + 0.001)) {
    if (!progress.Continue(done)) {
      d.problem = vls::files::CadDrawing::Problem::Cancelled;
      break;
    }
    QThread::msleep(1);
  }
  return d;
}

TEST(CadReadingWindow, ShowsWhileTheReadingRunsAndStopsItOnCancel) {
  vls::files::ui::CadReadingWindow window(vls::test::NumberText);
  window.ShowAfterMs = 50;
  const struct {
    const char* name;
    std::function<void()> stop;
  } ways[] = {
      {"the Cancel button", [&] { window.CancelButton->click(); }},
      {"Esc",
       [&] {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&window, &esc);
       }},
      {"the close box", [&] { window.close(); }},
  };
  for (const auto& way : ways) {
    bool shown = false;
    int bar = -1;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (shown || !window.isVisible() || window.ProgressBar->value() == 0) return;
      shown = true;
      bar = window.ProgressBar->value();
      EXPECT_EQ(window.CancelButton->text(), "367");
      EXPECT_EQ(window.windowTitle(), "1715");
      way.stop();
    });
    watch.start();
    QElapsedTimer clock;
    clock.start();
    const vls::files::CadDrawing d = window.Run(ReadUntilStopped);
    EXPECT_TRUE(shown) << way.name;
    EXPECT_GT(bar, 0) << way.name << ": the bar follows the reading";
    EXPECT_EQ(d.problem, vls::files::CadDrawing::Problem::Cancelled) << way.name;
    EXPECT_LT(clock.elapsed(), 10000) << way.name;
    EXPECT_FALSE(window.isVisible()) << way.name;
  }

  // A reading that ends without seeing the stop (the stop came after its
  // last poll) is given up all the same: no preview follows "Отмена".
  {
    bool stopped = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (stopped || !window.isVisible()) return;
      stopped = true;
      window.CancelButton->click();
    });
    watch.start();
    const vls::files::CadDrawing d = window.Run([&](vls::files::CadProgress&) {
      QElapsedTimer clock;
      clock.start();
      while (!stopped && clock.elapsed() < 20000) QThread::msleep(5);
      QThread::msleep(200);  // the stop reaches a progress no longer polled
      vls::files::CadDrawing read;
      read.problem = vls::files::CadDrawing::Problem::None;
      return read;
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(d.problem, vls::files::CadDrawing::Problem::Cancelled);
  }

  // A reading done within a moment never shows the window.
  window.ShowAfterMs = 5000;
  bool seen = false;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] { seen = seen || window.isVisible(); });
  watch.start();
  const vls::files::CadDrawing room = window.Read(
      "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n100\n"
      "  0\nENDSEC\n  0\nEOF\n");
  QApplication::processEvents();
  EXPECT_EQ(room.problem, vls::files::CadDrawing::Problem::None);
  EXPECT_EQ(room.shapes.contours.size(), 1u);
  EXPECT_FALSE(seen);
}

}  // namespace
