#pragma once
// The database most database tests start from: an empty database brought up
// by the start-up upgrade (the whole schema and its seed rows). Fixtures take
// it as their template, so it is made once per test program and backend.

#include "app/upgrade/startupupgrade.h"
#include "platform/database.h"
#include "tests/support/dbtemplate.h"
#include "tests/support/dbtest.h"

#include <QString>

#include <stdexcept>

namespace vls::test {

inline void RunUpgradeOnEmptyDatabase(vls::Database& db) {
  const StartupUpgradeResult r = RunStartupUpgrade(db, {});
  if (!r.ok) throw std::runtime_error(r.errorText.toStdString());
}

inline QString UpgradedSchemaKey() { return QStringLiteral("upgraded schema"); }

// A backend test that starts from a copy of the upgraded empty database.
class UpgradedDatabaseTest : public BackendTest {
 protected:
  void SetUp() override {
    UseTemplateDatabase(UpgradedSchemaKey(), RunUpgradeOnEmptyDatabase);
    BackendTest::SetUp();
  }
};

}  // namespace vls::test
