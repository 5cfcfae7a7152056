/*
 * Checks the price-list rules as plain functions over small input tables: what a markup applies
 * to, which works are built in, and how typed fields become stored values.
 */
#include "catalog/pricelist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fraction is cut toward zero, so 5.99 gives 5 and -0.5 gives 0. Results outside 0 to 5, and
// NAN, give -1.
TEST(PriceListRules, WhatAMarkupAppliesTo) {
  const struct {
    double sprice4;
    int index;
  } cases[] = {{0, 0}, {2.9, 2}, {5, 5}, {5.99, 5}, {-0.5, 0}, {6, -1}, {7, -1}, {-1, -1}, {NAN, -1}};
  for (const auto& c : cases) EXPECT_EQ(catalog::AppliesToIndex(c.sprice4), c.index) << c.sprice4;
}

TEST(PriceListRules, BuiltInWorks) {
  const struct {
    // A code that does not begin with a number counts as built in, like one up to 5; leading
    // blanks are skipped.
    const char* numord;
    bool builtIn;
  } works[] = {{"5", true}, {"1", true}, {"6", false}, {"12", false}, {"x7", true}, {"", true}, {" 6", false}};
  for (const auto& w : works) EXPECT_EQ(catalog::IsBuiltInExtraWork(w.numord), w.builtIn) << w.numord;

  const struct {
    double code;
    bool builtIn;
  } mounts[] = {{14, true}, {14.5, true}, {14.51, false}, {15, false}, {1, true}};
  for (const auto& m : mounts) EXPECT_EQ(catalog::IsBuiltInMountingWork(m.code), m.builtIn) << m.code;
}

TEST(PriceListRules, TypedFields) {
  // An empty price is null, while unreadable text is 0.
  EXPECT_TRUE(catalog::TypedPrice("").isNull());
  EXPECT_DOUBLE_EQ(catalog::TypedPrice("12,5").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(catalog::TypedPrice("abc").toDouble(), 0);
  EXPECT_DOUBLE_EQ(catalog::TypedNumber("3.5 m"), 3.5);
  EXPECT_DOUBLE_EQ(catalog::TypedNumber(""), 0);
  EXPECT_TRUE(catalog::TypedText("").isNull());
  EXPECT_EQ(catalog::TypedText(" м2").toString(), " м2");
  EXPECT_EQ(catalog::LiveStatusOf(catalog::kMaterial), catalog::kLiveArticle);
  EXPECT_EQ(catalog::LiveStatusOf(catalog::kRate), catalog::kLive);
}

}  // namespace
