#pragma once
// The database the print tests read, on SQLite and PostgreSQL: a fresh one
// brought to the program's schema by the start-up's upgrade, with the print
// parameters rows it writes.

#include "app/upgrade/startupupgrade.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

namespace vls::print {

class UpgradedDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    vls::test::BackendTest::SetUp();
    if (IsSkipped()) return;
    const StartupUpgradeResult r = RunStartupUpgrade(db(), {});
    ASSERT_TRUE(r.ok) << r.errorText.toStdString();
  }
};

}  // namespace vls::print
