#include "app/shell/formmain.h"
#include "app/shell/shellparts.h"
#include "app/shell/terminationwatch.h"

#include "automation/serviceregistration.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads the password of the server database from the terminal (not echoed)
// or from a pipe, and keeps it in the user's protected store, bound to the
// server, database and user the settings name now.
int storeServerPassword()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Password of the server database: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    vls::shell::Shell shell;
    QString where, error;
    if (!shell.StoreServerPassword(QString::fromStdString(line), &where, &error)) {
        std::fprintf(stderr, "The password could not be stored: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "Stored for %s.\n", qPrintable(where));
    return 0;
}

// REGSERVER or UNREGSERVER: installs or removes the automation service's
// activation file for this program and ends; a failure is told, the exit code
// stays 0 as for every registration start.
int registerAutomation(vls::automation::RegistrationSwitch which, const char *argv0)
{
    QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        program = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    QString error;
    const QString home = vls::automation::UserDataHome();
    const bool ok = which == vls::automation::RegistrationSwitch::Register
                        ? vls::automation::RegisterService(home, program, &error)
                        : vls::automation::UnregisterService(home, &error);
    if (!ok)
        std::fprintf(stderr, "vlsdealer: %s\n", qPrintable(error));
    return 0;
}

struct CommandLine
{
    QCommandLineParser parser;
    QCommandLineOption automation{
        vls::automation::AutomationSwitch,
        QStringLiteral("Started by the session bus for another program: ends when the last caller has left.")};
    QCommandLineOption storePassword{
        QStringLiteral("store-db-password"),
        QStringLiteral("Read the password of the server database from standard input and keep it in the "
                       "user's protected store, for the server, database and user the settings name.")};

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("Velunaris Dealer"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Order file to open."));
        parser.addOption(storePassword);
        parser.addOption(automation);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("vlsdealer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.7.6"));

    // The commands that need no window are answered before any display is
    // opened, so they work on a console without one.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const auto registration = vls::automation::FindRegistrationSwitch(arguments);
        if (registration != vls::automation::RegistrationSwitch::None)
            return registerAutomation(registration, argv[0]);
        CommandLine line;
        line.parser.parse(arguments); // options of Qt itself are checked once the application exists
        if (line.parser.isSet(QStringLiteral("help"))) {
            // Without an application object the parser does not know the program's name.
            QString help = line.parser.helpText();
            help.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
            std::fputs(qPrintable(help), stdout);
            return 0;
        }
        if (line.parser.isSet(QStringLiteral("version"))) {
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return 0;
        }
        if (line.parser.isSet(line.storePassword)) {
            QCoreApplication app(argc, argv);
            return storeServerPassword();
        }
    }

    QApplication app(argc, argv);
    CommandLine line;
    line.parser.process(app);

    const QStringList files = line.parser.positionalArguments();
    const QString file = files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();

    // A second start hands its file to the running program and ends.
    vls::SingleInstance instance;
    if (instance.start() == vls::SingleInstance::StartResult::OtherInstanceRunning) {
        if (vls::SingleInstance::sendToRunning(QStringLiteral("VLS2Local"), file))
            return 0;
        std::fputs("vlsdealer: the running program did not take the file\n", stderr);
        return 1;
    }

    TFormMain window;
    vls::shell::RegisterAllShellParts(window.parts());
    window.listenForHandOvers(instance);
    // The desktop's logout (SIGTERM) ends the program by its close path, with the backup.
    vls::shell::TerminationWatch termination;
    if (termination.install())
        window.endOnTermination(termination);
    else
        std::fputs("vlsdealer: the end of the session cannot be watched; no backup is made at logout\n", stderr);
    // A file named at start waits for the end of start-up like a handed-over one.
    vls::shell::AcceptHandedOverPath(window.State, file, window.Core.LoadOrderFile);

    if (!window.Construct())
        return 1;
    QObject::connect(&window, &TFormMain::startupEnded, &app, [&app](vls::shell::Shell::StartupResult result) {
        app.exit(result == vls::shell::Shell::StartupResult::LoginFailed ? 2 : 1);
    });
    window.show();
    window.startWhenPainted();
    const int result = app.exec();
    window.finish();
    instance.stop();
    return result;
}
