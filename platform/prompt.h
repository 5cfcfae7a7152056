#pragma once
// The one way logic asks the user something: message boxes, questions, a line of
// text, files and folders. The windows implement it with Qt dialogs; tests give
// a ScriptedPrompt, so every command runs without a window.

#include <QList>
#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vls {

// YesNoNoFirst: Yes and No with No preselected (Enter answers No).
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoNoFirst };

enum class PromptAnswer { Ok, Cancel, Yes, No };

// A file dialog. `filter` is the program's text form of filters, pairs of description
// and patterns separated by "|", patterns by ";" ("Заказ|*.vlq|Все|*.*");
// vls::NameFiltersFromFilterText (texts/filefilter.h) turns it into Qt's form.
struct FileDialogRequest {
  QString title;
  QString folder;    // folder the dialog starts in
  QString fileName;  // proposed file name
  QString filter;
  int filterIndex = 1;            // pair chosen first, counted from 1
  QString defaultExtension;       // without the dot; added to a name without one
  bool confirmOverwrite = false;  // save dialogs: ask before replacing a file
};

struct FileChoice {
  QString path;
  int filterIndex = 1;  // pair the user chose, counted from 1
};

class Prompt {
 public:
  virtual ~Prompt();

  // Message boxes with an OK button. An empty title shows the program's name.
  virtual void information(const QString& title, const QString& text) = 0;
  virtual void warning(const QString& title, const QString& text) = 0;
  virtual void error(const QString& title, const QString& text) = 0;

  // A question; the answer is one of the buttons offered. Closing the box
  // answers Cancel where Cancel is offered, else No (Ok for a lone OK button).
  virtual PromptAnswer question(const QString& title, const QString& text,
                                PromptButtons buttons = PromptButtons::YesNo) = 0;

  // A line of text; nothing when the user cancels.
  virtual std::optional<QString> textInput(const QString& title, const QString& label,
                                           const QString& initial = QString()) = 0;

  // File and folder choice; nothing when the user cancels.
  virtual std::optional<FileChoice> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<FileChoice> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;

  // A failure told to the user as an error box: `headline` (what was being
  // done, may be empty) and what the failure means, worded by the program's
  // failure teller (the interface language, what the user can do, the
  // technical words to the program's log). Without a teller the failure's
  // own text is shown.
  void failure(const std::exception& error, const QString& headline = QString());
  // What the failure means, as the failure teller words it for the user.
  QString describe(const std::exception& error) const;
  // `text` (made with describe()) as an error box, unless the teller takes
  // the failure aside as failure() does.
  void failureText(const std::exception& error, const QString& text);
  class FailureTeller {
   public:
    virtual ~FailureTeller() = default;
    virtual QString describe(const std::exception& error) const = 0;
    // Takes a failure elsewhere instead of a box (a loss already told:
    // the status bar); true when it did.
    virtual bool aside(const std::exception& /*error*/, const QString& /*text*/) const { return false; }
  };
  void setFailureTeller(std::shared_ptr<const FailureTeller> teller) { m_teller = std::move(teller); }

 private:
  std::shared_ptr<const FailureTeller> m_teller;
};

// The answer given when nothing else is: the one a closed box gives.
PromptAnswer EscapeAnswer(PromptButtons buttons);

// A prompt for tests: answers come from queues filled beforehand, and everything
// asked is recorded in order. A question, text or file asked with its queue empty
// is answered as if the user cancelled, and counted in unscripted().
class ScriptedPrompt : public Prompt {
 public:
  enum class Kind { Information, Warning, Error, Question, TextInput, OpenFile, SaveFile, Folder };

  struct Asked {
    Kind kind;
    QString title;
    QString text;  // message, question, input label, or the dialog's start folder
    PromptButtons buttons = PromptButtons::Ok;
    FileDialogRequest file;  // OpenFile and SaveFile only
  };

  ScriptedPrompt& answer(PromptAnswer a);
  ScriptedPrompt& answerText(std::optional<QString> text);
  // Paths for open, save and folder dialogs, in the order they are asked.
  ScriptedPrompt& answerPath(std::optional<QString> path, int filterIndex = 1);

  const QList<Asked>& asked() const { return m_asked; }
  // The texts of the messages and questions asked, in order.
  QList<QString> texts() const;
  int unscripted() const { return m_unscripted; }
  // Answers queued but never asked for.
  qsizetype pending() const;
  // Runs while what was just asked stands on the screen, as the time a
  // person takes to answer it (the program's event loop may run in it,
  // as under a real box).
  std::function<void(const Asked&)> whileShown;

  void information(const QString& title, const QString& text) override;
  void warning(const QString& title, const QString& text) override;
  void error(const QString& title, const QString& text) override;
  PromptAnswer question(const QString& title, const QString& text,
                        PromptButtons buttons = PromptButtons::YesNo) override;
  std::optional<QString> textInput(const QString& title, const QString& label,
                                   const QString& initial = QString()) override;
  std::optional<FileChoice> openFile(const FileDialogRequest& request) override;
  std::optional<FileChoice> saveFile(const FileDialogRequest& request) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;

 private:
  struct Scripted {
    bool given = false;  // false: the user cancels
    FileChoice choice;   // a text answer is kept in choice.path
  };

  void record(Kind kind, const QString& title, const QString& text, PromptButtons buttons = PromptButtons::Ok,
              const FileDialogRequest& file = {});
  std::optional<FileChoice> next(std::deque<Scripted>& queue);

  QList<Asked> m_asked;
  std::deque<PromptAnswer> m_answers;
  std::deque<Scripted> m_texts;
  std::deque<Scripted> m_paths;
  int m_unscripted = 0;
};

}  // namespace vls
