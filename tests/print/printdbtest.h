#pragma once
// The database the print tests read, on SQLite and PostgreSQL: a fresh one
// brought to the program's schema by the start-up's upgrade, with the print
// parameters rows it writes.

#include "tests/support/upgradedschema.h"

namespace vls::print {

class UpgradedDbTest : public vls::test::UpgradedDatabaseTest {};

}  // namespace vls::print
