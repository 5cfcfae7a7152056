#include "app/shell/mainstate.h"

#include <gtest/gtest.h>

using vls::shell::AcceptHandedOverPath;
using vls::shell::MainState;
using vls::shell::OpenPendingFile;

namespace {

// Each case starts before start-up has completed.
class HandOverTest : public ::testing::Test
{
protected:
    void SetUp() override { StartupComplete = false; }
    void TearDown() override { StartupComplete = false; }

    MainState state;
    QStringList opened;
    vls::shell::OrderFileOpener open = [this](const QString &path) { opened << path; };
};

TEST_F(HandOverTest, PathArrivingDuringStartUpWaitsAndOnlyTheLastOneIsOpened)
{
    AcceptHandedOverPath(state, QStringLiteral("/a/first.vlq"), open);
    AcceptHandedOverPath(state, QStringLiteral("/a/second.vlq"), open);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/second.vlq"));

    OpenPendingFile(state, open);
    StartupComplete = true;
    EXPECT_EQ(opened, QStringList{QStringLiteral("/a/second.vlq")});
    EXPECT_TRUE(state.PendingOpenFile.isEmpty());
}

TEST_F(HandOverTest, PathArrivingAfterStartUpIsOpenedAtOnce)
{
    StartupComplete = true;
    AcceptHandedOverPath(state, QStringLiteral("/a/now.vlq"), open);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/a/now.vlq")});
    EXPECT_TRUE(state.PendingOpenFile.isEmpty());
}

TEST_F(HandOverTest, WithoutAFileImportThePathKeepsWaiting)
{
    AcceptHandedOverPath(state, QStringLiteral("/a/kept.vlq"), {});
    OpenPendingFile(state, {});
    StartupComplete = true;
    AcceptHandedOverPath(state, QStringLiteral("/a/later.vlq"), {});
    EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/later.vlq"));
}

TEST_F(HandOverTest, PlainSecondStartChangesNothing)
{
    AcceptHandedOverPath(state, QStringLiteral("/a/x.vlq"), open);
    AcceptHandedOverPath(state, QString(), open);
    EXPECT_EQ(state.PendingOpenFile, QStringLiteral("/a/x.vlq"));
}

} // namespace
