#pragma once

// Helpers shared by the upgrade tests.

#include "platform/database.h"

#include <QString>

namespace upgradetest {

// Every table, its columns and all of its rows as one text, so two states of a
// database can be compared.
QString DumpDatabase(vls::Database& db);

// The value of a one-value query, as text ("" for null).
QString Text(vls::Database& db, const QString& sql, const QVariantList& params = {});
int Int(vls::Database& db, const QString& sql, const QVariantList& params = {});

}  // namespace upgradetest
