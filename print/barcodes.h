#pragma once
// The codes a sheet can carry: Code 39, Code 128 (set B with runs of digits
// in set C) and QR (libqrencode, level H, 8-bit, automatic version), painted
// at a sheet position in centimetres through the sheet geometry. A text a bar
// code cannot carry is shown as a crossed box, never as a partial code; a QR
// text the library refuses leaves the place empty.

#include "print/sheetgeometry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vls {
class Canvas;
}

namespace vls::print {

// Code kinds as the print parameters store them.
enum CodeKind : int { CodeNone = 0, Code39 = 1, Code128 = 2, CodeQR = 3 };

// Narrow element of Code 39 and module of Code 128: 1/28 cm (8 pixels at 600 dpi).
inline constexpr double CodeModuleCm = 0.1 * 0.35714285714285715;
// Wide element of Code 39.
inline constexpr double Code39WideCm = 0.1;
// A QR module, the same size on every device.
inline constexpr double QrModuleCm = CodeModuleCm;

struct CodeStyle {
  bool compact = false;  // bars 0.8 cm high, caption 24 points bold
};

// The Code 39 element pattern of a character: nine bits from the highest down
// (1 = wide), then a 0 for the intercharacter gap; 0 for a character Code 39
// does not have (lower-case letters included).
int Code39Pattern(QChar c);

// Code 128: the module widths of symbol `value` (0 to 106, bar first).
QString Code128Pattern(int value);
// The value of a character in set B (codes 32 to 126); nothing otherwise.
std::optional<int> Code128Value(QChar c);
// The symbol values of a text: start, data and switches, check, stop;
// nothing when a character is outside set B.
std::optional<QList<int>> Code128Symbols(const QString& text);
// The check value of the text's symbols (the next-to-last symbol).
std::optional<int> Code128Check(const QString& text);

// A QR symbol: width x width modules, row by row, true = dark.
struct QrSymbol {
  int width = 0;
  std::vector<bool> dark;
  bool at(int row, int column) const { return dark[std::size_t(row) * std::size_t(width) + std::size_t(column)]; }
};
// Encodes the bytes at level H in 8-bit mode, case-sensitive, the smallest
// version that holds them; nothing for an empty or too long text.
std::optional<QrSymbol> EncodeQr(const QByteArray& bytes);

// Paints one code of `kind` with its upper left corner at (left, top) cm;
// any other kind paints nothing.
void DrawCode(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left, int kind,
              const CodeStyle& style = {});
void DrawCode39(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left,
                const CodeStyle& style = {});
void DrawCode128(Canvas& canvas, const SheetGeometry& g, const QString& text, double top, double left,
                 const CodeStyle& style = {});
// The QR symbol turned a quarter counter-clockwise, each module a square of
// QrModuleCm (at least one pixel), no quiet zone.
void DrawQRCode(Canvas& canvas, const SheetGeometry& g, const QByteArray& bytes, double top, double left);

// Pixels of one QR module on the geometry's device.
int QrModulePixels(const SheetGeometry& g);

}  // namespace vls::print
