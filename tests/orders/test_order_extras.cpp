// The mounting plan's stored settings and the seam side typed by name.

#include "orders/orderextras.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace vls::orders;

TEST(MountPlanSettings, DefaultsAndStoredValues) {
  const MountPlanSettings none = ReadMountPlanSettings([](const QString&) { return std::optional<QString>(); });
  EXPECT_EQ(none.colours, (std::array<int, 6>{15466475, 13500365, 6946665, 392965, 6908415, 329215}));
  EXPECT_EQ(none.thresholds, (std::array<int, 6>{21, 26, 31, 36, 21, 21}));
  // A fraction is cut off rather than rounded, so "28.9" must read back as 28.
  const QMap<QString, QString> stored{{"par21", "28.9"}, {"color21", "6946665.7"}, {"color51", "abc"}, {"par41", "x"}};
  // An empty optional means the key isn't stored, which keeps the default; stored text that fails
  // to parse is a separate case.
  const MountPlanSettings s = ReadMountPlanSettings([&](const QString& key) -> std::optional<QString> {
    if (!stored.contains(key)) return std::nullopt;
    return stored.value(key);
  });
  // The digit in a threshold key is one more than its index: par21 lands at 1, par41 at 3.
  EXPECT_EQ(s.thresholds[1], 28);
  EXPECT_EQ(s.colours[2], 6946665);
  EXPECT_EQ(s.colours[5], 329215);  // not a number: the default stays
  EXPECT_EQ(s.thresholds[3], 0);    // no digits: 0
}

TEST(SeamName, SidesThenDiagonalsEitherOrder) {
  const QStringList abcd{"A", "B", "C", "D"};
  struct Case {
    const char* typed;
    QList<int> positions;
  };
  // With four corners, positions 0 to 3 are the sides AB, BC, CD, DA; the pairs AC, AD, BD follow
  // as 4 to 6. AD is therefore both side 3 and pair 5. One corner alone, or an unknown one, gives
  // an empty list.
  const Case cases[] = {{"AB", {0}},    {"BA", {0}},    {"CD", {2}}, {"AC", {4}}, {"BD", {6}},
                        {"AD", {3, 5}}, {"DA", {3, 5}}, {"A", {}},   {"AE", {}}};
  for (const Case& c : cases) EXPECT_EQ(SeamPositionsNamed(abcd, c.typed), c.positions) << c.typed;
  EXPECT_EQ(SeamPositionsNamed({"A1", "B1", "C1"}, "C1A1"), QList<int>({2, 3}));  // closing side, then as a pair
}
