/*
 * Checks the picture helpers on small inputs: the digest of the bytes, size and name rules, number
 * parsing, brightness and dark-pixel bounds, and decoding. Most tests are tables of input and
 * expected result, with cases on or next to a limit. Images are built in memory, so no picture
 * files are needed.
 */
#include "images/picturedigest.h"
#include "images/pictureimage.h"
#include "tests/support/imagebytes.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

namespace vls::images {
namespace {

TEST(PictureDigest, IsUpperCaseSha1OfTheBytes) {
  EXPECT_EQ(PictureDigest("abc"), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
  EXPECT_EQ(PictureDigest({}), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
}

// The budget counts pixels, and both sides are divided by k = sqrt(width · height / budget). For
// 1000 x 1000 at 500,000 pixels k is about 1.414, giving 707. A picture within the budget is never
// enlarged.
TEST(PictureRules, ReducedSizeKeepsBudget) {
  const struct {
    QSize in;
    qint64 budget;
    QSize out;
  } cases[] = {
      {{499, 1000}, ImportPixelBudget, {499, 1000}},
      {{1000, 500}, ImportPixelBudget, {1000, 500}},  // at the budget: k = 1
      {{1000, 1000}, ImportPixelBudget, {707, 707}},
      {{1000, 1000}, ApplyDrawPixelBudget, {500, 500}},
      {{499, 500}, ApplyDrawPixelBudget, {499, 500}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReducedSize(c.in, c.budget), c.out) << c.in.width() << "x" << c.in.height();
}

// The picture is scaled to fit 240 x 80 with its proportions kept: 300 x 100 fills the box, while
// 50 x 100 is limited by height to 40 x 80. It always starts 5 pixels in from the given corner and
// is not centred.
TEST(PictureRules, PreviewBoxes) {
  const struct {
    int w, h;
    QSize drawn;
  } cases[] = {{300, 100, {240, 80}}, {400, 100, {240, 61}}, {50, 100, {40, 80}}, {100, 100, {80, 80}}};
  for (const auto& c : cases) {
    const QRect r = PreviewRect(10, 200, c.w, c.h);
    EXPECT_EQ(r.size(), c.drawn) << c.w << "x" << c.h;
    EXPECT_EQ(r.topLeft(), QPoint(15, 205));
  }
}

TEST(PictureRules, Names) {
  EXPECT_EQ(ApplyArticleName(QStringLiteral("/tmp/a.png")), QStringLiteral("a"));
  // A name without a dot stays whole; cutting a fixed four characters would leave nothing of it.
  EXPECT_EQ(ApplyArticleName(QStringLiteral("/tmp/abcd")), QStringLiteral("abcd"));
  EXPECT_EQ(ApplyArticleName(QStringLiteral("/tmp/photo.jpeg")), QStringLiteral("photo"));
  // 56 + 4 = 60 characters is over the limit of 50, so the first 10 go and the extension at the
  // end survives. Exactly 50 characters are kept as they are.
  const QString sixty = QString(56, u'x') + QStringLiteral(".jpg");
  EXPECT_EQ(ImportedPictureName(QStringLiteral("/d/") + sixty), sixty.mid(10));
  const QString fifty = QString(46, u'y') + QStringLiteral(".jpg");
  EXPECT_EQ(ImportedPictureName(QStringLiteral("/d/") + fifty), fifty);
}

// Comma and point both serve as the decimal sign, parsing stops at the first character that does
// not fit, and text without a leading number gives 0.
TEST(PictureRules, LeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"3abc", 3}, {"", 0}, {"abc", 0}, {"-1,25x", -1.25}, {" 7 ", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(PixelRules, Brightness) {
  EXPECT_EQ(PixelBrightness(qRgb(255, 255, 247)), 251);
  // A plain mean would be 170, so the channels do not weigh the same.
  EXPECT_EQ(PixelBrightness(qRgb(0, 255, 255)), 159);
  QImage black(10, 10, QImage::Format_RGB32);
  black.fill(Qt::black);
  EXPECT_EQ(CountDarkPixels(black, 200), 100);
  black.fill(Qt::white);
  EXPECT_EQ(CountDarkPixels(black, 200), 0);
  EXPECT_EQ(CountDarkPixels(QImage(), 200), 0);
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(qRgb(0, 255, 255));
  EXPECT_EQ(CountDarkPixels(one, 200), 1);
}

TEST(PixelRules, PictureBounds) {
  QImage white(100, 50, QImage::Format_RGB32);
  white.fill(Qt::white);
  FramePoints p{};
  FindPictureBounds(white, true, 0, 0, p);
  // Coordinates are relative to the picture's middle with y upwards, so a 100 x 50 picture spans
  // ±50 and ±25. With no dark pixel found, points 0 to 3 stay on its edges.
  EXPECT_EQ(QPointF(p[0].sx, p[0].sy), QPointF(50, 25));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(QPointF(p[i].sx, p[i].sy), QPointF(-50, 25)) << i;
  EXPECT_EQ(QPointF(p[6].sx, p[6].sy), QPointF(-50, 25));
  EXPECT_EQ(QPointF(p[8].sx, p[8].sy), QPointF(50, -25));

  QImage dot = white;
  dot.setPixel(10, 20, qRgb(0, 0, 0));
  FindPictureBounds(dot, true, 0, 0, p);
  // A single dark pixel is the extreme in all four directions: 10 - 50 = -40 and 25 - 20 = 5.
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(QPointF(p[i].sx, p[i].sy), QPointF(-40, 5)) << i;

  // Not centred: relative to the given centre; the corners stay.
  FindPictureBounds(dot, false, 50, 50, p);
  EXPECT_EQ(QPointF(p[0].sx, p[0].sy), QPointF(-40, 30));
  EXPECT_EQ(QPointF(p[6].sx, p[6].sy), QPointF(-50, 25));

  FramePoints untouched{};
  FindPictureBounds(QImage(), true, 0, 0, untouched);
  EXPECT_EQ(untouched[0].sx, 0);
}

TEST(PictureDecoding, RefusesWhatIsNoPictureOrTooLarge) {
  EXPECT_TRUE(DecodePicture("not a picture").isNull());
  EXPECT_TRUE(DecodePicture({}).isNull());
  // A PNG whose header claims 60,000 x 60,000 pixels is refused from its header.
  QByteArray png = vls::test::SolidImageBytes(2, 2, Qt::red);
  ASSERT_FALSE(png.isEmpty());
  // PNG stores its numbers with the highest byte first. Width is at offset 16 and height at 20,
  // after the 8-byte signature and the chunk's length and type.
  auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xff);
  };
  put32(16, 60000);
  put32(20, 60000);
  // The header's checksum covers its type and data, bytes 12 to 28, and is stored at 29. Without a
  // new one the picture could be refused as corrupt, and the size limit would go untested.
  quint32 crc = 0xffffffffu;
  for (int i = 12; i < 29; ++i) {
    crc ^= quint8(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put32(29, crc ^ 0xffffffffu);
  EXPECT_TRUE(DecodePicture(png).isNull());
  // Transparent parts become white, the rest is kept.
  QImage clear(4, 4, QImage::Format_ARGB32);
  // Qt::transparent is black with zero alpha, so merely dropping the alpha would turn these pixels
  // black.
  clear.fill(Qt::transparent);
  const QImage decoded = DecodePicture(vls::test::ImageBytes(clear));
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.pixel(1, 1), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace vls::images
