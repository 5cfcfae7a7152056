#pragma once
// What the tests of both measurement-text readers share: the outline and
// seam a reader takes from the header of a text, case by case.

#include "files/import/measurevalues.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace filestest {

// A text's header lines and what its reader makes of them: the drawing
// text of the outline, and the seam's side and mode.
struct OutlineCase {
  const char* name;
  QStringList lines;
  bool numbers;  // the points are named by numbers
  const char* formText;
  const char* side;
  int mode;
};

// Each case's lines read by `read` (lines, numbers) give its outline and seam.
template <std::size_t N>
void ExpectOutlines(const std::function<vls::files::import::MeasureTextValues(const QStringList&, bool)>& read,
                    const OutlineCase (&cases)[N]) {
  for (const OutlineCase& c : cases) {
    const vls::files::import::MeasureTextValues v = read(c.lines, c.numbers);
    EXPECT_EQ(v.formText, QString::fromUtf8(c.formText)) << c.name;
    EXPECT_EQ(v.seam.side, QString::fromUtf8(c.side)) << c.name;
    EXPECT_EQ(v.seam.mode, c.mode) << c.name;
  }
}

}  // namespace filestest
