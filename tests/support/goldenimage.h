#pragma once
// A painted picture compared with its golden file in the test data: fonts
// and antialiasing differ a little between machines, so the picture passes
// while its mean grey difference and its share of pixels far off stay under
// the limits. With VLS_WRITE_GOLDEN set the picture becomes the golden file.

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vls::test {

struct GoldenLimits {
  double meanDifference;  // of the grey levels, 0..255
  double farShare;        // of the pixels more than 96 grey levels off
};

// `grey` against VLS_TEST_DATA/`file`, both in 8-bit grey.
inline void ExpectLikeGolden(const QImage& grey, const QString& file, GoldenLimits limits, const std::string& what) {
  const QString path = QDir(qEnvironmentVariable("VLS_TEST_DATA")).filePath(file);
  if (qEnvironmentVariableIsSet("VLS_WRITE_GOLDEN")) {
    ASSERT_TRUE(grey.save(path)) << path.toStdString();
    return;
  }
  QImage golden(path);
  ASSERT_FALSE(golden.isNull()) << path.toStdString();
  golden = golden.convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(golden.size(), grey.size()) << what;
  double sum = 0;
  int far = 0;
  for (int row = 0; row < grey.height(); ++row) {
    const uchar* a = grey.constScanLine(row);
    const uchar* b = golden.constScanLine(row);
    for (int col = 0; col < grey.width(); ++col) {
      const int diff = std::abs(int(a[col]) - int(b[col]));
      sum += diff;
      far += diff > 96;
    }
  }
  const double pixels = double(grey.width()) * grey.height();
  EXPECT_LT(sum / pixels, limits.meanDifference) << what;
  EXPECT_LT(far / pixels, limits.farShare) << what;
}

}  // namespace vls::test
