#pragma once
// Two lists of points compared point by point within `tolerance`, each
// mismatch named by the case and the point's place in the list.

#include <QPointF>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vls::test {

// `what` names one point in a failure ("light 2", "point 0").
inline void ExpectPointsNear(const std::vector<QPointF>& got, const std::vector<QPointF>& expected, double tolerance,
                             const char* name, const char* what = "point") {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), expected[i].x(), tolerance) << name << " " << what << " " << i;
    EXPECT_NEAR(got[i].y(), expected[i].y(), tolerance) << name << " " << what << " " << i;
  }
}

}  // namespace vls::test
