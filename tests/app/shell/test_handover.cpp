/*
 * Checks how a path handed over by a second program start reaches the file opener, and what that
 * second start tells its user. StartupComplete, a flag kept outside the fixture, decides the
 * route. While it is false, AcceptHandedOverPath parks the path in PendingOpenFile, and
 * OpenPendingFile later passes it to the opener and clears it. Once it is true, the path goes
 * straight to the opener. The last test feeds SecondStartNotice a table of replies and compares
 * the resulting notice.
 */
#include "app/shell/secondstart.h"
#include "shell/mainstate.h"

#include <gtest/gtest.h>

using vls::shell::AcceptHandedOverPath;
using vls::shell::MainState;
using vls::shell::OpenPendingFile;

namespace {

// Each case starts before start-up has completed.
class HandOverTest : public ::testing::Test {
 protected:
  // The flag outlives the fixture object, so a case that leaves it true would change the next one.
  void SetUp() override { StartupComplete = false; }
  void TearDown() override { StartupComplete = false; }

  MainState state;
  QStringList opened;
  vls::shell::OrderFileOpener open = [this](const QString& path) { opened << path; };
};

// PendingOpenFile holds one path, not a queue: second.vlq overwrites first.vlq, which never
// reaches the opener.
TEST_F(HandOverTest, PathArrivingDuringStartUpWaitsAndOnlyTheLastOneIsOpened) {
  AcceptHandedOverPath(state, QStringLiteral("/a/first.vlq"), open);
  AcceptHandedOverPath(state, QStringLiteral("/a/second.vlq"), open);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/second.vlq"));

  OpenPendingFile(state, open);
  StartupComplete = true;
  EXPECT_EQ(opened, QStringList{QStringLiteral("/a/second.vlq")});
  EXPECT_TRUE(state.PendingOpenFile.isEmpty());
}

TEST_F(HandOverTest, PathArrivingAfterStartUpIsOpenedAtOnce) {
  StartupComplete = true;
  AcceptHandedOverPath(state, QStringLiteral("/a/now.vlq"), open);
  EXPECT_EQ(opened, QStringList{QStringLiteral("/a/now.vlq")});
  EXPECT_TRUE(state.PendingOpenFile.isEmpty());
}

TEST_F(HandOverTest, WithoutAFileImportThePathKeepsWaiting) {
  AcceptHandedOverPath(state, QStringLiteral("/a/kept.vlq"), {});
  // With an empty opener the path must stay where it is instead of being cleared, even after
  // start-up; later.vlq then replaces kept.vlq.
  OpenPendingFile(state, {});
  StartupComplete = true;
  AcceptHandedOverPath(state, QStringLiteral("/a/later.vlq"), {});
  EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/later.vlq"));
}

TEST_F(HandOverTest, PlainSecondStartChangesNothing) {
  AcceptHandedOverPath(state, QStringLiteral("/a/x.vlq"), open);
  // A null path means a start without a file and must not overwrite the path already waiting.
  AcceptHandedOverPath(state, QString(), open);
  EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/x.vlq"));
}

}  // namespace

// What a second start tells its user once the running program answered.
TEST(SecondStart, ToldOnlyWhenTheRunningProgramIsElsewhereOrSilent) {
  const auto text = [](vls::TextId number) {
    return number == vls::shell::TextRunsOnAnotherScreen ? QStringLiteral("elsewhere %1")
           : number == vls::shell::TextRunningCopyEnding ? QStringLiteral("ending")
                                                         : QStringLiteral("silent");
  };
  // The display name follows the first colon, so a reply of xcb::1 is shown as :1.
  const QString own = QStringLiteral("xcb::0");
  const struct {
    bool taken;
    const char* screen;
    const char* notice;
    bool ending = false;
  } cases[] = {
      {true, "xcb::0", ""},              // raised on this screen
      {true, "", ""},                    // a copy that does not name its screen
      {true, "xcb::1", "elsewhere :1"},  // another display of the same user
      {true, "wayland:wayland-1", "elsewhere wayland-1"},
      {false, "", "silent"},        // no answer or a refusal
      {false, "", "ending", true},  // its window closed, its backup still being written
  };
  for (const auto& c : cases) {
    vls::SingleInstance::HandOverReply reply;
    reply.taken = c.taken;
    reply.ending = c.ending;
    reply.screen = QString::fromUtf8(c.screen);
    EXPECT_EQ(vls::shell::SecondStartNotice(reply, own, text), QString::fromUtf8(c.notice)) << c.screen;
  }
  EXPECT_EQ(vls::shell::ThisScreen(QStringLiteral("offscreen")).section(QLatin1Char(':'), 0, 0),
            QStringLiteral("offscreen"));
}
