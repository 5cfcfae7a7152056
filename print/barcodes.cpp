/*
 * Turns text into Code 39, Code 128 or QR patterns and paints them on a canvas at centimetre
 * positions. The bar code painters first check the whole text, then walk the element widths with a
 * running position that holds the centre of the current element, drawing each bar as one vertical
 * pen stroke. White lines then trim the stroke ends and a caption goes below, so bars, trim and
 * caption must stay in that order. QR symbols are built as an image instead and drawn in one go.
 */
#include "print/barcodes.h"

#include "platform/canvas.h"

#include <qrencode.h>

#include <QImage>

#include <array>
#include <cmath>
#include <memory>

namespace vls::print {

namespace {

// Elements alternate bar and space, so the even positions 0 to 8 are the five bars and the odd
// ones the four spaces.
struct Code39Entry {
  char c;
  const char* elements;  // nine elements, bar first, 1 = wide
};

// Each entry has exactly three wide elements, so no pattern is ever 0 and Code39Pattern can use 0
// for "not found". The '*' entry frames the symbol as its start and stop character.
constexpr Code39Entry Code39Table[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

// The index is the symbol value, so the order must not change. Values 0 to 105 have six widths
// that add up to 11 modules, starting with a bar and ending with a space; the stop symbol has a
// seventh width, its closing bar.
constexpr std::array<const char*, 107> Code128Table = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211",  "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113",  "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113",  "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",  "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112",  "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112",  "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// The switch values depend on the set in force: 99 means "go to set C" only while in set B, and in
// set C it is the digit pair 99. Code128Symbols therefore has to track the current set.
constexpr int StartB = 104, StartC = 105, SwitchC = 99, SwitchB = 100, Stop = 106;

// ASCII digits only, unlike QChar::isDigit, because the pair arithmetic below subtracts u'0'.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sets every pen property it relies on, since TrimEnds leaves the pen white and wide.
void BlackPen(Canvas& canvas, int width) {
  canvas.Pen.Color = QColor(vcl::Black);
  canvas.Pen.Style = PenStyle::Solid;
  canvas.Pen.Mode = PenMode::Copy;
  canvas.Pen.Width = width;
}

void Line(Canvas& canvas, const SheetGeometry& g, double x1, double y1, double x2, double y2) {
  canvas.MoveTo(g.MapX(x1), g.MapY(y1));
  canvas.LineTo(g.MapX(x2), g.MapY(y2));
}

// The place of a code that cannot be drawn: a 3 cm box with both diagonals.
void CrossedBox(Canvas& canvas, const SheetGeometry& g, double top, double left, double height) {
  // The brush is cleared so that the box stays an outline and what lies under it is not painted
  // over; the caller's brush style is put back before the diagonals.
  BlackPen(canvas, int(std::trunc(CodeModuleCm * g.PixelsPerCmY)));
  const BrushStyle brush = canvas.Brush.Style;
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.Rectangle(g.MapX(left), g.MapY(top), g.MapX(left + 3.0), g.MapY(top + height));
  canvas.Brush.Style = brush;
  Line(canvas, g, left, top, left + 3.0, top + height);
  Line(canvas, g, left + 3.0, top, left, top + height);
}

// White lines along the top and bottom edge cut the bars' pen ends square.
void TrimEnds(Canvas& canvas, const SheetGeometry& g, double top, double left, double right, double height, int width) {
  // Must run after the bars, as it paints over their ends. The pen stays white afterwards.
  canvas.Pen.Color = QColor(vcl::White);
  canvas.Pen.Width = width;
  Line(canvas, g, left, top + height, right, top + height);
  Line(canvas, g, left, top, right, top);
}

void Caption(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left, double right,
             double height, const CodeStyle& style) {
  // The whole font is saved and put back, so the size and weight chosen here do not leak into the
  // text the sheet draws next.
  const CanvasFont saved = canvas.Font;
  canvas.Font.Color = QColor(vcl::Black);
  canvas.Font.Size = style.compact ? 24 : 10;
  canvas.Font.PixelHeight = 0;
  canvas.Font.Bold = style.compact;
  const BrushStyle brush = canvas.Brush.Style;
  canvas.Brush.Style = BrushStyle::Clear;
  // Measured only after the font is set; an earlier measure would centre the text by the wrong
  // width.
  const int x = g.MapX((left + right) / 2) - canvas.TextWidth(text) / 2;
  canvas.TextOut(x, g.MapY(top + height + 0.1), text);
  canvas.Brush.Style = brush;
  canvas.Font = saved;
}

double BarHeight(const CodeStyle& style) { return style.compact ? 0.8 : 1.2; }

}  // namespace

// For '0' the elements "000110100" read as binary 52, and the added gap bit makes 104. Bit 9 is
// the first bar and bit 0 the gap, the order in which DrawCode39 reads them.
int Code39Pattern(QChar c) {
  for (const Code39Entry& e : Code39Table) {
    if (c != QLatin1Char(e.c)) continue;
    int bits = 0;
    for (int i = 0; i < 9; ++i) bits = (bits << 1) | (e.elements[i] == '1' ? 1 : 0);
    return bits << 1;
  }
  return 0;
}

// A value outside the table gives an empty string rather than reading past its end.
QString Code128Pattern(int value) {
  if (value < 0 || value >= int(Code128Table.size())) return {};
  return QString::fromLatin1(Code128Table[std::size_t(value)]);
}

// Set B is ASCII moved down by 32: 'A' (65) has the value 33 and a space 0.
std::optional<int> Code128Value(QChar c) {
  if (c.unicode() < 32 || c.unicode() > 126) return std::nullopt;
  return int(c.unicode()) - 32;
}

// "AB12" gives 104, 33, 34, 99, 12, then the check 35 and the stop 106. "123" starts in set C and
// drops to set B for the odd last digit: 105, 12, 100, 19, check 65, stop 106.
std::optional<QList<int>> Code128Symbols(const QString& text) {
  // Checked in full before encoding, so each dereference of Code128Value below has a value.
  for (QChar c : text)
    if (!Code128Value(c)) return std::nullopt;
  QList<int> symbols;
  const qsizetype n = text.size();
  // The length test comes first and keeps text[0] and text[1] within the text. A text of just two
  // digits starts in set B and switches: 104, 99, then the pair.
  bool setC = n > 2 && IsDigit(text[0]) && IsDigit(text[1]);
  symbols << (setC ? StartC : StartB);
  auto pair = [&](qsizetype i) { return (text[i].unicode() - u'0') * 10 + (text[i + 1].unicode() - u'0'); };
  for (qsizetype i = 0; i < n;) {
    const bool last = i == n - 1;
    const bool twoDigits = !last && IsDigit(text[i]) && IsDigit(text[i + 1]);
    if (!setC) {
      if (twoDigits) {
        symbols << SwitchC << pair(i);
        setC = true;
        i += 2;
      } else {
        symbols << *Code128Value(text[i]);
        ++i;
      }
    } else if (twoDigits) {
      symbols << pair(i);
      i += 2;
    } else {
      // One character is left that forms no digit pair, so the set changes back to B before it; a
      // later pair switches to C again.
      symbols << SwitchB << *Code128Value(text[i]);
      setC = false;
      ++i;
    }
  }
  // The start symbol counts once and every later symbol by its position, switches included. For
  // "AB12": 104 + 33 + 34*2 + 99*3 + 12*4 = 550, and 550 mod 103 is 35.
  int sum = symbols[0];
  for (qsizetype k = 1; k < symbols.size(); ++k) sum += symbols[k] * int(k);
  symbols << sum % 103 << Stop;
  return symbols;
}

std::optional<int> Code128Check(const QString& text) {
  const auto symbols = Code128Symbols(text);
  if (!symbols) return std::nullopt;
  // The list holds at least start, check and stop, even for an empty text, so this index is valid.
  return symbols->at(symbols->size() - 2);
}

std::optional<QrSymbol> EncodeQr(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  // The library allocates the symbol, and the deleter releases it on every return path. Version 0
  // lets the library choose the size; the last argument keeps upper and lower case apart.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_H, QR_MODE_8, 1), &QRcode_free);
  if (!code || code->width <= 0) return std::nullopt;
  QrSymbol symbol;
  symbol.width = code->width;
  symbol.dark.resize(std::size_t(code->width) * std::size_t(code->width));
  // Only the lowest bit of a libqrencode module byte is its colour; the others describe the
  // module's role.
  for (std::size_t i = 0; i < symbol.dark.size(); ++i) symbol.dark[i] = (code->data[i] & 1) != 0;
  return symbol;
}

void DrawCode39(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left,
                const CodeStyle& style) {
  const double n = CodeModuleCm, w = Code39WideCm, h = BarHeight(style);
  // Nothing is drawn until every character is known, so a bad character late in the text cannot
  // leave half a code under the box.
  for (QChar c : text)
    if (Code39Pattern(c) == 0) {
      CrossedBox(canvas, g, top, left, h);
      return;
    }
  // Pens that would truncate to nothing become 2 and 1 pixels, which keeps wide and narrow bars
  // distinct on a coarse device.
  const int widePen = int(std::trunc(w * g.PixelsPerCmX)) == 0 ? 2 : int(std::trunc(w * g.PixelsPerCmY));
  const int narrowPen = int(std::trunc(n * g.PixelsPerCmX)) == 0 ? 1 : int(std::trunc(n * g.PixelsPerCmY));
  const QString symbol = QLatin1Char('*') + text + QLatin1Char('*');
  double p = left;
  for (QChar c : symbol) {
    const int pattern = Code39Pattern(c);
    // The gap that ends each character is narrow, so restarting from a narrow element continues
    // the spacing without a jump.
    double previous = n;
    for (int e = 0; e < 10; ++e) {
      const bool wide = (pattern >> (9 - e)) & 1;
      const double width = wide ? w : n;
      // From centre to centre: half of the element before plus half of this one, since a pen
      // stroke is centred on its line.
      p += previous / 2 + width / 2;
      previous = width;
      if (e % 2 == 0 && e < 9) {
        BlackPen(canvas, wide ? widePen : narrowPen);
        Line(canvas, g, p, top, p, top + h);
      }
    }
  }
  TrimEnds(canvas, g, top, left, p, h, int(std::trunc((w + 0.02) * g.PixelsPerCmY)));
  Caption(canvas, g, text, top, left, p, h, style);
}

void DrawCode128(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left,
                 const CodeStyle& style) {
  const double x = CodeModuleCm, h = BarHeight(style);
  const auto symbols = Code128Symbols(text);
  if (!symbols) {
    CrossedBox(canvas, g, top, left, 1.2);
    return;
  }
  QString modules;
  // Each symbol before the stop adds six widths, so even indexes in the joined string are bars
  // throughout.
  for (int v : *symbols) modules += Code128Pattern(v);
  double p = left;
  // Starting from 0 puts the left edge of the first bar exactly at `left`: the first width of a
  // start symbol is 2, so its centre lies one module in.
  int previous = 0;
  for (qsizetype i = 0; i < modules.size(); ++i) {
    const int d = modules[i].unicode() - u'0';
    p += (previous + d) / 2.0 * x;
    previous = d;
    if (i % 2 == 0) {
      const int pen = int(std::trunc(d * x * g.PixelsPerCmX));
      // A bar narrower than a pixel gets a pen of its module count instead, so the widths still
      // differ.
      BlackPen(canvas, pen == 0 ? d : pen);
      Line(canvas, g, p, top, p, top + h);
    }
  }
  TrimEnds(canvas, g, top, left, p, h, int(std::trunc(0.2 * g.PixelsPerCmY)));
  Caption(canvas, g, text, top, left, p, h, style);
}

int QrModulePixels(const SheetGeometry& g) {
  // Truncated to whole pixels so that all modules are equally large. At 600 dpi and scale 1 a
  // module of 8.4 pixels becomes 8.
  return std::max(1, int(std::trunc(QrModuleCm * g.Scale * g.PixelsPerCmX)));
}

void DrawQRCode(Canvas& canvas, const SheetGeometry& g, const QByteArray& bytes, double top, double left) {
  const auto symbol = EncodeQr(bytes);
  if (!symbol) return;
  const int m = QrModulePixels(g);
  const int size = symbol->width * m;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int r = 0; r < symbol->width; ++r)
    for (int c = 0; c < symbol->width; ++c) {
      // Light modules keep the white fill.
      if (!symbol->at(r, c)) continue;
      // Turned a quarter counter-clockwise: readers decode any orientation.
      const int column = r, row = symbol->width - 1 - c;
      // One module becomes a square of m by m pixels. In a symbol 21 wide, the module at row 0,
      // column 20 lands in the image's upper left corner.
      for (int dy = 0; dy < m; ++dy)
        for (int dx = 0; dx < m; ++dx) image.setPixel(column * m + dx, row * m + dy, 0xff000000);
    }
  const CopyMode mode = canvas.ImageMode;
  canvas.ImageMode = CopyMode::SrcCopy;
  canvas.Draw(g.MapX(left), g.MapY(top), image);
  canvas.ImageMode = mode;
}

// A QR code receives the text as UTF-8, so it can carry letters that make the bar codes draw a
// crossed box; it has no caption and ignores `style`.
void DrawCode(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left, int kind,
              const CodeStyle& style) {
  switch (kind) {
    case Code39:
      DrawCode39(canvas, g, text, top, left, style);
      break;
    case Code128:
      DrawCode128(canvas, g, text, top, left, style);
      break;
    case CodeQR:
      DrawQRCode(canvas, g, text.toUtf8(), top, left);
      break;
    default:
      break;
  }
}

}  // namespace vls::print
