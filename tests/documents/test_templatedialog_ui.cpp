/*
 * Checks the Qt side of document making: the answers of the template dialog, the folders and
 * services of a DocumentSession, and its progress window. The dialog is modal, so a timer armed
 * before Ask answers it from inside its own event loop. The progress test runs an engine on the
 * session's services, with another desktop and a wrapped teller that looks for the window after
 * each step.
 */
#include "calc/ui/dlgcalczagr.h"
#include "documents/creportgenerator.h"
#include "documents/ui/documentsession.h"
#include "platform/prompt.h"
#include "shell/mainstate.h"
#include "tests/support/testapp.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vls::documents;

namespace {

// Answers the template dialog once it is shown: picks `index` and presses `button`.
void AnswerDialog(const char* button, int index, QString* label, bool* secondVisible, QString* firstCaption) {
  // Runs when the event loop turns, which happens inside the modal dialog; if the dialog is not up
  // yet, the timer is armed again. The lambda copies the pointers, so the caller's variables must
  // live until Ask returns.
  QTimer::singleShot(0, [=] {
    auto* d = qobject_cast<vls::calc::ui::TZagrCalc*>(QApplication::activeModalWidget());
    if (!d) {
      AnswerDialog(button, index, label, secondVisible, firstCaption);
      return;
    }
    *label = d->LabelPrompt->text();
    *secondVisible = d->ButtonNew->isVisibleTo(d);
    *firstCaption = d->ButtonLoad->text();
    // The choice has to be made before the click, which ends the dialog.
    d->ComboBox->setCurrentIndex(index);
    d->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  });
}

}  // namespace

TEST(TemplateDialogWindow, ButtonsGiveTheEnginesChoices) {
  vls::test::EnsureApplication();
  vls::shell::MainState state;
  // With a document present the first button reopens it and the second fills a new one. Without
  // one the second button is hidden and the first fills, which is why no case presses Button2 with
  // false.
  const struct {
    bool exists;
    const char* button;
    TemplateAnswer::Choice choice;
  } cases[] = {
      {true, "Button1", TemplateAnswer::Choice::Reopen},  {true, "Button2", TemplateAnswer::Choice::Fill},
      {true, "Button3", TemplateAnswer::Choice::Cancel},  {false, "Button1", TemplateAnswer::Choice::Fill},
      {false, "Button3", TemplateAnswer::Choice::Cancel},
  };
  for (const auto& c : cases) {
    ui::QtTemplateDialog dialog(state, nullptr);
    TemplateQuestion q;
    q.templates = {QStringLiteral("a.xlsx"), QStringLiteral("b.xlsx")};
    q.documentExists = c.exists;
    q.label = QStringLiteral("label");
    q.reopenCaption = QStringLiteral("Open");
    QString label, firstCaption;
    bool secondVisible = false;
    // Has to come before Ask, which blocks until the dialog is answered.
    AnswerDialog(c.button, 1, &label, &secondVisible, &firstCaption);
    const TemplateAnswer a = dialog.Ask(q);
    EXPECT_EQ(a.choice, c.choice) << c.button << c.exists;
    EXPECT_EQ(a.selected, 1);
    EXPECT_EQ(label, "label");
    EXPECT_EQ(secondVisible, c.exists);
    EXPECT_EQ(firstCaption, c.exists ? QStringLiteral("Open") : QStringLiteral("OK"));
  }
}

TEST(TemplateDialogWindow, SessionKeepsDocumentsInTheDataFolder) {
  vls::test::EnsureApplication();
  vls::shell::MainState state;
  QTemporaryDir dir;
  state.DataFolder = dir.path();
  state.Settings.currency = QStringLiteral("руб.");
  vls::ScriptedPrompt prompt;
  ui::DocumentSession session(state, nullptr, prompt);
  EXPECT_EQ(session.WorkingFolder(), dir.path());
  EXPECT_EQ(session.Folder(QStringLiteral("торг12")), dir.filePath(QStringLiteral("торг12")));
  EXPECT_EQ(session.Services().userTemplates, dir.filePath(QStringLiteral("templates")));
  EXPECT_EQ(session.Services().currency, "руб.");
  // The test puts no template into the temporary data folder, yet the name is offered.
  EXPECT_TRUE(TemplateNames(session.Services(), QStringLiteral("торг12")).contains(QStringLiteral("торг12.xlsx")));
  session.Services().teller->report(QStringLiteral("problem"));
  EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("problem")});
}

TEST(TemplateDialogWindow, CellWritingShowsTheProgressWindowUntilDone) {
  vls::test::EnsureApplication();
  vls::shell::MainState state;
  QTemporaryDir dir;
  state.DataFolder = dir.path();
  vls::ScriptedPrompt prompt;
  ui::DocumentSession session(state, nullptr, prompt);
  struct : DocumentDesktop {
    bool OpenDocument(const QString&) override { return true; }
  } desktop;
  // This is a copy, so the changes below leave the session's own services as they are.
  DocumentServices services = session.Services();
  services.desktop = &desktop;
  services.dialog = nullptr;  // a new document from the first template
  auto visible = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("FormInfo") && w->isVisible()) return true;
    return false;
  };
  // The session's own progress, and after each step whether its window shows.
  struct Watching final : DocumentTeller {
    Watching(DocumentTeller& inner, const std::function<bool()>& visible) : inner(inner), visible(visible) {}
    void report(const QString& message) override { inner.report(message); }
    bool notOpened(const QString& path) override { return inner.notOpened(path); }
    void progress(int percent) override {
      // The session's teller goes first, so that the sample shows the window as this step left it.
      inner.progress(percent);
      shown << visible();
    }
    DocumentTeller& inner;
    std::function<bool()> visible;
    QList<bool> shown;
  } watching(*services.teller, visible);
  // By now watching holds the session's teller by reference. Swapped in before that, it would
  // forward to itself.
  services.teller = &watching;
  QList<bool>& shown = watching.shown;
  CreportGenerator engine(dir.filePath(QStringLiteral("out.xlsx")), QStringLiteral("торг12.xlsx"), dir.path(),
                          QStringLiteral("торг12"), true, services);
  // Fifty cells give three reports while writing, at cells 1, 21 and 41, and the closing one makes
  // four.
  for (int i = 1; i <= 50; ++i) engine.AddCell(0, i, 1, 0, CreportGenerator::Text, QStringLiteral("x"));
  engine.Generate();
  ASSERT_EQ(engine.ResultCode, 0);
  // Shown from the first cell, moved at cells 21 and 41, closed at the end.
  EXPECT_EQ(shown, (QList<bool>{true, true, true, false}));
  EXPECT_FALSE(visible());
}
