#pragma once
// The real main window as a person meets it, for the tests that drive a tab
// through it: a private installation, scripted prompts and login answers, the
// orders tab and the tabs under test registered, the window shown on a
// 1366x768 screen and started.

#include "app/shell/formmain.h"
#include "orders/ui/registerorders.h"
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace vls::test {

class RunningMainWindow
{
    // The application exists before the window is made.
    struct Application
    {
        Application() { EnsureApplication(); }
    };

public:
    RunningMainWindow() : window(inst.options())
    {
        window.setPrompt(&prompt);
        window.setLoginPort(&login);
    }
    // The window of a desktop in `language` (its interface texts follow it).
    explicit RunningMainWindow(QLocale::Language language) : window(Options(inst, language))
    {
        window.setPrompt(&prompt);
        window.setLoginPort(&login);
    }

    // Registers the orders tab and `parts`, constructs, shows and starts the
    // window; false when any step fails.
    bool Start(std::initializer_list<std::function<void(vls::shell::ShellParts &)>> parts)
    {
        vls::orders::ui::RegisterOrdersTab(window.parts());
        for (const auto &registerPart : parts)
            registerPart(window.parts());
        if (!window.Construct())
            return false;
        window.resize(1366, 768);
        window.show();
        return window.TimerStartTimer() == vls::shell::Program::StartupResult::Complete;
    }

private:
    static vls::shell::ShellOptions Options(const Installation &inst, QLocale::Language language)
    {
        vls::shell::ShellOptions options = inst.options();
        options.desktopLanguage = language;
        return options;
    }
    Application app_;

public:
    Installation inst;
    ScriptedPrompt prompt;
    ScriptedPort login{};
    TFormMain window;
};

// Types `text` into `widget` key by key, as a person at the keyboard would.
inline void Type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace vls::test
