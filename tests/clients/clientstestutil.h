#pragma once

// The database fixture of the clients and users tests: a fresh database on
// each backend built by the start-up upgrade (so the seed rows are there:
// branch 1, factory 1, store 1, the staff profiles, the store client row),
// an administration context on it, and small helpers to put rows in it.

#include "app/upgrade/startupupgrade.h"
#include "clients/admincontext.h"
#include "tests/support/dbtest.h"
#include "tests/support/upgradedschema.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

namespace clientstest {

class ClientsDbTest : public vls::test::UpgradedDatabaseTest {
 protected:
  vls::clients::AdminContext Ctx(bool networked = false, int userId = 1) {
    vls::clients::AdminContext c{db()};
    c.networked = networked;
    c.userId = userId;
    c.cost = vls::PasswordCost::Minimal;
    return c;
  }

  qint64 Put(const QString& table, const QString& key, const QMap<QString, QVariant>& columns) {
    QStringList names, marks;
    QVariantList params;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
      names << it.key();
      marks << QStringLiteral("?");
      params << it.value();
    }
    return db().insertReturningKey(
        QStringLiteral("insert into %1(%2) values(%3)").arg(table, names.join(u','), marks.join(u',')), params, key);
  }
  // A live user row; returns its id_index.
  qint64 PutUser(QMap<QString, QVariant> columns) {
    if (!columns.contains("status")) columns["status"] = 0;
    if (!columns.contains("canupdate")) columns["canupdate"] = 0;
    return Put(QStringLiteral("movusers"), QStringLiteral("id_index"), columns);
  }
  QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
  int Int(const QString& sql, const QVariantList& params = {}) { return vls::variantToInt(Value(sql, params)); }
  QString Str(const QString& sql, const QVariantList& params = {}) { return vls::variantToString(Value(sql, params)); }
};

}  // namespace clientstest
