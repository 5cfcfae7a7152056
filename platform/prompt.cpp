/*
 * Words failures for the user and answers prompts from a script. A failure gets its wording from
 * describe(), then failureText() offers it to the teller's aside() before falling back on the
 * error() of the implementation. ScriptedPrompt has separate queues for buttons, texts and paths;
 * each asking method records the request first and then takes the front of its queue.
 */
#include "platform/prompt.h"

namespace vls {

Prompt::~Prompt() = default;

// Headline "Save" with the description "disk full" shows "Save", a blank line and "disk full";
// without a headline the description stands alone.
void Prompt::failure(const std::exception& error, const QString& headline) {
  const QString described = describe(error);
  failureText(error, headline.isEmpty() ? described : headline + QStringLiteral("\n\n") + described);
}

QString Prompt::describe(const std::exception& error) const {
  return m_teller ? m_teller->describe(error) : QString::fromUtf8(error.what());
}

void Prompt::failureText(const std::exception& error, const QString& text) {
  if (m_teller && m_teller->aside(error, text)) return;
  // The parameter hides the method of the same name, hence this->.
  this->error(QString(), text);
}

// Both sets that offer Cancel leave the switch and share the last return.
PromptAnswer EscapeAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
      return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoNoFirst:
      return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
      break;
  }
  return PromptAnswer::Cancel;
}

ScriptedPrompt& ScriptedPrompt::answer(PromptAnswer a) {
  m_answers.push_back(a);
  return *this;
}

// No text is queued too, as a scripted cancel: it uses up one turn and is not counted as
// unscripted.
ScriptedPrompt& ScriptedPrompt::answerText(std::optional<QString> text) {
  m_texts.push_back({text.has_value(), FileChoice{text.value_or(QString()), 1}});
  return *this;
}

ScriptedPrompt& ScriptedPrompt::answerPath(std::optional<QString> path, int filterIndex) {
  m_paths.push_back({path.has_value(), FileChoice{path.value_or(QString()), filterIndex}});
  return *this;
}

QList<QString> ScriptedPrompt::texts() const {
  QList<QString> out;
  // The file and folder dialogs are left out because their text is a start folder; input labels
  // stay in.
  for (const Asked& a : m_asked)
    if (a.kind != Kind::OpenFile && a.kind != Kind::SaveFile && a.kind != Kind::Folder) out.append(a.text);
  return out;
}

qsizetype ScriptedPrompt::pending() const {
  return static_cast<qsizetype>(m_answers.size() + m_texts.size() + m_paths.size());
}

void ScriptedPrompt::record(Kind kind, const QString& title, const QString& text, PromptButtons buttons,
                            const FileDialogRequest& file) {
  Asked a;
  a.kind = kind;
  a.title = title;
  a.text = text;
  a.buttons = buttons;
  a.file = file;
  m_asked.append(a);
  // Runs after the request is stored and before an answer is taken, so the callback finds it in
  // asked() and can still queue the answer. It gets the local copy, which stays valid if a nested
  // prompt makes m_asked grow.
  if (whileShown) whileShown(a);
}

std::optional<FileChoice> ScriptedPrompt::next(std::deque<Scripted>& queue) {
  if (queue.empty()) {
    ++m_unscripted;
    return std::nullopt;
  }
  // Copied, since pop_front() ends the life of the element front() refers to.
  const Scripted s = queue.front();
  queue.pop_front();
  if (!s.given) return std::nullopt;
  return s.choice;
}

void ScriptedPrompt::information(const QString& title, const QString& text) { record(Kind::Information, title, text); }

void ScriptedPrompt::warning(const QString& title, const QString& text) { record(Kind::Warning, title, text); }

void ScriptedPrompt::error(const QString& title, const QString& text) { record(Kind::Error, title, text); }

// Does not use next(), because the fallback depends on the buttons: No for YesNo, Cancel for
// YesNoCancel.
PromptAnswer ScriptedPrompt::question(const QString& title, const QString& text, PromptButtons buttons) {
  record(Kind::Question, title, text, buttons);
  if (m_answers.empty()) {
    ++m_unscripted;
    return EscapeAnswer(buttons);
  }
  const PromptAnswer a = m_answers.front();
  m_answers.pop_front();
  return a;
}

std::optional<QString> ScriptedPrompt::textInput(const QString& title, const QString& label, const QString& initial) {
  Q_UNUSED(initial);
  record(Kind::TextInput, title, label);
  const std::optional<FileChoice> t = next(m_texts);
  // Only a cancel gives nothing; a scripted empty text comes back as an empty string.
  if (!t) return std::nullopt;
  return t->path;
}

std::optional<FileChoice> ScriptedPrompt::openFile(const FileDialogRequest& request) {
  record(Kind::OpenFile, request.title, request.folder, PromptButtons::Ok, request);
  return next(m_paths);
}

std::optional<FileChoice> ScriptedPrompt::saveFile(const FileDialogRequest& request) {
  record(Kind::SaveFile, request.title, request.folder, PromptButtons::Ok, request);
  return next(m_paths);
}

// Draws on the same queue as openFile and saveFile, so the script must list paths in the order of
// all three; the filter index is dropped.
std::optional<QString> ScriptedPrompt::chooseFolder(const QString& title, const QString& folder) {
  record(Kind::Folder, title, folder);
  const std::optional<FileChoice> p = next(m_paths);
  if (!p) return std::nullopt;
  return p->path;
}

}  // namespace vls
