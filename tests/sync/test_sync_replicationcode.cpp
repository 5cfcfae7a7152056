// The replication code the settings window edits and the upload stamps:
// read as stored, written into the one row there is or a new one.

#include "sync/replicationcode.h"
#include "tests/sync/synctestutil.h"

using namespace vls::sync;
using synctest::SyncDbTest;

using ReplicationCodeTest = SyncDbTest;

TEST_P(ReplicationCodeTest, WrittenIntoTheOneRowOrANewOne) {
  db().exec("delete from regpar");
  EXPECT_FALSE(ReadReplicationCode(db()).has_value());

  WriteReplicationCode(db(), 42);
  EXPECT_EQ(ReadReplicationCode(db()), 42);
  EXPECT_EQ(Count("select count(*) from regpar"), 1);

  // The row there is keeps its other columns.
  db().exec("update regpar set data10='kept'");
  WriteReplicationCode(db(), 123456);
  EXPECT_EQ(ReadReplicationCode(db()), 123456);
  EXPECT_EQ(Count("select count(*) from regpar"), 1);
  EXPECT_EQ(Value("select data10 from regpar").toString(), "kept");
}

TEST_P(ReplicationCodeTest, ARowWithoutACodeReadsAsNone) {
  db().exec("delete from regpar");
  db().exec("insert into regpar (data10) values ('x')");
  EXPECT_FALSE(ReadReplicationCode(db()).has_value());
  WriteReplicationCode(db(), 7);
  EXPECT_EQ(ReadReplicationCode(db()), 7);
  EXPECT_EQ(Count("select count(*) from regpar"), 1);
}

VLS_INSTANTIATE_BACKEND_TEST(ReplicationCodeTest);
