/*
 * Checks a flat table of texts cut into slots of TextsPerSlot entries: setText writes by slot and
 * number, entry reads by flat index, textIn reads a given slot and text the one chosen with
 * setSlot. The tests mostly write by bare number and read back by name, so they also rely on the
 * numbers behind the names, such as 17 for ImportsError. Each test builds its own table and shares
 * no state.
 */
#include "texts/textids.h"
#include "files/import/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vls;

TEST(TextTable, StartsWithSixteenThousandEmptyEntries) {
  TextTable table;
  // ASSERT stops at the first filled entry, where EXPECT could print thousands of failures.
  for (int index = 0; index < TextTableSize; ++index) ASSERT_TRUE(table.entry(index).isEmpty()) << index;
  EXPECT_EQ(table.slot(), SlotRussian);
}

TEST(TextTable, TextOfSlotLiesAtSlotTimesSlotSizePlusNumber) {
  TextTable table;
  table.setText(3, vls::TextId::FromNumber(17), QStringLiteral("x"));
  table.setText(7, vls::TextId::FromNumber(TextsPerSlot - 1), QStringLiteral("last"));
  // With 2000 texts a slot this is entry 3 * 2000 + 17 = 6017; the last number of slot 7 is entry
  // 15999, the end of the table.
  EXPECT_EQ(table.entry(3 * TextsPerSlot + 17), QStringLiteral("x"));
  EXPECT_EQ(table.entry(TextTableSize - 1), QStringLiteral("last"));
  EXPECT_EQ(table.textIn(3, txt::ImportsError), QStringLiteral("x"));
  EXPECT_TRUE(table.textIn(2, txt::ImportsError).isEmpty());
  table.setSlot(3);
  EXPECT_EQ(table.text(txt::ImportsError), QStringLiteral("x"));
}

TEST(TextTable, NumbersOutsideTheSlotReadEmptyAndAreNotWritten) {
  TextTable table;
  table.setText(0, vls::TextId::FromNumber(0), QStringLiteral("first of slot 0"));
  table.setText(1, vls::TextId::FromNumber(0), QStringLiteral("first of slot 1"));
  // Unchecked, 0 * 2000 + 2000 would land on the first text of slot 1 and overwrite it, which the
  // read of InTotal below would show.
  table.setText(0, vls::TextId::FromNumber(2000), QStringLiteral("would be slot 1 text 0"));
  table.setText(8, vls::TextId::FromNumber(0), QStringLiteral("outside"));
  table.setText(-1, vls::TextId::FromNumber(5), QStringLiteral("outside"));
  EXPECT_EQ(table.textIn(1, txt::InTotal), QStringLiteral("first of slot 1"));
  EXPECT_TRUE(table.textIn(0, vls::TextId::FromNumber(TextsPerSlot)).isEmpty());
  EXPECT_TRUE(table.textIn(0, vls::TextId::FromNumber(-1)).isEmpty());
  EXPECT_TRUE(table.entry(-1).isEmpty());
  EXPECT_TRUE(table.entry(TextTableSize).isEmpty());
}

// A slot number from the registry or the ini file may be anything: outside 0..7
// it reads Russian and never reaches past the table.
TEST(TextTable, SlotOutsideTheTableReadsRussian) {
  TextTable table;
  // The first and last slots hold different texts under one number, so the text read tells which
  // slot answered.
  table.setText(0, vls::TextId::FromNumber(5), QStringLiteral("ru"));
  table.setText(7, vls::TextId::FromNumber(5), QStringLiteral("uk"));
  const struct {
    int slot;
    int expected;
  } cases[] = {{0, 0}, {7, 7}, {8, 0}, {-1, 0}, {100, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
  for (const auto& c : cases) {
    table.setSlot(c.slot);
    EXPECT_EQ(table.slot(), c.expected) << c.slot;
    // textIn gets the raw slot, not the corrected table.slot(), so it must fall back to Russian by
    // itself.
    EXPECT_EQ(table.textIn(c.slot, txt::Cuts), c.expected == 7 ? QStringLiteral("uk") : QStringLiteral("ru")) << c.slot;
  }
}

TEST(TextTable, CopiesAreIndependent) {
  TextTable table;
  table.setText(1, vls::TextId::FromNumber(1), QStringLiteral("a"));
  table.setSlot(4);
  TextTable copy = table;
  copy.setText(1, vls::TextId::FromNumber(1), QStringLiteral("b"));
  EXPECT_EQ(table.textIn(1, txt::Angles), QStringLiteral("a"));
  EXPECT_EQ(copy.slot(), 4);
  // Cleared after the copy was changed, so independence is checked both ways: the write leaves the
  // original alone and the clear leaves the copy.
  table.clear();
  EXPECT_TRUE(table.textIn(1, txt::Angles).isEmpty());
  EXPECT_EQ(copy.textIn(1, txt::Angles), QStringLiteral("b"));
}
