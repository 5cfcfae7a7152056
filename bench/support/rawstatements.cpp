#include "bench/support/rawstatements.h"

#include "bench/support/figures.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace vls::bench {

QList<RecordedStatement> RecordStatements(vls::Database &db, const std::function<void()> &work)
{
    QList<RecordedStatement> statements;
    db.setStatementObserver([&statements](const QString &sql, const QVariantList &params) {
        statements.append({sql, params});
    });
    work();
    db.setStatementObserver({});
    return statements;
}

double RunBare(vls::Database &db, const QList<RecordedStatement> &statements)
{
    QElapsedTimer clock;
    clock.start();
    for (const RecordedStatement &s : statements) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        bool ok;
        if (s.params.isEmpty()) {
            ok = q.exec(s.sql);
        } else {
            ok = q.prepare(s.sql);
            for (int i = 0; ok && i < s.params.size(); ++i)
                q.bindValue(i, s.params[i]);
            ok = ok && q.exec();
        }
        if (!ok) {
            std::fprintf(stderr, "bare statement failed: %s\n%s\n", qPrintable(q.lastError().text()),
                         qPrintable(s.sql.left(300)));
            continue;
        }
        if (q.isSelect()) {
            const int columns = q.record().count();
            while (q.next())
                for (int c = 0; c < columns; ++c)
                    (void)q.value(c);
        }
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

void PrintWithRaw(const std::string &name, double programMs, double rawMs, const std::string &note)
{
    PrintFigure(name, programMs, "ms", 1, note);
    PrintFigure(name + "_raw", rawMs, "ms", 1);
    PrintFigure(name + "_ratio", rawMs > 0 ? programMs / rawMs : 0.0, "x", 2);
}

} // namespace vls::bench
