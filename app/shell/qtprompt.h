#pragma once

#include "platform/prompt.h"

#include <QPointer>
#include <QWidget>

namespace vls::shell {

// The prompts of the running program: Qt message boxes, input and file
// dialogs over `parent` (the main window). Texts are shown as plain text.
class QtPrompt : public Prompt
{
public:
    explicit QtPrompt(QWidget *parent = nullptr) : m_parent(parent) {}

    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    PromptAnswer question(const QString &title, const QString &text,
                          PromptButtons buttons = PromptButtons::YesNo) override;
    std::optional<QString> textInput(const QString &title, const QString &label,
                                     const QString &initial = QString()) override;
    std::optional<FileChoice> openFile(const FileDialogRequest &request) override;
    std::optional<FileChoice> saveFile(const FileDialogRequest &request) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace vls::shell
