// Code 39, Code 128 and QR codes: the symbol values and check values, the
// element tables, what a painter leaves on the canvas (a code read back from
// its bars, the crossed box of a text a code cannot carry) and the QR sizes.
#include "platform/canvas.h"
#include "print/barcodes.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <cmath>

using namespace vls;
using namespace vls::print;

namespace {

// A printer of 600 dots per inch.
SheetGeometry At600() {
  SheetGeometry g;
  g.PixelsPerCmX = g.PixelsPerCmY = 600 / 2.54;
  return g;
}

// Reads Code 39 back from the bars a painter drew: bar widths from the pens,
// space widths from the distance between neighbouring bars.
QString ReadCode39(const RecordingCanvas& canvas, const SheetGeometry& g) {
  struct Bar {
    int x, width;
  };
  std::vector<Bar> bars;
  // Vertical black lines are the bars; they are taken in drawing order, which must run from left
  // to right for the spaces to come out right.
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Line))
    if (op.pen.Color == QColor(vcl::Black) && op.points[0].x() == op.points[1].x())
      bars.push_back({op.points[0].x(), op.pen.Width});
  const double narrow = CodeModuleCm * g.PixelsPerCmX, wide = Code39WideCm * g.PixelsPerCmX;
  // Pixel rounding keeps widths from matching exactly, so an element counts as whichever nominal
  // width is nearer.
  auto isWide = [&](double w) { return std::abs(w - wide) < std::abs(w - narrow); };
  QString text;
  // A character is five bars with four spaces between them; the gap after the fifth bar only
  // separates characters and is not read.
  for (std::size_t c = 0; c + 5 <= bars.size(); c += 5) {
    int pattern = 0;
    for (std::size_t b = 0; b < 5; ++b) {
      pattern = (pattern << 1) | (isWide(bars[c + b].width) ? 1 : 0);
      if (b < 4) {
        // A line's x is the middle of its bar, so half of each neighbour's width comes off the
        // distance between the middles.
        const double space = bars[c + b + 1].x - bars[c + b].x - bars[c + b].width / 2.0 - bars[c + b + 1].width / 2.0;
        pattern = (pattern << 1) | (isWide(space) ? 1 : 0);
      }
    }
    bool found = false;
    // Code39Pattern keeps one more low bit below the nine elements, so the pattern read is shifted
    // before comparing: for '*' the bars give 148 and the table 296.
    for (QChar ch : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%*"))
      if (Code39Pattern(ch) == pattern << 1) {
        text += ch;
        found = true;
      }
    if (!found) text += u'?';
  }
  return text;
}

}  // namespace

// The check value is the start symbol plus each later symbol times its position, modulo 103. For
// "12" the symbols 104, 99 and 12 give 104 + 99 * 1 + 12 * 2 = 227, which leaves 21. An empty text
// has just the start symbol, and 104 leaves 1.
TEST(Code128, CheckValuesOfTexts) {
  const struct {
    const char* text;
    int check;
  } cases[] = {{"12", 21}, {"12345", 54}, {"", 1}, {"AB1234", 102}, {"123", 65}, {"0000123", 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Code128Check(QString::fromLatin1(c.text)).has_value());
    EXPECT_EQ(*Code128Check(QString::fromLatin1(c.text)), c.check);
  }
}

// In set B a character's value is its code less 32, so 'A' is 33; in set C one symbol carries two
// digits. 105 starts in C and 104 in B, 99 switches to C and 100 to B. "12345" thus starts in C
// with 12 and 34, then switches to B for '5', which is 21.
TEST(Code128, SymbolSequencesSwitchBetweenSetsBAndC) {
  const struct {
    const char* text;
    QList<int> symbols;  // without check and stop
  } cases[] = {
      {"12345", {105, 12, 34, 100, 21}}, {"AB1234", {104, 33, 34, 99, 12, 34}}, {"12", {104, 99, 12}}, {"", {104}},
      {"A 1", {104, 33, 0, 17}},  // a space is value 0
      {"1A23", {104, 17, 33, 99, 23}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto symbols = Code128Symbols(QString::fromLatin1(c.text));
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->mid(0, symbols->size() - 2), c.symbols);
    EXPECT_EQ(symbols->last(), 106);
  }
  EXPECT_FALSE(Code128Symbols(QStringLiteral("caf\u00e9")));
  EXPECT_FALSE(Code128Symbols(QStringLiteral("a\tb")));
}

// Every symbol spans 11 modules (the stop 13) and its bars an even number of them.
TEST(Code128, ElementTableIsConsistent) {
  for (int v = 0; v <= 106; ++v) {
    const QString p = Code128Pattern(v);
    int sum = 0, bars = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
      sum += p[i].digitValue();
      // Widths alternate starting with a bar, so even positions are bars and odd ones spaces.
      if (i % 2 == 0) bars += p[i].digitValue();
    }
    EXPECT_EQ(sum, v == 106 ? 13 : 11) << v;
    EXPECT_EQ(bars % 2, 0) << v;
  }
  QSet<QString> distinct;
  for (int v = 0; v < 106; ++v) distinct.insert(Code128Pattern(v));
  EXPECT_EQ(distinct.size(), 106);
}

TEST(Code39, PatternsAndReadBack) {
  EXPECT_EQ(Code39Pattern(u'*'), 296);
  EXPECT_EQ(Code39Pattern(u'0'), 104);
  EXPECT_EQ(Code39Pattern(u'a'), 0);
  EXPECT_EQ(Code39Pattern(u'#'), 0);
  // Every pattern has exactly three wide elements of nine.
  for (QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%*")) {
    const int p = Code39Pattern(c) >> 1;
    int wide = 0;
    for (int i = 0; i < 9; ++i) wide += (p >> i) & 1;
    EXPECT_EQ(wide, 3) << c.toLatin1();
  }
  for (const QString& text : {QStringLiteral("AG"), QStringLiteral("12-Z")}) {
    RecordingCanvas canvas;
    DrawCode39(canvas, At600(), text, 1.0, 2.0);
    // The painter adds the start and stop '*' to the bars, but the caption is the bare text.
    EXPECT_EQ(ReadCode39(canvas, At600()), u'*' + text + u'*');
    EXPECT_TRUE(canvas.texts().contains(text));
  }
}

TEST(BarCodes, TextsACodeCannotCarryGiveACrossedBox) {
  const struct {
    int kind;
    const char* utf8;
    bool compact;
  } cases[] = {
      {Code39, "ab", false}, {Code39, "A#", false}, {Code128, "caf\xc3\xa9", false}, {Code128, "caf\xc3\xa9", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    RecordingCanvas canvas;
    CodeStyle style;
    style.compact = c.compact;
    // The top comes before the left: 1.0 is y and 2.0 is x, as the box corners below confirm.
    DrawCode(canvas, At600(), QString::fromUtf8(c.utf8), 1.0, 2.0, c.kind, style);
    const auto boxes = canvas.opsOf(CanvasOp::Rectangle);
    ASSERT_EQ(boxes.size(), 1);
    const SheetGeometry g = At600();
    // Code 128's box stays 1.2 cm high in the compact layout too.
    const double height = c.kind == Code128 ? 1.2 : 1.2;
    EXPECT_EQ(boxes[0].points[0], QPoint(g.MapX(2.0), g.MapY(1.0)));
    EXPECT_EQ(boxes[0].points[1], QPoint(g.MapX(5.0), g.MapY(1.0 + height)));
    EXPECT_EQ(canvas.opsOf(CanvasOp::Line).size(), 2);
    EXPECT_TRUE(canvas.texts().isEmpty());
  }
}

TEST(BarCodes, CompactLayoutIsShorterWithABoldCaption) {
  for (bool compact : {false, true}) {
    RecordingCanvas canvas;
    CodeStyle style;
    style.compact = compact;
    const SheetGeometry g = At600();
    DrawCode128(canvas, g, QStringLiteral("12345"), 1.0, 2.0, style);
    const CanvasOp bar = canvas.opsOf(CanvasOp::Line).first();
    // Both ends are mapped before subtracting because each is cut to a whole pixel. With scale 1
    // and origin 0, 1.8 cm gives 425 and 1.0 cm gives 236, so the compact bar is 189 high, while
    // 0.8 cm mapped alone would give 188.
    EXPECT_EQ(bar.points[1].y() - bar.points[0].y(), g.MapY(1.0 + (compact ? 0.8 : 1.2)) - g.MapY(1.0));
    const CanvasOp caption = canvas.opsOf(CanvasOp::Text).first();
    EXPECT_EQ(caption.font.Size, compact ? 24 : 10);
    EXPECT_EQ(caption.font.Bold, compact);
    // The first bar's left edge is at the code's left.
    EXPECT_NEAR(bar.points[0].x() - bar.pen.Width / 2.0, g.MapX(2.0), 1.0);
  }
}

TEST(BarCodes, OtherKindsDrawNothing) {
  for (int kind : {0, -1, 4}) {
    RecordingCanvas canvas;
    DrawCode(canvas, At600(), QStringLiteral("123"), 1.0, 1.0, kind);
    EXPECT_TRUE(canvas.Ops.isEmpty()) << kind;
  }
}

TEST(QrCode, SymbolSizesAtLevelH) {
  // Version 1 has 21 modules a side and at level H holds seven bytes; the eighth needs version 2
  // with 25.
  EXPECT_EQ(EncodeQr("abcdefg")->width, 21);
  EXPECT_EQ(EncodeQr("abcdefgh")->width, 25);
  EXPECT_FALSE(EncodeQr(QByteArray()));
  EXPECT_FALSE(EncodeQr(QByteArray(3000, 'x')));
}

TEST(QrCode, ModulesKeepTheirSizeInCentimetres) {
  const struct {
    double dpi;
    int module;
  } cases[] = {{600, 8}, {300, 4}, {96, 1}};
  for (const auto& c : cases) {
    SheetGeometry g;
    g.PixelsPerCmX = g.PixelsPerCmY = c.dpi / 2.54;
    g.OriginX = 10;
    g.OriginY = 20;
    RecordingCanvas canvas;
    DrawCode(canvas, g, QStringLiteral("abcdefg"), 1.0, 2.0, CodeQR);
    const auto images = canvas.opsOf(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1) << c.dpi;
    EXPECT_EQ(images[0].points[0], QPoint(g.MapX(2.0), g.MapY(1.0)));
    // A module is a whole number of pixels: 21 modules take 168 pixels at 600 dpi and 84 at 300,
    // both about 0.71 cm, but 21 pixels at 96 dpi, about 0.56 cm.
    EXPECT_EQ(images[0].points[1] - images[0].points[0], QPoint(21 * c.module, 21 * c.module)) << c.dpi;
  }
  RecordingCanvas empty;
  // Unlike the bar codes, a text that gives no QR code leaves no crossed box.
  DrawCode(empty, At600(), QString(3000, u'x'), 1.0, 2.0, CodeQR);
  DrawCode(empty, At600(), QString(), 1.0, 2.0, CodeQR);
  EXPECT_TRUE(empty.Ops.isEmpty());
}
