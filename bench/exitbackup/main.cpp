// The exit backup of a large local database: the program's copy of the file
// into the backups folder, with its ".part" file, its flush and its rename,
// beside a bare copy of the same file (copy_file_range and fsync: what
// writing a file of that size costs at least), and the VACUUM INTO the exit
// used before (VLS_BENCH_EXIT_VACUUM=1; slow on a large file).
//
// The database: the SQLite file named by VLS_BENCH_EXIT_DB (for instance a
// million orders kept by bench_reports; it is only read), else a new one of
// VLS_BENCH_ORDERS orders (100,000) whose rows are about as large as an
// office's (a drawing text, notes, four positions).
//
// Figures: exit_backup (goal 10,000 ms at 2.8 GB), exit_backup_raw,
// exit_backup_ratio, exit_backup_vacuum_into; the file's size in MB.
//
// Usage: bench_exitbackup

#include "app/shell/exitbackup.h"
#include "bench/support/figures.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

void Fill(vls::Database& db, int orders) {
  db.exec(
      QStringLiteral("create table zakaz(id_zakaz integer primary key, numzak int, nik text, zakdate real, "
                     "bform text, dkoord text, prim text)"));
  db.exec(
      QStringLiteral("create table speccomp(id_spec integer primary key, id_zakaz int, typecomp int, "
                     "namecomp text, lprezerv real, sprice real)"));
  db.exec(QStringLiteral("create index zakaz_date on zakaz(zakdate)"));
  db.exec(QStringLiteral("create index speccomp_zakaz on speccomp(id_zakaz)"));
  const QString numbers =
      QStringLiteral("with recursive g(n) as (select 1 union all select n+1 from g where n < %1) select n from g");
  vls::Transaction tx(db);
  db.exec(QStringLiteral("insert into zakaz(numzak,nik,zakdate,bform,dkoord,prim) select n, 'Дилер' || (n % 40), "
                         "45000 + n % 700, printf('Last=%d;%s', n % 12, hex(randomblob(700))), "
                         "hex(randomblob(300)), 'Потолок ' || n from (%1) s")
              .arg(numbers.arg(orders)));
  db.exec(QStringLiteral("insert into speccomp(id_zakaz,typecomp,namecomp,lprezerv,sprice) select z.id_zakaz, k.n, "
                         "'Позиция ' || k.n, 2.5, 100 from zakaz z, (%1) k")
              .arg(numbers.arg(4)));
  tx.commit();
}

// The bare copy of the file: the kernel copies it, nothing else is done.
double BareCopyMs(const QString& from, const QString& to) {
  QElapsedTimer t;
  t.start();
  const int in = ::open(from.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (in < 0 || out < 0) return -1;
  for (ssize_t n = 1; n > 0;) n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
  ::fsync(out);
  ::close(in);
  ::close(out);
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  QString file = qEnvironmentVariable("VLS_BENCH_EXIT_DB");
  if (file.isEmpty()) {
    file = QDir(dir.path()).filePath(QStringLiteral("vqrm.db"));
    vls::Database db(QStringLiteral("bench_exit_fill"));
    if (!db.openSqlite(file)) {
      std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
      return 1;
    }
    const int orders = vls::bench::OrdersToGenerate(100000);
    QElapsedTimer fill;
    fill.start();
    Fill(db, orders);
    vls::bench::PrintFigure("generate_" + std::to_string(orders) + "_orders", double(fill.elapsed()), "ms", 0);
  }
  // The program's connection stays open while it backs up, as at the end.
  vls::Database db(QStringLiteral("bench_exit"));
  if (!db.openSqlite(file)) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  const double mb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
  vls::bench::PrintFigure("exit_backup_file_size", mb, "MB", 0);
  const QString dataFolder = QDir(dir.path()).filePath(QStringLiteral("data"));
  QDir().mkpath(dataFolder);

  QElapsedTimer t;
  t.start();
  int steps = 0;
  const vls::shell::ExitBackup::Result result = vls::shell::ExitBackup::run(
      dataFolder, file, QDateTime::currentDateTime(), [&](const QString& target, QString* error) {
        return vls::shell::ExitBackup::copyDatabase(file, target, error, [&](int) { ++steps; });
      });
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (!result.made) {
    std::fprintf(stderr, "the backup failed: %s\n", qPrintable(result.error));
    return 1;
  }
  const double raw = BareCopyMs(file, QDir(dir.path()).filePath(QStringLiteral("bare.db")));
  QFile::remove(QDir(dir.path()).filePath(QStringLiteral("bare.db")));
  vls::bench::PrintFigure("exit_backup", ms, "ms", 0,
                          std::to_string(steps) + " progress steps shown; goal 10000 ms at 2.8 GB");
  vls::bench::PrintFigure("exit_backup_raw", raw, "ms", 0, "the file copied bare");
  vls::bench::PrintFigure("exit_backup_ratio", raw > 0 ? ms / raw : 0, "", 2);
  QFile::remove(result.backupPath);

  if (qEnvironmentVariableIsSet("VLS_BENCH_EXIT_VACUUM")) {
    const QString target = QDir(dir.path()).filePath(QStringLiteral("vacuum.db"));
    t.restart();
    QString why;
    if (!db.tryExec(QStringLiteral("VACUUM INTO ?"), {target}, &why)) std::fprintf(stderr, "%s\n", qPrintable(why));
    vls::bench::PrintFigure("exit_backup_vacuum_into", double(t.nsecsElapsed()) / 1e6, "ms", 0,
                            "the compacted copy the exit made before");
  }
  return 0;
}
