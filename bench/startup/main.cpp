// Start-up time of the program beside a bare Qt Widgets window started the
// same way in the same run: from the start of the process to its first paint
// and to the moment the staged start-up sets StartupComplete ("ready"), on an
// empty database and on one with 100,000 orders, on SQLite and (when a test
// server is configured by VLS_PG_HOST/PORT/USER/DB, e.g.
// `eval "$(scripts/pg start)"`) on PostgreSQL.
//
// The benchmark starts itself as a child process for every measured start:
// the child builds the real main window (offscreen) with every registered
// subsystem, runs the start-up stages, prints "painted" at the window's first
// paint and "ready" when StartupComplete is set, and then ends through the
// program's own close path (its backup included), as a user ends a session.
// The bare child shows an empty QMainWindow of the same size and prints both
// lines at its first paint. Both run on an offscreen screen of 1366x768.
//
// Figures, each the median of the runs:
//   <case>_first_paint, <case>_first_paint_bare, <case>_first_paint_ratio (goal <= 1.3)
//   <case>_ready, <case>_ready_bare, <case>_ready_ratio (goal <= 2)
//
// The bare child is this same executable: the loading and linking of the
// libraries count in both figures of a ratio.
//
//   bench_startup [--runs N] [--orders N] [--keep FOLDER] [--copy FILE]
//
// --copy FILE: afterwards the SQLite database FILE (a large office's, such as
// bench_reports keeps) is copied into an installation in place of its own
// and started: the first start after the copy, which checks the whole file,
// beside PRAGMA quick_check of the file run bare (`_raw`), then a second
// start (startup_sqlite_copied_first_ready, _raw, _ratio and
// startup_sqlite_copied_second_ready).
//
// --keep FOLDER: the installations with the orders stay for a look with a
// profiler, SQLite's in FOLDER/sqlite and PostgreSQL's in FOLDER/postgres
// with its database left on the server (bench_startup --child
// FOLDER/sqlite starts one once).

#include "app/shell/formmain.h"
#include "bench/support/figures.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "shell/shellparts.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

constexpr int DefaultRuns = 5;
constexpr int DefaultOrders = 100000;
constexpr int Clients = 2000;

struct Installation {
  QString root;
  QString data() const { return root + QStringLiteral("/data"); }
  QString ini() const { return root + QStringLiteral("/velunaris.ini"); }
  QString settings() const { return root + QStringLiteral("/settings.conf"); }
  QString secrets() const { return root + QStringLiteral("/secrets.json"); }
};

vls::shell::ShellOptions optionsOf(const Installation& inst) {
  vls::shell::ShellOptions o;
  o.dataFolder = inst.data();
  o.iniPath = inst.ini();
  o.settingsPath = inst.settings();
  o.secretsPath = inst.secrets();
  o.desktopDataHome = QStringLiteral("-");
  o.desktopLanguage = QLocale::Russian;
  return o;
}

// Prints a line of the child's report at once.
void say(const char* line) {
  std::fputs(line, stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

// Says "painted" at the first paint of the watched window, then runs `then`.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> then = {}) : m_then(std::move(then)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      say("painted");
      if (m_then) m_then();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_seen = false;
  std::function<void()> m_then;
};

// Whether the watched window was painted.
struct PaintSeen : QObject {
  bool seen = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen = true;
    return QObject::eventFilter(watched, event);
  }
};

// The child: one start of the program, reported on stdout.
int runChild(const QString& root, int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vlsdealer-bench"));
  Installation inst{root};
  TFormMain window(optionsOf(inst));
  vls::shell::RegisterAllShellParts(window.parts());
  if (!window.Construct()) {
    say("construct failed");
    std::_Exit(1);
  }
  QObject::connect(&window, &TFormMain::startupEnded, [](vls::shell::Program::StartupResult) {
    say("start-up failed");
    std::_Exit(1);
  });
  QObject::connect(window.TimerStart, &QTimer::timeout, &app, [&app, &window] {
    // Runs after the start-up stage (connected later than the window's own
    // slot); ready once the window the stage built is laid out and painted:
    // the events the stage left waiting (its layouts above all) run first,
    // and the window is painted here only if none of them painted it.
    if (StartupComplete) {
      PaintSeen painted;
      window.installEventFilter(&painted);
      QCoreApplication::sendPostedEvents();
      if (!painted.seen) window.repaint();
      window.removeEventFilter(&painted);
    }
    say(StartupComplete ? "ready" : "start-up incomplete");
    // VLS_BENCH_STARTUP_NO_CLOSE: a profile of the start ends here (the
    // next start then checks the file whole).
    if (!StartupComplete || qEnvironmentVariableIsSet("VLS_BENCH_STARTUP_NO_CLOSE"))
      std::_Exit(StartupComplete ? 0 : 1);
    app.quit();
  });
  FirstPaint paint;
  window.installEventFilter(&paint);
  window.show();
  window.startWhenPainted();
  const int code = app.exec();
  window.finish();  // the close path: the next start finds the file closed in good order
  return code;
}

// The bare child: an empty main window of the program's size.
int runBareChild(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1366, 768);
  // Ready once the loop is idle after the first paint, as the program's stage runs then.
  QTimer ready;
  ready.setSingleShot(true);
  ready.setInterval(0);
  QObject::connect(&ready, &QTimer::timeout, &app, [&app] {
    say("ready");
    app.quit();
  });
  FirstPaint paint([&ready] { ready.start(); });
  window.installEventFilter(&paint);
  window.show();
  return app.exec();
}

// The offscreen screen of every child: the 1366x768 screen the windows are
// made for (the platform's own is 800x800).
QString screenConfig() {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("screen.json"));
  if (!QFile::exists(path)) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
  "screens": [{"name": "bench", "x": 0, "y": 0, "width": 1366, "height": 768,
               "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})");
  }
  return path;
}

struct StartTimes {
  double firstPaint = 0;
  double ready = 0;
};

// Milliseconds from the start of one child to its "painted" and its "ready";
// nothing on failure. `arguments` select the child.
std::optional<StartTimes> timeChild(const QStringList& arguments) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screenConfig());
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), arguments);
  StartTimes times;
  bool painted = false;
  while (child.waitForReadyRead(60000)) {
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      const double ms = clock.nsecsElapsed() / 1e6;
      if (line == "painted") {
        times.firstPaint = ms;
        painted = true;
        continue;
      }
      // The close path (the backup) is no part of the start; it ends before the next start.
      child.waitForFinished(300000);
      if (line == "ready" && painted) {
        times.ready = ms;
        return times;
      }
      std::fprintf(stderr, "child: %s\n", line.constData());
      return std::nullopt;
    }
  }
  child.kill();
  child.waitForFinished();
  return std::nullopt;
}

std::optional<StartTimes> timeOneStart(const Installation& inst) {
  return timeChild({QStringLiteral("--child"), inst.root});
}

double median(QList<double> values) {
  std::sort(values.begin(), values.end());
  const qsizetype n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Orders with realistic texts: clients' copies, a drawing, coordinates, notes.
void generateOrders(vls::Database& db, int count) {
  QRandomGenerator random(17);
  vls::Transaction tx(db);
  for (int c = 1; c <= Clients; ++c)
    db.exec(QStringLiteral("insert into client(id_server,nik,company,name,ulica,tel,status,typeclient,numzak) "
                           "values(?,?,?,?,?,?,0,0,1)"),
            {c + 1, QStringLiteral("Клиент%1").arg(c), QStringLiteral("ООО Потолки %1").arg(c),
             QStringLiteral("Иванов И. %1").arg(c), QStringLiteral("ул. Садовая, %1").arg(c % 300),
             QStringLiteral("+7 900 %1").arg(1000000 + c)});
  const QString drawing = QStringLiteral(
      "Last=4;0_1=400.0000;0_2=500.0000;0_3=300.0000;1_2=300.0000;"
      "2_3=400.0000;Shov(0,0,1);");
  const QString coordinates = QStringLiteral("0.0000;0.0000;400.0000;0.0000;400.0000;300.0000;0.0000;300.0000;");
  const double firstDay = vls::toDayNumber(QDate(2015, 1, 1));
  const QString insert = QStringLiteral(
      "insert into zakaz(id_server,numzak,id_client,zakdate,nsatzak,status,canupdate,fmultfakt,nik,name,"
      "company,ulica,prim,bform,dkoord,dvers,numzaks,sform,pform,allprice,statezak,id_man,steps,parent,"
      "id_group,id_fabrik) values(?,?,?,?,?,0,0,0,?,?,?,?,?,?,?,?,?,?,?,?,0,1,?,0,1,1)");
  for (int i = 1; i <= count; ++i) {
    const int client = 1 + int(random.bounded(Clients));
    const double area = 5.0 + random.bounded(40.0);
    db.exec(insert, {i, i, client + 1, firstDay + i * 0.03, 1 + int(random.bounded(5)),
                     QStringLiteral("Клиент%1").arg(client), QStringLiteral("Иванов И. %1").arg(client),
                     QStringLiteral("ООО Потолки %1").arg(client), QStringLiteral("ул. Садовая, %1").arg(client % 300),
                     QStringLiteral("Замер %1, монтаж после ремонта").arg(i), drawing, coordinates,
                     QStringLiteral("%1-1").arg(i), QStringLiteral("%1").arg(i), area, area * 4.1, area * 650.0, 63});
  }
  tx.commit();
  // Statistics and, on PostgreSQL, the visibility map as a database in use
  // has them (the server's autovacuum makes them shortly after a bulk
  // insert; without them the first starts plan blind and visit every row).
  db.exec(db.dialect().isPostgres() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
  // A vacuum right after a bulk load often leaves the visibility map empty
  // (seen as relallvisible 0); a second one sets it, as the
  // autovacuum of a database in use has.
  if (db.dialect().isPostgres()) db.exec(QStringLiteral("vacuum zakaz"));
}

void printCase(const QString& name, const char* what, const QList<double>& program, const QList<double>& bare) {
  const std::string base = (name + QLatin1Char('_')).toStdString() + what;
  const double p = median(program);
  const double b = median(bare);
  vls::bench::PrintFigure(base, p, "ms", 0);
  vls::bench::PrintFigure(base + "_bare", b, "ms", 0);
  vls::bench::PrintFigure(base + "_ratio", b > 0 ? p / b : 0.0, "x", 2);
}

// Prepares an installation (schema made by one start), fills it, and times
// `runs` starts, each beside a start of the bare window.
bool runCase(const QString& name, const Installation& inst, int orders, int runs,
             const std::function<std::unique_ptr<vls::Database>()>& open) {
  if (!timeOneStart(inst)) {  // the first start makes the schema
    std::fprintf(stderr, "%s: the program did not start\n", qPrintable(name));
    return false;
  }
  if (orders > 0) {
    std::unique_ptr<vls::Database> db = open();
    if (!db) {
      std::fprintf(stderr, "%s: cannot open the database\n", qPrintable(name));
      return false;
    }
    QElapsedTimer fill;
    fill.start();
    generateOrders(*db, orders);
    std::fprintf(stderr, "%s: %d orders written in %.1f s\n", qPrintable(name), orders, fill.elapsed() / 1000.0);
    db.reset();
    // The file was written by another program: the first start checks it
    // whole, as a user's first start after such a change does.
    if (!timeOneStart(inst)) {
      std::fprintf(stderr, "%s: the program did not start\n", qPrintable(name));
      return false;
    }
  }
  QList<double> paint, ready, barePaint, bareReady;
  for (int r = 0; r < runs; ++r) {
    const std::optional<StartTimes> program = timeOneStart(inst);
    const std::optional<StartTimes> bare = timeChild({QStringLiteral("--bare")});
    if (!program || !bare) {
      std::fprintf(stderr, "%s: a start failed\n", qPrintable(name));
      return false;
    }
    paint << program->firstPaint;
    ready << program->ready;
    barePaint << bare->firstPaint;
    bareReady << bare->ready;
  }
  printCase(name, "first_paint", paint, barePaint);
  printCase(name, "ready", ready, bareReady);
  std::fflush(stdout);
  return true;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

// The file's quick_check run bare, in milliseconds (-1 when it cannot be opened).
double bareQuickCheck(const QString& path) {
  double ms = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_quick_check"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QElapsedTimer t;
      t.start();
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("PRAGMA quick_check")))
        while (q.next()) (void)q.value(0);
      ms = double(t.nsecsElapsed()) / 1e6;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_quick_check"));
  return ms;
}

// A large office's database copied in place of a new installation's own.
bool runCopiedCase(const QString& file) {
  QTemporaryDir dir;
  const Installation inst{dir.path()};
  writeFile(inst.ini(), "");
  if (!timeOneStart(inst)) {  // the installation's own database and settings
    std::fprintf(stderr, "copied: the program did not start\n");
    return false;
  }
  const QString target = QDir(inst.data()).filePath(QStringLiteral("vqrm.db"));
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(target + QLatin1String(suffix));
  if (!QFile::copy(file, target)) {
    std::fprintf(stderr, "copied: %s cannot be copied\n", qPrintable(file));
    return false;
  }
  const std::optional<StartTimes> first = timeOneStart(inst);
  const std::optional<StartTimes> second = timeOneStart(inst);
  if (!first || !second) {
    std::fprintf(stderr, "copied: a start failed\n");
    return false;
  }
  const double raw = bareQuickCheck(target);
  vls::bench::PrintFigure("startup_sqlite_copied_first_ready", first->ready, "ms", 0,
                          std::to_string(QFileInfo(target).size() / (1024 * 1024)) + " MB");
  vls::bench::PrintFigure("startup_sqlite_copied_first_ready_raw", raw, "ms", 0);
  vls::bench::PrintFigure("startup_sqlite_copied_first_ready_ratio", raw > 0 ? first->ready / raw : 0.0, "x", 2);
  vls::bench::PrintFigure("startup_sqlite_copied_second_ready", second->ready, "ms", 0);
  std::fflush(stdout);
  return true;
}

std::optional<vls::PgConnectParams> pgServer() {
  if (qEnvironmentVariableIsEmpty("VLS_PG_HOST") || qEnvironmentVariableIsEmpty("VLS_PG_PORT")) return std::nullopt;
  vls::PgConnectParams p;
  p.host = qEnvironmentVariable("VLS_PG_HOST");
  p.port = qEnvironmentVariableIntValue("VLS_PG_PORT");
  p.user = qEnvironmentVariable("VLS_PG_USER", QStringLiteral("postgres"));
  p.database = qEnvironmentVariable("VLS_PG_DB", QStringLiteral("postgres"));
  p.password = qEnvironmentVariable("VLS_PG_PASSWORD");
  return p;
}

int runBenchmark(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // figures with a decimal point whatever the locale
  int runs = DefaultRuns;
  int orders = DefaultOrders;
  QString kept, copied;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--runs")) runs = qMax(1, args[i + 1].toInt());
    if (args[i] == QLatin1String("--orders")) orders = qMax(1, args[i + 1].toInt());
    if (args[i] == QLatin1String("--keep")) kept = args[i + 1];
    if (args[i] == QLatin1String("--copy")) copied = args[i + 1];
  }
  // The kept installation is made afresh: orders added to an earlier one
  // would measure a larger database than the case says.
  if (!kept.isEmpty() && QDir(kept).exists() && !QDir(kept).isEmpty()) {
    std::fprintf(stderr, "--keep %s: the folder is not empty\n", qPrintable(kept));
    return 2;
  }
  bool ok = true;
  for (const int count : {0, orders}) {
    const QString size = count == 0 ? QStringLiteral("empty") : QStringLiteral("orders%1").arg(count);
    QTemporaryDir dir;
    const QString keptHere = kept + QStringLiteral("/sqlite");
    const Installation inst{count > 0 && !kept.isEmpty() && QDir().mkpath(keptHere) ? keptHere : dir.path()};
    writeFile(inst.ini(), "");
    ok = runCase(QStringLiteral("startup_sqlite_") + size, inst, count, runs,
                 [&] {
                   auto db = std::make_unique<vls::Database>(QStringLiteral("bench"));
                   return db->openSqlite(QDir(inst.data()).filePath(QStringLiteral("vqrm.db"))) ? std::move(db)
                                                                                                : nullptr;
                 }) &&
         ok;
  }

  if (!copied.isEmpty()) ok = runCopiedCase(copied) && ok;

  const std::optional<vls::PgConnectParams> server = pgServer();
  if (!server) {
    std::fputs("PostgreSQL cases skipped: no server configured (eval \"$(scripts/pg start)\")\n", stderr);
    return ok ? 0 : 1;
  }
  for (const int count : {0, orders}) {
    const QString size = count == 0 ? QStringLiteral("empty") : QStringLiteral("orders%1").arg(count);
    const QString name = QStringLiteral("vls_bench_startup_%1_%2").arg(QCoreApplication::applicationPid()).arg(count);
    vls::Database admin(QStringLiteral("bench_admin"));
    if (!admin.openPostgres(*server)) {
      std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(admin.errorText()));
      return 1;
    }
    admin.exec(QStringLiteral("create database ") + name);  // a fixed name made here, no outside text
    vls::PgConnectParams target = *server;
    target.database = name;
    QTemporaryDir dir;
    const QString keptHere = kept + QStringLiteral("/postgres");
    const bool keep = count > 0 && !kept.isEmpty() && QDir().mkpath(keptHere);
    const Installation inst{keep ? keptHere : dir.path()};
    writeFile(inst.ini(), QStringLiteral("mssql_conn=1\nserver=%1:%2\ndatabase=%3\n")
                              .arg(target.host)
                              .arg(target.port)
                              .arg(name)
                              .toUtf8());
    {
      vls::SettingsStore store(inst.settings());
      store.setValue(QStringLiteral("db_user"), target.user);
      store.sync();
    }
    ok = runCase(QStringLiteral("startup_postgres_") + size, inst, count, runs,
                 [&] {
                   auto db = std::make_unique<vls::Database>(QStringLiteral("bench"));
                   return db->openPostgres(target) ? std::move(db) : nullptr;
                 }) &&
         ok;
    if (!keep) admin.exec(QStringLiteral("drop database if exists ") + name);
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) return runChild(QString::fromLocal8Bit(argv[2]), argc, argv);
  if (argc >= 2 && qstrcmp(argv[1], "--bare") == 0) return runBareChild(argc, argv);
  return runBenchmark(argc, argv);
}
