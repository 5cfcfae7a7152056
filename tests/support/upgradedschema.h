#pragma once
// The database most database tests start from: an empty database brought up
// by the start-up upgrade (the whole schema and its seed rows). Fixtures take
// it as their template, so it is made once per test program and backend.

#include "app/upgrade/startupupgrade.h"
#include "platform/database.h"
#include "tests/support/dbtemplate.h"

#include <QString>

#include <stdexcept>

namespace vls::test {

inline void RunUpgradeOnEmptyDatabase(vls::Database& db) {
  const StartupUpgradeResult r = RunStartupUpgrade(db, {});
  if (!r.ok) throw std::runtime_error(r.errorText.toStdString());
}

inline QString UpgradedSchemaKey() { return QStringLiteral("upgraded schema"); }

}  // namespace vls::test
