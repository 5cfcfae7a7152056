#include "app/shell/formmain.h"
#include "app/shell/shellparts.h"

#include "platform/secrets.h"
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
// or from a pipe, and keeps it in the user's protected store.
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
    const bool stored = vls::OpenUserSecretStore()->write(QStringLiteral("db_password"), QString::fromStdString(line));
    std::fputs(stored ? "Stored.\n" : "The password could not be stored.\n", stderr);
    return stored ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vlsdealer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.7.6"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velunaris Dealer"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Order file to open."));
    const QCommandLineOption storePassword(
        QStringLiteral("store-db-password"),
        QStringLiteral("Read the password of the server database from standard input and keep it in the "
                       "user's protected store."));
    parser.addOption(storePassword);
    parser.process(app);
    if (parser.isSet(storePassword))
        return storeServerPassword();

    const QStringList files = parser.positionalArguments();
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
    // A file named at start waits for the end of start-up like a handed-over one.
    vls::shell::AcceptHandedOverPath(window.State, file, window.Core.LoadOrderFile);

    if (!window.Construct())
        return 1;
    QObject::connect(&window, &TFormMain::startupEnded, &app, [&app](vls::shell::Shell::StartupResult result) {
        app.exit(result == vls::shell::Shell::StartupResult::LoginFailed ? 2 : 1);
    });
    window.show();
    window.TimerStart->start();
    const int result = app.exec();
    instance.stop();
    return result;
}
