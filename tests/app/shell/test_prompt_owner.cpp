// The boxes and dialogs of the running program are owned by the window they
// are asked from: a modal window (the settings, a card's dialog) stays right
// under its box instead of going behind the main window, and a modal window
// destroyed while its box is open takes the box with it without a crash; the
// question is then answered as a closed box answers it.

#include "shell/qtprompt.h"
#include "tests/app/shell/orderfilerequest.h"
#include "tests/support/testapp.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What one open box or dialog was found to be.
struct SeenBox {
  QPointer<QDialog> box;
  bool ownedByTheAsker = false;  // the modal window open, else the main window
  QString kind;
};

// Waits (handling events) until a modal dialog other than `under` is open.
QDialog* OpenedOver(QWidget* under) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box && box != under) return box;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return nullptr;
}

TEST(PromptOwner, ABoxAskedFromAModalWindowIsItsOwnAndGoesWithIt) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  QWidget main;
  main.resize(800, 600);
  main.show();
  vls::shell::QtPrompt prompt(&main);
  const vls::FileDialogRequest file = vls::test::OrderFileIn(dir.path());
  // Each ask returns whether it was answered as a closed box answers.
  const struct {
    const char* kind;
    std::function<bool()> ask;
  } cases[] = {
      {"QMessageBox",
       [&] {
         prompt.error(QString(), QStringLiteral("Нет файла"));
         return true;
       }},
      {"QMessageBox",
       [&] {
         return prompt.question(QString(), QStringLiteral("Удалить?"), vls::PromptButtons::YesNoCancel) ==
                vls::PromptAnswer::Cancel;
       }},
      {"QInputDialog", [&] { return !prompt.textInput(QString(), QStringLiteral("Имя"), QStringLiteral("a")); }},
      {"QFileDialog", [&] { return !prompt.openFile(file); }},
      {"QFileDialog", [&] { return !prompt.saveFile(file); }},
      {"QFileDialog", [&] { return !prompt.chooseFolder(QString(), dir.path()); }},
  };
  for (const bool fromModal : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + (fromModal ? " from a modal window" : " from the main window"));
      QPointer<QDialog> modal;
      if (fromModal) {
        modal = new QDialog(&main);
        modal->setModal(true);
        modal->resize(500, 400);
        modal->show();
      }
      SeenBox seen;
      QTimer::singleShot(0, [&] {
        QDialog* box = OpenedOver(modal);
        if (!box) return;
        seen.box = box;
        seen.ownedByTheAsker = box->parentWidget() == (modal ? static_cast<QWidget*>(modal.data()) : &main);
        seen.kind = QString::fromLatin1(box->metaObject()->className());
        // The window the box was asked from closes under it.
        if (modal)
          delete modal.data();
        else
          box->reject();
      });
      EXPECT_TRUE(c.ask()) << "answered as a closed box";
      ASSERT_FALSE(seen.kind.isEmpty()) << "no box was shown";
      EXPECT_EQ(seen.kind, QString::fromLatin1(c.kind));
      EXPECT_TRUE(seen.ownedByTheAsker);
      EXPECT_TRUE(seen.box.isNull()) << "the box is gone with its window";
      EXPECT_TRUE(modal.isNull());
      delete modal.data();
    }
  }
}

}  // namespace
