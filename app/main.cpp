#include "app/shell/formmain.h"
#include "app/shell/qttranslations.h"
#include "app/shell/secondstart.h"
#include "app/shell/terminationwatch.h"
#include "shell/qtprompt.h"
#include "shell/shellparts.h"

#include "automation/serviceregistration.h"
#include "platform/prompt.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads the password of the server database from the terminal (not echoed)
// or from a pipe, and keeps it in the user's protected store, bound to the
// server, database and user the settings name now.
int storeServerPassword() {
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
  vls::shell::Program shell;
  QString where, error;
  if (!shell.StoreServerPassword(QString::fromStdString(line), &where, &error)) {
    std::fprintf(stderr, "The password could not be stored: %s\n", qPrintable(error));
    return 1;
  }
  std::fprintf(stderr, "Stored for %s.\n", qPrintable(where));
  return 0;
}

// Messages of the start-up stages go to the terminal; every question is
// answered as a closed box would.
class ConsolePrompt : public vls::Prompt {
 public:
  void information(const QString&, const QString& text) override { say(text); }
  void warning(const QString&, const QString& text) override { say(text); }
  void error(const QString&, const QString& text) override { say(text); }
  vls::PromptAnswer question(const QString&, const QString& text, vls::PromptButtons buttons) override {
    say(text);
    return vls::EscapeAnswer(buttons);
  }
  std::optional<QString> textInput(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<vls::FileChoice> openFile(const vls::FileDialogRequest&) override { return {}; }
  std::optional<vls::FileChoice> saveFile(const vls::FileDialogRequest&) override { return {}; }
  std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }

 private:
  static void say(const QString& text) { std::fprintf(stderr, "vlsdealer: %s\n", qPrintable(text)); }
};

class NoLogin : public vls::shell::LoginPort {
 public:
  bool askLogin(QString&, QString&) override { return false; }
  void tell(vls::TextId) override {}
  void tellText(const QString&) override {}
  bool askFirstAccount(QString&, QString&) override { return false; }
};

class ConsoleUi : public vls::shell::ShellUi {
 public:
  vls::Prompt& prompt() override { return m_prompt; }
  vls::shell::LoginPort& loginPort() override { return m_login; }
  void showSplash() override {}
  void splashProgress(int, const QString&) override {}
  void hideSplash() override {}
  void applyMainWindowTexts() override {}
  void applySettings() override {}
  QString createWindows() override { return {}; }
  void enableMainWindow() override {}

 private:
  ConsolePrompt m_prompt;
  NoLogin m_login;
};

// Reads one line from the terminal without echo (or from a pipe).
std::string readSecretLine(const char* question) {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::fputs(question, stderr);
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
  return line;
}

// Makes an administrator account on a database without an account that can
// log in: the login and then the password (twice on a terminal) from
// standard input. Only the owner of the data folder may.
int createAdministrator() {
  if (isatty(STDIN_FILENO)) std::fputs("Login of the new administrator: ", stderr);
  std::string login;
  std::getline(std::cin, login);
  const std::string password = readSecretLine("Password: ");
  if (isatty(STDIN_FILENO) && readSecretLine("The password again: ") != password) {
    std::fputs("vlsdealer: the two passwords differ; nothing was made\n", stderr);
    return 1;
  }
  ConsoleUi ui;
  vls::shell::Program shell;
  QString error;
  if (!shell.CreateAdministrator(ui, QString::fromStdString(login), QString::fromStdString(password), &error)) {
    std::fprintf(stderr, "vlsdealer: no administrator was made: %s\n", qPrintable(error));
    return 1;
  }
  std::fprintf(stderr, "The administrator %s can log in now.\n", qPrintable(QString::fromStdString(login).trimmed()));
  return 0;
}

// REGSERVER or UNREGSERVER: installs or removes the automation service's
// activation file for this program and ends; a failure is told, the exit code
// stays 0 as for every registration start.
int registerAutomation(vls::automation::RegistrationSwitch which, const char* argv0) {
  QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (program.isEmpty()) program = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
  QString error;
  const QString home = vls::automation::UserDataHome();
  const bool ok = which == vls::automation::RegistrationSwitch::Register
                      ? vls::automation::RegisterService(home, program, &error)
                      : vls::automation::UnregisterService(home, &error);
  if (!ok) std::fprintf(stderr, "vlsdealer: %s\n", qPrintable(error));
  return 0;
}

// The last guard of the event loop, which cannot carry an exception: one that
// escapes a window's own handler (a menu command reports its own) is told,
// and the program goes on instead of ending.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  std::function<void(const std::exception*)> tell;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      escaped(&e);
    } catch (...) {
      escaped(nullptr);
    }
    return false;
  }

 private:
  void escaped(const std::exception* error) {
    qWarning("an event handler failed: %s", error ? error->what() : "unknown exception");
    if (tell) tell(error);
  }
};

struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption automation{
      vls::automation::AutomationSwitch,
      QStringLiteral("Started by the session bus for another program: ends when the last caller has left.")};
  QCommandLineOption storePassword{
      QStringLiteral("store-db-password"),
      QStringLiteral("Read the password of the server database from standard input and keep it in the "
                     "user's protected store, for the server, database and user the settings name.")};
  QCommandLineOption createAdmin{
      QStringLiteral("create-admin"),
      QStringLiteral("Make an administrator account on a database that has no account that can log in: "
                     "login and password from standard input. Only the owner of the data folder may.")};

  CommandLine() {
    parser.setApplicationDescription(QStringLiteral("Velunaris Dealer"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Order file to open."));
    parser.addOption(storePassword);
    parser.addOption(createAdmin);
    parser.addOption(automation);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("vlsdealer"));
  QCoreApplication::setApplicationVersion(QStringLiteral("3.7.6"));

  // The commands that need no window are answered before any display is
  // opened, so they work on a console without one.
  {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const auto registration = vls::automation::FindRegistrationSwitch(arguments);
    if (registration != vls::automation::RegistrationSwitch::None) return registerAutomation(registration, argv[0]);
    CommandLine line;
    line.parser.parse(arguments);  // options of Qt itself are checked once the application exists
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
    if (line.parser.isSet(line.createAdmin)) {
      QCoreApplication app(argc, argv);
      return createAdministrator();
    }
  }

  Application app(argc, argv);
  CommandLine line;
  line.parser.process(app);

  const QStringList files = line.parser.positionalArguments();
  const QString file = files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();

  // A second start hands its file to the running program and ends; it
  // tells its user when the running program shows on another screen or
  // does not answer.
  const QString screen = vls::shell::ThisScreen(QGuiApplication::platformName());
  vls::SingleInstance instance;
  if (instance.start() == vls::SingleInstance::StartResult::OtherInstanceRunning) {
    const vls::SingleInstance::HandOverReply reply = vls::SingleInstance::handOver(QStringLiteral("VLS2Local"), file);
    const vls::TextTable texts = vls::shell::SecondStartTexts();
    const QString notice =
        vls::shell::SecondStartNotice(reply, screen, [&texts](vls::TextId number) { return texts.text(number); });
    if (notice.isEmpty()) return 0;
    if (reply.ending)
      std::fputs("vlsdealer: the running program is still ending\n", stderr);
    else if (!reply.taken)
      std::fputs("vlsdealer: the running program did not take the file\n", stderr);
    vls::shell::QtTranslations qtTexts;
    qtTexts.follow(texts.slot());
    QMessageBox box(reply.taken ? QMessageBox::Information : QMessageBox::Warning, vls::shell::QtPrompt::programName(),
                    notice, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return reply.taken ? 0 : 1;
  }
  instance.setScreen(screen);

  TFormMain window;
  app.tell = [&window](const std::exception* error) { window.TellCommandFailure(error); };
  const auto untell = qScopeGuard([&app] { app.tell = nullptr; });  // before the window goes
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

  if (!window.Construct()) return 1;
  QObject::connect(&window, &TFormMain::startupEnded, &app, [&app](vls::shell::Program::StartupResult result) {
    app.exit(result == vls::shell::Program::StartupResult::LoginFailed ? 2 : 1);
  });
  // On a screen smaller than the window's opening size it takes the whole
  // screen: a window as tall as the screen would push its status bar below
  // the screen's edge under the frame's title.
  const QScreen* display = window.screen();
  if (display && (window.width() >= display->availableGeometry().width() ||
                  window.height() >= display->availableGeometry().height()))
    window.showMaximized();
  else
    window.show();
  window.startWhenPainted();
  const int result = app.exec();
  // Until the process ends a second start is told that this one is still
  // ending, rather than meeting a program that takes no file or a backup
  // being written; the socket goes with `instance`, after the window.
  instance.answerEnding();
  window.finish();
  return result;
}
