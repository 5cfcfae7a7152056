#pragma once

#include "platform/prompt.h"
#include "texts/textid.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace vls::shell {

// The prompts of the running program: Qt message boxes, input and file
// dialogs over `parent` (the main window), or over the modal window open
// when they are asked. Texts are shown as plain text.
class QtPrompt : public Prompt {
 public:
  // `text` (optional) reads the interface texts, so that the titles follow
  // the interface language.
  explicit QtPrompt(QWidget* parent = nullptr, std::function<QString(vls::TextId)> text = {})
      : m_parent(parent), m_text(std::move(text)) {}

  // What a box without a title of its own is titled with.
  static QString programName();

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
  // A folder's type in the file dialogs' lists, in the interface language.
  QString folderType() const;
  // The units of the file sizes in those lists ("B|KB|MB|GB|TB").
  QString sizeUnits() const;
  // The window a box is owned by: the modal window open, else `parent`.
  QWidget* owner() const;

  QPointer<QWidget> m_parent;
  std::function<QString(vls::TextId)> m_text;
};

}  // namespace vls::shell
