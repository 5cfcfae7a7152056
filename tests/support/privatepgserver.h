#pragma once
// A PostgreSQL server of one test's own, on 127.0.0.1, that the test may stop
// and start again (the shared test server of scripts/pg serves every test
// running meanwhile and must stay up). It is made from scratch in a
// temporary folder (about a second) and removed with the object. As
// scripts/pg does, it runs as the postgres system user when the tests run as
// root, since initdb refuses root.
//
//     vls::test::PrivatePgServer server;
//     ASSERT_TRUE(server.isRunning()) << server.errorText();
//     db.openPostgres(server.params());
//     server.stop();  ...  server.start();

#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace vls::test {

class PrivatePgServer {
 public:
  PrivatePgServer() {
    m_bin = binFolder();
    if (m_bin.isEmpty()) {
      m_error = QStringLiteral("PostgreSQL is not installed");
      return;
    }
    m_dir.setAutoRemove(true);
    if (!m_dir.isValid()) {
      m_error = QStringLiteral("no temporary folder");
      return;
    }
    if (::getuid() == 0)
      QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
    m_port = freePort();
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), dataDir(), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("-E"), QStringLiteral("UTF8")}))
      return;
    start();
  }
  ~PrivatePgServer() {
    if (m_running) stop(QStringLiteral("immediate"));
  }
  PrivatePgServer(const PrivatePgServer&) = delete;
  PrivatePgServer& operator=(const PrivatePgServer&) = delete;

  bool isRunning() const { return m_running; }
  QString errorText() const { return m_error; }
  int port() const { return m_port; }

  // Where to connect: the server's own database "postgres" as user postgres.
  PgConnectParams params() const {
    PgConnectParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.database = QStringLiteral("postgres");
    p.user = QStringLiteral("postgres");
    p.connectTimeoutSeconds = 3;
    return p;
  }

  // Starts the server on its port and waits until it takes connections.
  bool start() {
    m_running =
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), dataDir(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
             QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
             QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(m_port).arg(m_dir.path()),
             QStringLiteral("start")});
    return m_running;
  }
  // Stops every process of the server where it stands (SIGSTOP), as a hung
  // or overloaded machine looks: connections stay open, the machine's
  // network stack takes what is sent, and nothing answers. thaw() lets them
  // go on (SIGCONT). False when the server's processes were not found.
  bool freeze() { return signalAll(SIGSTOP); }
  bool thaw() { return signalAll(SIGCONT); }

  // Stops the server as an administrator does ("fast": every session is
  // told and ended; "immediate": cut off at once) and waits until it is gone.
  bool stop(const QString& mode = QStringLiteral("fast")) {
    const bool stopped = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"), mode,
                                                        QStringLiteral("-w"), QStringLiteral("stop")});
    if (stopped) m_running = false;
    return stopped;
  }

 private:
  // The server's main process (its pid file's first line) and every process
  // it started, sent `signal`.
  bool signalAll(int signal) const {
    QFile pidFile(dataDir() + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) return false;
    const pid_t main = pid_t(pidFile.readLine().trimmed().toLong());
    if (main <= 0) return false;
    QList<pid_t> processes{main};
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      bool number = false;
      const pid_t pid = pid_t(entry.toLong(&number));
      if (!number) continue;
      QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      // "pid (name) state ppid ...": the parent after the name's closing bracket.
      const QByteArray line = stat.readAll();
      const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 1 && pid_t(fields[1].toLong()) == main) processes << pid;
    }
    // The children first when stopping, so none reports the main process gone.
    // A process that has just ended is no matter.
    if (signal == SIGSTOP) std::reverse(processes.begin(), processes.end());
    for (pid_t pid : processes) ::kill(pid, signal);
    return ::kill(main, 0) == 0;
  }
  static QString binFolder() {
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
      const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
      if (QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable()) return bin;
    }
    return {};
  }
  static int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
  }
  QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
  bool run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_bin + u'/' + tool;
    if (::getuid() == 0)
      p.start(QStringLiteral("runuser"),
              QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
    else
      p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      m_error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
      return false;
    }
    return true;
  }

  QString m_bin;
  QTemporaryDir m_dir;
  int m_port = 0;
  bool m_running = false;
  QString m_error;
};

}  // namespace vls::test
