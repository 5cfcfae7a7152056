/*
 * Turns contours, given as parallel rows of x and y with one row per contour, into the bytes of
 * cutting programs, DXF drawings and SVG sheets, and writes such bytes to disk. The DXF and SVG
 * exporters that take rows shift their own copies so that no coordinate is negative, while the
 * cutting program and the panel sheets use coordinates as they come. The SVG sheets first collect
 * polygons and texts in a body while a bounding box grows alongside, since the head written before
 * the body needs the finished page size. The picture drawing has a head of its own with a fixed
 * margin. SVG and cutting programs leave as UTF-8, DXF in code page 1251.
 */
#include "files/contourexport.h"

#include "platform/codepage.h"
#include "platform/numtext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vls::files {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Num(double v) { return vls::FloatToSqlText(v); }
// Lengths written as labels: two decimals, ties to even.
QString Length(double v) { return vls::FloatToSqlText(vls::RoundHalfEven(v, 2)); }

// Page sizes and boxes: a thousandth of a unit is finer than any reader draws.
double RoundedUnit(double v) { return vls::RoundHalfEven(v, 3); }

// Also used inside attributes, such as a picture's id: toHtmlEscaped replaces the double quote as
// well as <, > and &, so a name cannot end the attribute early.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The last line gets its CR LF too. UTF-8 is the encoding that the XML declaration of the sheets
// names.
QByteArray JoinLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text.toUtf8();
}

// Largest x and y over all points, each at least 0.
std::pair<double, double> Extent(const CoordRows& x, const CoordRows& y) {
  // Run after MoveToNonNegative, this gives the far edges measured from 0, not the span: a contour
  // from 20 to 320 gives 320, and the empty strip before it stays on the sheet.
  double w = 0, h = 0;
  for (const auto& row : x)
    for (double v : row) w = std::max(w, v);
  for (const auto& row : y)
    for (double v : row) h = std::max(h, v);
  return {w, h};
}

// The loops here are driven by the x rows, so a y row that is missing or shorter reads as 0
// instead of past its end, and surplus y values are never looked at.
double At(const CoordRows& rows, size_t c, size_t i) {
  return c < rows.size() && i < rows[c].size() ? rows[c][i] : 0.0;
}

// Coordinates and points are both parted by commas, which SVG allows: a side from (0, 0) to (300,
// 0) is "0,0,300,0". A polygon closes itself, and an empty list gives an empty points attribute.
QString PolygonLine(const QList<std::pair<double, double>>& points) {
  QString s = QStringLiteral("<polygon class=\"fil0 str0\" points=\"");
  for (qsizetype i = 0; i < points.size(); ++i) {
    if (i > 0) s += QLatin1Char(',');
    s += Num(points[i].first) + QLatin1Char(',') + Num(points[i].second);
  }
  return s + QStringLiteral("\"/>");
}

// The position is the left end of the base line, which SheetBounds::text assumes too. Only the
// text is escaped, so cls has to be a plain list of class names.
QString TextLine(double x, double y, const QString& cls, const QString& text) {
  return QStringLiteral("<text x=\"") + Num(x) + QStringLiteral("\" y=\"") + Num(y) + QStringLiteral("\"  class=\"") +
         cls + QStringLiteral("\">") + Escaped(text) + QStringLiteral("</text>");
}

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
// Opens the style sheet and its CDATA section. The style lines must follow directly and DefsEnd
// must come after them, or the XML is not well formed.
const QString kDefsStart[] = {QStringLiteral(" <defs>"), QStringLiteral("  <style type=\"text/css\">"),
                              QStringLiteral("   <![CDATA[") + QString(16, QLatin1Char(' '))};
// Without this the polygons would be filled black, SVG's default, and would hide what lies beneath
// them.
const QString kFil0 = QStringLiteral(".fil0 {fill:none}") + QString(25, QLatin1Char(' '));
const QString kFil1 = QStringLiteral(".fil1 {fill:#2B2A29}") + QString(25, QLatin1Char(' '));
// The width is in sheet units: 1 mm on a sheet of one unit per centimetre, 0.1 mm at ten units per
// centimetre.
const QString kStr0 = QStringLiteral(".str0 {stroke:#1F1A17;stroke-width:0.1}");

// Gives class fntN. The size is in sheet units and must equal the one passed to SheetBounds::text
// for texts of that class, or the page is measured for letters of another size.
QString Font(int n, int size) {
  return QStringLiteral(".fnt%1 {font-weight:normal;font-size:%2;font-family:'Arial'}").arg(n).arg(size);
}

void DefsEnd(QStringList& lines) {
  lines << QStringLiteral("   ]]>") << QStringLiteral("  </style>") << QStringLiteral(" </defs>     ");
}

// What a sheet draws, in its own units: the polygons' points and the boxes
// of its texts, so that the page can be sized to hold all of them.
class SheetBounds {
 public:
  void point(double x, double y) {
    m_left = std::min(m_left, x);
    m_right = std::max(m_right, x);
    m_top = std::min(m_top, y);
    m_bottom = std::max(m_bottom, y);
  }
  // A text's box: it starts at its anchor and stands on its base line; an
  // average letter of the sheet's font is taken as 0.6 of its size wide.
  void text(double x, double y, const QString& text, double fontSize) {
    // Page y grows downwards, so the box reaches a quarter of the size below the base line and one
    // size above it. Four letters of size 20 at (0, 100) take the box from (0, 80) to (48, 105).
    point(x, y + fontSize * 0.25);
    point(x + fontSize * 0.6 * double(text.size()), y - fontSize);
  }
  // Before the first point the left edge is greater than the right one. The getters then give 0,
  // so that no page is computed from the extreme starting values.
  bool empty() const { return m_left > m_right; }
  double left() const { return empty() ? 0 : m_left; }
  double top() const { return empty() ? 0 : m_top; }
  double width() const { return empty() ? 0 : m_right - m_left; }
  double height() const { return empty() ? 0 : m_bottom - m_top; }

 private:
  // The edges start reversed, so the first point sets all four of them, whatever its sign.
  double m_left = std::numeric_limits<double>::max(), m_right = std::numeric_limits<double>::lowest();
  double m_top = std::numeric_limits<double>::max(), m_bottom = std::numeric_limits<double>::lowest();
};

// The page of a sheet: its viewBox holds everything drawn with a margin, and
// its width and height give that box at the true size of the room, one unit
// being 1/unitsPerCm centimetre. (A fixed A4 page in millimetres would show
// a room of centimetre coordinates ten times too large, cut at the page's
// edge.)
QString PageSize(const SheetBounds& bounds, double margin, double unitsPerCm, QString* viewBox) {
  // The margin counts on both sides: a box from (0, 0) to (300, 400) with margin 8 at one unit per
  // centimetre gives viewBox "-8 -8 316 416" and a page of 316 by 416 cm. The minimum of 1 keeps
  // the page from having no area.
  const double left = bounds.left() - margin, top = bounds.top() - margin;
  const double width = std::max(bounds.width() + 2 * margin, 1.0), height = std::max(bounds.height() + 2 * margin, 1.0);
  *viewBox = QStringLiteral("viewBox=\"") + Num(RoundedUnit(left)) + QLatin1Char(' ') + Num(RoundedUnit(top)) +
             QLatin1Char(' ') + Num(RoundedUnit(width)) + QLatin1Char(' ') + Num(RoundedUnit(height)) +
             QStringLiteral("\">");
  // A scale of zero or less counts as 1, so the division below always gives a positive size.
  const double k = unitsPerCm > 0 ? unitsPerCm : 1.0;
  return QStringLiteral("width=\"") + Num(RoundedUnit(width / k)) + QStringLiteral("cm\" height=\"") +
         Num(RoundedUnit(height / k)) + QStringLiteral("cm\"");
}

// The head of a sheet, in the lines a vector editor expects of it.
QStringList SheetHead(const QStringList& styles, const SheetBounds& bounds, double margin, double unitsPerCm) {
  QString viewBox;
  // PageSize also fills viewBox, so it has to run before the lines are put together. The svg tag
  // stays open after its style attribute; the viewBox line ends it with the closing bracket.
  const QString size = PageSize(bounds, margin, unitsPerCm, &viewBox);
  QStringList lines;
  lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QStringLiteral(
               "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
               "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">")
        << QStringLiteral("<!-- Creator: CorelDRAW -->")
        << QStringLiteral("<svg xmlns=\"") + kSvgNamespace + QStringLiteral("\" xml:space=\"preserve\" ") + size +
               QStringLiteral(
                   " style=\"shape-rendering:geometricPrecision; text-rendering:geometricPrecision; "
                   "image-rendering:optimizeQuality; fill-rule:evenodd; clip-rule:evenodd\"")
        << viewBox;
  for (const QString& l : kDefsStart) lines << l;
  for (const QString& s : styles) lines << QStringLiteral("    ") + s;
  DefsEnd(lines);
  // This group stays open for the body; SheetTail closes it and the svg element.
  lines << QStringLiteral(" <g id=\"Layer_x0020_1\">") << QStringLiteral("  <metadata id=\"KQ-Layer\"/>");
  return lines;
}

void SheetTail(QStringList& lines) { lines << QStringLiteral("</g>") << QStringLiteral("</svg>"); }

// A DXF item of several lines: each line ends with CR LF like every other
// line of the file, so that readers see one group code or value per line.
QString DxfItem(std::initializer_list<QString> lines) { return QStringList(lines).join(kCrLf); }

// Right-aligned to three places, so 0 becomes two spaces and "0", the same form as the group codes
// written out by hand in DxfDrawing.
QString Code(int code) { return QStringLiteral("%1").arg(code, 3); }

}  // namespace

// All contours share one shift per axis, so holes keep their place in the outline. Both minima
// start at 0, hence only negative coordinates cause a shift: -20 to 280 becomes 0 to 300, while 20
// to 320 stays as it is.
void MoveToNonNegative(CoordRows& x, CoordRows& y) {
  double mx = 0, my = 0;
  for (const auto& row : x)
    for (double v : row) mx = std::min(mx, v);
  for (const auto& row : y)
    for (double v : row) my = std::min(my, v);
  if (mx < 0)
    for (auto& row : x)
      for (double& v : row) v -= mx;
  if (my < 0)
    for (auto& row : y)
      for (double& v : row) v -= my;
}

// Each contour becomes a rapid move to its first point, a cut through its points and a cut back to
// the start. No program is given when the first contour has fewer than three points. The rows are
// not shifted here, so negative coordinates reach the machine as negative words.
std::optional<QByteArray> GCodeProgram(const CoordRows& cutX, const CoordRows& cutY) {
  if (cutX.empty() || cutX[0].size() < 3) return std::nullopt;
  // Millimetres: a half millimetre goes to the even one. The product is first
  // cleared of binary noise, so 100.35 cm is the tie 1003.5 it stands for.
  auto word = [](double v) {
    // Two roundings in this order: 100.35 cm gives 1003.5 and then 1004, and 100.45 cm gives
    // 1004.5 and also 1004. The integer type keeps a decimal point or exponent out of the word.
    return QString::number(static_cast<qint64>(vls::RoundHalfEven(vls::RoundHalfEven(v * 10.0, 6), 0)));
  };
  // The modes must come before any move: G90 makes the coordinates absolute and G21 makes them
  // millimetres, the unit that word() writes. The feed rate then holds for all G01 moves.
  QStringList lines{QStringLiteral("G90 G21 G17 G90 G28"), QStringLiteral("F40000")};
  for (size_t c = 0; c < cutX.size(); ++c) {
    const size_t n = cutX[c].size();
    // An empty contour anywhere drops the whole program, including the contours already written;
    // the moves below read point 0 and need it to exist.
    if (n == 0) return std::nullopt;
    // The axes are exchanged: the machine's X takes the drawing's y, and its Y the drawing's x. A
    // point (300, 50) in centimetres becomes X500 Y3000.
    auto move = [&](const char* op, size_t i) {
      return QString::fromLatin1(op) + QStringLiteral(" X") + word(At(cutY, c, i)) + QStringLiteral(" Y") +
             word(cutX[c][i]);
    };
    lines << move("G00", 0);
    // Starts again at point 0, where the rapid move has just arrived, so a contour of four points
    // gives one G00 and, with the closing move, five G01.
    for (size_t i = 0; i < n; ++i) lines << move("G01", i);
    lines << move("G01", 0);
  }
  lines << QStringLiteral("M02") << QStringLiteral("M30");
  return JoinLines(lines);
}

// The result is the value of $INSUNITS: scale 1 leaves centimetres (5), 10 gives millimetres (4),
// 0.1 decimetres (14) and 0.01 metres (6). For other scales 0 says that the drawing has no unit.
int DxfUnitsCode(double scale) {
  // Drawing units of the written coordinates: centimetres times the scale.
  const struct {
    double scale;
    int code;
  } known[] = {{1, 5}, {10, 4}, {0.1, 14}, {0.01, 6}};
  // The tolerance is relative to the scale, so small rounding errors in a computed 0.01 or 10 are
  // accepted alike.
  for (const auto& k : known)
    if (std::abs(scale - k.scale) <= k.scale * 1e-9) return k.code;
  return 0;
}

// Gives the lines of the file from the header up to the start of the ENTITIES section, its last
// line being a group code still waiting for its value. The caller must go on with the name of an
// entity or with ENDSEC.
QStringList DxfPreamble(const DxfHeader& head) {
  // Header variables: name, then code and value pairs. The extents, limits
  // and view are the drawing's own, so that a CAD editor's "zoom extents"
  // and its first view show the whole ceiling; the units tell the editor
  // what one coordinate is.
  struct Var {
    const char* name;
    std::vector<std::pair<int, QString>> values;
  };
  // A reversed range counts as no size, so the view height below cannot fall under its minimum.
  const double width = std::max(head.maxX - head.minX, 0.0), height = std::max(head.maxY - head.minY, 0.0);
  const QString minX = Num(head.minX), minY = Num(head.minY), maxX = Num(head.maxX), maxY = Num(head.maxY);
  // A drawing from (0, 0) to (400, 200) is viewed at 200, 100 with a height of 1.1 times the
  // largest of 200, 300 and 1, which is 330.
  const QString viewX = Num((head.minX + head.maxX) / 2), viewY = Num((head.minY + head.maxY) / 2);
  // The view's height: the drawing's, or its width at a 4:3 screen, with a tenth around it.
  const QString viewSize = Num(RoundedUnit(std::max({height, width * 0.75, 1.0}) * 1.1));
  // The declared format AC1009 predates LWPOLYLINE, so DxfDrawing has to write its contours as
  // POLYLINE, VERTEX and SEQEND.
  const std::vector<Var> vars = {
      {"$ACADVER", {{1, "AC1009"}}},
      // The one non-ASCII text of the file, the layer "Слой_1", is in this
      // code page: a reader told none takes its own and garbles the name.
      {"$DWGCODEPAGE", {{3, "ANSI_1251"}}},
      {"$INSBASE", {{10, "0.0"}, {20, "0.0"}}},
      {"$EXTMIN", {{10, minX}, {20, minY}}},
      {"$EXTMAX", {{10, maxX}, {20, maxY}}},
      {"$LIMMIN", {{10, minX}, {20, minY}}},
      {"$LIMMAX", {{10, maxX}, {20, maxY}}},
      {"$VIEWCTR", {{10, viewX}, {20, viewY}}},
      {"$VIEWSIZE", {{40, viewSize}}},
      {"$INSUNITS", {{70, QString::number(head.units)}}},
      {"$MEASUREMENT", {{70, "1"}}},
      {"$SNAPMODE", {{70, "0"}}},
      {"$SNAPUNIT", {{10, "1.0"}, {20, "1.0"}}},
      {"$SNAPBASE", {{10, "0.0"}, {20, "0.0"}}},
      {"$SNAPANG", {{50, "0.0"}}},
      {"$SNAPSTYLE", {{70, "0"}}},
      {"$SNAPISOPAIR", {{70, "0"}}},
      {"$GRIDMODE", {{70, "0"}}},
      {"$GRIDUNIT", {{10, "0.0"}, {20, "0.0"}}},
      {"$ORTHOMODE", {{70, "0"}}},
      {"$REGENMODE", {{70, "1"}}},
      {"$FILLMODE", {{70, "1"}}},
      {"$QTEXTMODE", {{70, "0"}}},
      {"$DRAGMODE", {{70, "2"}}},
      {"$LTSCALE", {{40, "1.0"}}},
      {"$OSMODE", {{70, "0"}}},
      {"$ATTMODE", {{70, "1"}}},
      {"$TEXTSIZE", {{40, "0.2"}}},
      {"$TRACEWID", {{40, "0.05"}}},
      {"$TEXTSTYLE", {{7, "STANDARD"}}},
      {"$CLAYER", {{8, "0"}}},
      {"$CELTYPE", {{6, "CONTINUOUS"}}},
      {"$CECOLOR", {{62, "256"}}},
      {"$DIMSCALE", {{40, "1.0"}}},
      {"$DIMASZ", {{40, "0.18"}}},
      {"$DIMEXO", {{40, "0.0625"}}},
      {"$DIMDLI", {{40, "0.38"}}},
      {"$DIMRND", {{40, "0.0"}}},
      {"$DIMDLE", {{40, "0.0"}}},
      {"$DIMEXE", {{40, "0.18"}}},
      {"$DIMTP", {{40, "0.0"}}},
      {"$DIMTM", {{40, "0.0"}}},
      {"$DIMTXT", {{40, "0.18"}}},
      {"$DIMCEN", {{40, "0.09"}}},
      {"$DIMTSZ", {{40, "0.0"}}},
      {"$DIMTOL", {{70, "0"}}},
      {"$DIMLIM", {{70, "0"}}},
      {"$DIMTIH", {{70, "1"}}},
      {"$DIMTOH", {{70, "1"}}},
      {"$DIMSE1", {{70, "0"}}},
      {"$DIMSE2", {{70, "0"}}},
      {"$DIMTAD", {{70, "0"}}},
      {"$DIMZIN", {{70, "0"}}},
      {"$DIMBLK", {{1, ""}}},
      {"$LUNITS", {{70, "2"}}},
      {"$LUPREC", {{70, "4"}}},
      {"$AXISMODE", {{70, "0"}}},
      {"$AXISUNIT", {{10, "0.0"}, {20, "0.0"}}},
      {"$SKETCHINC", {{40, "0.1"}}},
      {"$FILLETRAD", {{40, "0.0"}}},
      {"$AUNITS", {{70, "0"}}},
      {"$AUPREC", {{70, "0"}}},
      {"$MENU", {{1, "acad"}}},
      {"$ELEVATION", {{40, "0.0"}}},
      {"$THICKNESS", {{40, "0.0"}}},
      {"$VIEWDIR", {{10, "0.0"}, {20, "0.0"}, {30, "1.0"}}},
      {"$LIMCHECK", {{70, "0"}}},
      {"$BLIPMODE", {{70, "1"}}},
      {"$CHAMFERA", {{40, "0.0"}}},
      {"$CHAMFERB", {{40, "0.0"}}},
      {"$FASTZOOM", {{70, "1"}}},
      {"$SKPOLY", {{70, "0"}}},
      {"$TDCREATE", {{40, "0.000000000"}}},
      {"$TDUPDATE", {{40, "0.000000000"}}},
      {"$TDINDWG", {{40, "0.0000000000"}}},
      {"$TDUSRTIMER", {{40, "0.0000000000"}}},
      {"$USRTIMER", {{70, "1"}}},
      {"$ANGBASE", {{50, "0.0"}}},
      {"$ANGDIR", {{70, "0"}}},
      {"$PDMODE", {{70, "0"}}},
      {"$PDSIZE", {{40, "0.0"}}},
      {"$PLINEWID", {{40, "0.0"}}},
      {"$COORDS", {{70, "0"}}},
      {"$USERI1", {{70, "0"}}},
      {"$USERI2", {{70, "0"}}},
      {"$USERI3", {{70, "0"}}},
      {"$USERI4", {{70, "0"}}},
      {"$USERI5", {{70, "0"}}},
      {"$USERR1", {{40, "0.0"}}},
      {"$USERR2", {{40, "0.0"}}},
      {"$USERR3", {{40, "0.0"}}},
      {"$USERR4", {{40, "0.0"}}},
      {"$USERR5", {{40, "0.0"}}},
  };
  QStringList lines;
  auto pair = [&lines](int code, const QString& value) {
    lines << Code(code);
    // The integer values of these codes are padded to six places, so 4 becomes five spaces and
    // "4"; other values are written as given.
    const bool rightAligned = code == 62 || (code >= 70 && code <= 73);
    lines << (rightAligned ? QStringLiteral("%1").arg(value, 6) : value);
  };
  pair(0, QStringLiteral("SECTION"));
  pair(2, QStringLiteral("HEADER"));
  for (const Var& v : vars) {
    pair(9, QString::fromLatin1(v.name));
    for (const auto& [code, value] : v.values) pair(code, value);
  }
  pair(0, QStringLiteral("ENDSEC"));
  pair(0, QStringLiteral("SECTION"));
  pair(2, QStringLiteral("TABLES"));
  // line types
  pair(0, QStringLiteral("TABLE"));
  // The layers below and $CELTYPE in the header refer to CONTINUOUS by name, so the line type has
  // to be defined here.
  pair(2, QStringLiteral("LTYPE"));
  pair(70, QStringLiteral("1"));
  pair(0, QStringLiteral("LTYPE"));
  pair(2, QStringLiteral("CONTINUOUS"));
  pair(70, QStringLiteral("64"));
  pair(3, QStringLiteral("Solid line"));
  pair(72, QStringLiteral("65"));
  pair(73, QStringLiteral("0"));
  pair(40, QStringLiteral("0.0"));
  pair(0, QStringLiteral("ENDTAB"));
  // layers
  pair(0, QStringLiteral("TABLE"));
  pair(2, QStringLiteral("LAYER"));
  // The number of layers announced for this table; it has to follow the list in the loop below.
  pair(70, QStringLiteral("2"));
  for (const QString& layer : {QStringLiteral("0"), QStringLiteral("Слой_1")}) {
    pair(0, QStringLiteral("LAYER"));
    pair(2, layer);
    pair(70, QStringLiteral("0"));
    pair(62, QStringLiteral("7"));
    pair(6, QStringLiteral("CONTINUOUS"));
  }
  pair(0, QStringLiteral("ENDTAB"));
  // text styles
  pair(0, QStringLiteral("TABLE"));
  pair(2, QStringLiteral("STYLE"));
  pair(70, QStringLiteral("1"));
  pair(0, QStringLiteral("STYLE"));
  pair(2, QStringLiteral("STANDARD"));
  pair(70, QStringLiteral("0"));
  pair(40, QStringLiteral("0.0"));
  pair(41, QStringLiteral("1.0"));
  pair(50, QStringLiteral("0.0"));
  pair(71, QStringLiteral("0"));
  pair(42, QStringLiteral("0.0"));
  pair(3, QStringLiteral("txt"));
  // An empty value still takes a line of its own. Leaving it out would make readers take the next
  // group code for the value and misread the rest of the file.
  pair(4, QString());
  pair(0, QStringLiteral("ENDTAB"));
  // views
  pair(0, QStringLiteral("TABLE"));
  pair(2, QStringLiteral("VIEW"));
  pair(70, QStringLiteral("0"));
  pair(0, QStringLiteral("ENDTAB"));
  pair(0, QStringLiteral("ENDSEC"));
  pair(0, QStringLiteral("SECTION"));
  pair(2, QStringLiteral("BLOCKS"));
  pair(0, QStringLiteral("ENDSEC"));
  pair(0, QStringLiteral("SECTION"));
  pair(2, QStringLiteral("ENTITIES"));
  // The lone group code 0 for the first item of DxfDrawing. Each item there starts with a name and
  // ends with the code 0 of the item after it, so adding a pair here or dropping a trailing code
  // breaks the alternation.
  lines << Code(0);
  return lines;
}

// Without any contour this still gives a complete file with an empty ENTITIES section. The rows
// are taken by value because the shift changes them.
QByteArray DxfDrawing(CoordRows x, CoordRows y, double scale) {
  MoveToNonNegative(x, y);
  DxfHeader head;
  head.units = DxfUnitsCode(scale);
  // Lets the first point set all four extents, so the initial values in the header do not mix with
  // the drawing's own.
  bool any = false;
  for (size_t c = 0; c < x.size(); ++c)
    for (size_t i = 0; i < x[c].size(); ++i) {
      // Measured after the shift and with the scale, as the vertices are written, so that the
      // header's extents agree with the entities.
      const double px = x[c][i] * scale, py = At(y, c, i) * scale;
      head.minX = any ? std::min(head.minX, px) : px;
      head.maxX = any ? std::max(head.maxX, px) : px;
      head.minY = any ? std::min(head.minY, py) : py;
      head.maxY = any ? std::max(head.maxY, py) : py;
      any = true;
    }
  QStringList items = DxfPreamble(head);
  for (size_t c = 0; c < x.size(); ++c) {
    // A closed polyline (flag 1): its last vertex joins the first, which
    // is therefore not written twice.
    items << DxfItem({QStringLiteral("POLYLINE"), QStringLiteral("  8"), QStringLiteral("0"), QStringLiteral(" 39"),
                      QStringLiteral("5.0"), QStringLiteral(" 66"), QStringLiteral("     1"), QStringLiteral(" 70"),
                      QStringLiteral("     1"), QStringLiteral("  0")});
    // Group 10 carries x and 20 carries y. No bulge is written, so the sides are straight.
    for (size_t i = 0; i < x[c].size(); ++i)
      items << DxfItem({QStringLiteral("VERTEX"), QStringLiteral("  8 "), QStringLiteral("0"), QStringLiteral(" 10"),
                        Num(x[c][i] * scale), QStringLiteral(" 20"), Num(At(y, c, i) * scale), QStringLiteral("  0")});
    // Ends the vertices that flag 66 announced; without it a reader would go on looking for
    // vertices.
    items << DxfItem({QStringLiteral("SEQEND"), QStringLiteral("  8"), QStringLiteral("0"), QStringLiteral("  0")});
  }
  // ENDSEC is the value for the code 0 left open by the last SEQEND, or by the preamble when there
  // is no contour.
  items << DxfItem({QStringLiteral("ENDSEC"), QStringLiteral("  0"), QStringLiteral("EOF")});
  QString text;
  for (const QString& item : items) text += item + kCrLf;
  // Has to be the code page that $DWGCODEPAGE names in the preamble, or the Cyrillic layer name is
  // garbled.
  return vls::toCp1251(text);
}

// Draws the contours upright with one unit per centimetre: y is written as h - y because SVG
// counts downwards. Each side gets its length at its middle and each vertex its name.
QByteArray SvgDrawingSheet(CoordRows x, CoordRows y, const PointLabeler& label) {
  MoveToNonNegative(x, y);
  const auto [w, h] = Extent(x, y);
  // The drawing's centimetres are the sheet's units.
  constexpr double kLabelSize = 8, kLengthSize = 4;
  SheetBounds bounds;
  QStringList body;
  // Counts the vertices through all contours: after an outline of four points, a hole of three is
  // labelled with 4 to 6.
  int running = 0;
  for (size_t c = 0; c < x.size(); ++c) {
    const size_t n = x[c].size();
    QList<std::pair<double, double>> points;
    // The index wraps, so the first point is repeated at the end and n points give n + 1 pairs.
    // The test of n also keeps the remainder from dividing by zero.
    for (size_t k = 0; k <= n && n > 0; ++k) points.append({x[c][k % n], h - At(y, c, k % n)});
    for (const auto& [px, py] : points) bounds.point(px, py);
    body << PolygonLine(points);
    for (size_t i = 0; i < n; ++i) {
      // The last vertex is paired with the first, so the closing side gets its length too.
      const size_t j = (i + 1) % n;
      const double xi = x[c][i], yi = At(y, c, i), xj = x[c][j], yj = At(y, c, j);
      const QString length = Length(std::hypot(xj - xi, yj - yi));
      // Position, text and size must match the line written next; a text missing from the bounds
      // may be cut at the edge of the page.
      bounds.text((xi + xj) / 2, h - (yi + yj) / 2, length, kLengthSize);
      body << TextLine((xi + xj) / 2, h - (yi + yj) / 2, QStringLiteral("fil1 fnt1"), length);
      const QString name = label(running++);
      bounds.text(xi, h - yi, name, kLabelSize);
      body << TextLine(xi, h - yi, QStringLiteral("fil1 fnt0"), name);
    }
  }
  // Only now are the bounds complete, so the head is built last although it stands first in the
  // sheet.
  QStringList lines =
      SheetHead({kStr0, kFil0, Font(0, int(kLabelSize)), Font(1, int(kLengthSize))}, bounds, kLabelSize, 1.0);
  lines << body;
  SheetTail(lines);
  return JoinLines(lines);
}

// Unlike SvgDrawingSheet this keeps y growing down the page and multiplies the coordinates by the
// scale. The font size is not scaled, so letters look smaller against the room at larger scales,
// while dividing by the scale in the head keeps the page at true size.
QByteArray SvgCutSheet(CoordRows cutX, CoordRows cutY, double scale, bool hideSizes, const PointLabeler& label) {
  MoveToNonNegative(cutX, cutY);
  const auto [w, h] = Extent(cutX, cutY);
  const double s = scale;
  constexpr double kFontSize = 20;
  SheetBounds bounds;
  QStringList body;
  for (size_t c = 0; c < cutX.size(); ++c) {
    const size_t n = cutX[c].size();
    QList<std::pair<double, double>> points;
    for (size_t k = 0; k <= n && n > 0; ++k) points.append({cutX[c][k % n] * s, At(cutY, c, k % n) * s});
    for (const auto& [px, py] : points) bounds.point(px, py);
    body << PolygonLine(points);
  }
  // Adds each text to the bounds and the body together, so the page has room for it.
  auto text = [&](double tx, double ty, const QString& t) {
    bounds.text(tx, ty, t, kFontSize);
    body << TextLine(tx, ty, QStringLiteral("fil1 fnt0"), t);
  };
  // The labels come in a second pass over the contours, so they are painted above all polygons.
  int running = 0;
  for (size_t c = 0; c < cutX.size(); ++c)
    for (size_t i = 0; i < cutX[c].size(); ++i) text(cutX[c][i] * s, At(cutY, c, i) * s, label(running++));
  // Vertex labels on the lower edge reach 5 units below it; the box of W spans 10 to 35 and that
  // of L 35 to 60. The numbers are in sheet units: a width of 300 cm at scale 10 reads W=3000.
  if (!hideSizes) {
    // Under the layout, one line of the sheet's font each, clear of the
    // vertex labels on its lower edge and of each other; lengths as labels
    // are, to two decimals.
    text(5 * s, h * s + 1.5 * kFontSize, QStringLiteral("W=") + Length(w * s));
    text(5 * s, h * s + 2.75 * kFontSize, QStringLiteral("L=") + Length(h * s));
  }
  QStringList lines = SheetHead({kStr0, kFil0, kFil1, Font(0, int(kFontSize))}, bounds, kFontSize, s);
  lines << body;
  SheetTail(lines);
  return JoinLines(lines);
}

// Gives one sheet for each panel from 0 to lastPanel, also for a panel without points, so the list
// index equals the panel number. A negative lastPanel gives an empty list.
QList<PanelSheet> SvgPanelSheets(const QList<PanelOutline>& outlines, int lastPanel, bool mirrored, double scale) {
  constexpr double kNameSize = 20, kLengthSize = 10;
  QList<PanelSheet> sheets;
  for (int p = 0; p <= lastPanel; ++p) {
    // The largest x and y over all outlines of this panel, so its pieces are placed from one
    // common corner and keep their distances.
    double px = -1.0, py = -1.0;
    for (const PanelOutline& list : outlines)
      for (const PanelPoint& pt : list)
        if (pt.panel == p) {
          px = std::max(px, pt.x);
          py = std::max(py, pt.y);
        }
    // Lays the panel on its side: the sheet's x comes from y and its y from x. With maxima 300 and
    // 400 at scale 1, the point (0, 0) lands at (400, 300), or at (0, 300) when mirrored.
    auto position = [&](const PanelPoint& pt) {
      return std::pair<double, double>{(mirrored ? pt.y : py - pt.y) * scale, (px - pt.x) * scale};
    };
    SheetBounds bounds;
    QStringList body;
    // All polygons are drawn before any text, so no outline crosses a label of an earlier piece.
    for (const PanelOutline& list : outlines) {
      QList<std::pair<double, double>> points;
      for (const PanelPoint& pt : list)
        if (pt.panel == p) points.append(position(pt));
      for (const auto& [x, y] : points) bounds.point(x, y);
      if (!points.isEmpty()) body << PolygonLine(points);
    }
    for (const PanelOutline& list : outlines) {
      // Starts anew for each outline, so no length is measured between two pieces. Points of other
      // panels are skipped, and the length then joins the nearest points of this panel on either
      // side of them.
      const PanelPoint* previous = nullptr;
      for (const PanelPoint& pt : list) {
        if (pt.panel != p) continue;
        const auto here = position(pt);
        if (previous) {
          const auto there = position(*previous);
          // Measured on the unscaled points, so the label does not depend on the scale; only its
          // position does.
          const QString length = Length(std::hypot(pt.x - previous->x, pt.y - previous->y));
          const double mx = (here.first + there.first) / 2, my = (here.second + there.second) / 2;
          bounds.text(mx, my, length, kLengthSize);
          body << TextLine(mx, my, QStringLiteral("fil1 fnt1"), length);
        }
        bounds.text(here.first, here.second, pt.name, kNameSize);
        body << TextLine(here.first, here.second, QStringLiteral("fil1 fnt0"), pt.name);
        previous = &pt;
      }
    }
    QStringList lines =
        SheetHead({kStr0, kFil0, Font(0, int(kNameSize)), Font(1, int(kLengthSize))}, bounds, kNameSize, scale);
    lines << body;
    SheetTail(lines);
    sheets.append({p, JoinLines(lines)});
  }
  return sheets;
}

// SVG paints in document order, so the pictures lie under the contours and these under the
// measuring lines. The first side of the first contour is the reference for pictures and rulers,
// which is why at least two points are needed.
std::optional<QByteArray> SvgPictureDrawing(PictureDrawingInput in) {
  if (in.cutX.empty() || in.cutX[0].size() < 2) return std::nullopt;
  MoveToNonNegative(in.cutX, in.cutY);
  const auto [w, h] = Extent(in.cutX, in.cutY);
  const double s = in.scale;
  // Leaves 50 units on either side of the larger extent: a room of 300 by 400 at scale 1 gives n =
  // 500 and a viewBox from -50 to 450. A fraction of a unit is dropped.
  const int n = static_cast<int>(std::max(w * s + 100, h * s + 100));
  // A square page of n units, one unit being 1/s centimetre: the room at its
  // true size (with "svg_zoom" 10 a unit is the millimetre of the CAD editors).
  const QString side = Num(RoundedUnit(n / (s > 0 ? s : 1.0))) + QStringLiteral("cm");
  QStringList lines;
  lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  lines << QStringLiteral("<svg  xmlns:svg=\"") + kSvgNamespace + QStringLiteral("\" xmlns=\"") + kSvgNamespace +
               QStringLiteral(
                   "\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                   " xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\""
                   "  xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
                   "  xml:space=\"preserve\" width=\"") +
               side + QStringLiteral("\"  height=\"") + side +
               QStringLiteral(
                   "\"  version=\"1.1\" style=\"shape-rendering:geometricPrecision; "
                   "text-rendering:geometricPrecision; image-rendering:optimizeQuality; "
                   "fill-rule:evenodd; clip-rule:evenodd\"");
  // The room's corner stands 50 units in from the page's corner, so that
  // nothing drawn on its walls is cut at the page's edge.
  lines << QStringLiteral(" viewBox=\"-50 -50 ") + QString::number(n) + QLatin1Char(' ') + QString::number(n) +
               QStringLiteral("\">");
  for (const QString& l : kDefsStart) lines << l;
  for (const QString& style : {QStringLiteral(".str0 {stroke:#1F1A17;stroke-width:1}"),
                               QStringLiteral(".str1 {stroke:#1F1A17;stroke-width:1}"), kFil0, Font(0, 10), Font(1, 8)})
    lines << QStringLiteral("    ") + style;
  DefsEnd(lines);

  // A shrink of 0.1 gives 0.9, a negative one stretches, and 1 or more counts as no shrink. The
  // factor is never 0, so the divisions for b below are defined.
  auto factor = [](double shrink) {
    const double k = shrink < 1 ? 1 - shrink : 1;
    return k <= 0 ? 1.0 : k;
  };
  const double kx = factor(in.shrinkAcross), ky = factor(in.shrinkAlong);
  const double x0 = in.cutX[0][0], y0 = At(in.cutY, 0, 0);
  const double x1 = in.cutX[0][1], y1 = At(in.cutY, 0, 1);
  // Directions of the first side, measured from the y axis towards x: a as it lies in the cut, b
  // with the shrink taken out. With kx 0.9 and ky 1, a cut side of (90, 100) gives about 42
  // degrees for a and 45 for b. Both stay 0 when the two points coincide.
  double a = 0, b = 0;
  if (x1 != x0 || y1 != y0) {
    const double dx = x1 - x0, dy = y1 - y0;
    a = std::atan2(dx, dy);
    b = std::atan2(dx / kx, dy / ky);
  }

  // Picture layers.
  for (qsizetype u = 0; u < in.applies.size(); ++u) {
    const ApplyPicture& e = in.applies[u];
    const QByteArray data = in.pictureData ? in.pictureData(e.pictureId) : QByteArray();
    // A picture without data is left out, but layer numbers come from its place in the list: if
    // the first of three is missing, the others are still layers 4 and 5.
    if (data.isEmpty()) continue;
    const QByteArray b64 = data.toBase64();
    // offsetR runs along the first side and offsetS across it, both from the first vertex. The
    // offset is turned by b before kx and ky are applied, because the shrink acts along the axes
    // of the room and not along the side.
    const double cx = (x0 + kx * (e.offsetR * std::sin(b) + e.offsetS * std::cos(b))) * s;
    const double cy = (y0 + ky * (e.offsetR * std::cos(b) - e.offsetS * std::sin(b))) * s;
    const QString layer = QString::number(u + 3);
    lines << QStringLiteral(" <g inkscape:label=\"Layer ") + layer +
                 QStringLiteral("\"  inkscape:groupmode=\"layer\" id=\"layer") + layer + QStringLiteral("\">");
    // SVG applies the transforms from right to left: the image is turned about its centre, shrunk
    // along the axes and then moved into place. Starting at minus half its size centres it: width
    // 2 at scale 1 gives x -100 and width 200.
    QString image = QStringLiteral("<image id=\"") + Escaped(e.name) + QStringLiteral("\" transform=\"translate(") +
                    Num(cx) + QLatin1Char(' ') + Num(s * h - cy) + QStringLiteral(") scale(") + Num(kx) +
                    QLatin1Char(' ') + Num(ky) + QStringLiteral(") rotate(") +
                    Num((e.rotation + b) * 180 / std::numbers::pi) + QStringLiteral(")\" x=\"") +
                    Num(-e.width * s * 50) + QStringLiteral("\" y=\"") + Num(-e.height * s * 50) +
                    QStringLiteral("\" width=\"") + Num(e.width * s * 100) + QStringLiteral("\" height=\"") +
                    Num(e.height * s * 100) + QStringLiteral("\" xlink:href=\"data:image/png;base64,");
    const QString closing = QStringLiteral("\"/>");
    if (b64.size() <= 77) {
      lines << image + QString::fromLatin1(b64) + closing;
    } else {
      lines << image;
      // Splits the data into lines of 77 characters: 200 characters give 77, 77 and 46. A length
      // that is a multiple of 77 ends with one empty line.
      for (qsizetype k = 0; k <= b64.size() / 77; ++k) lines << QString::fromLatin1(b64.mid(77 * k, 77));
      lines << closing;
    }
    lines << QStringLiteral("</g>");
  }

  // Contour layer.
  lines << QStringLiteral("<g inkscape:label=\"Layer 2\"  inkscape:groupmode=\"layer\" id=\"layer2\">");
  // Counts on for vertices whose label is left out, so names stay tied to their vertices. Without
  // allVertexLabels only the first vertex of the first contour is named.
  int running = 0;
  for (size_t c = 0; c < in.cutX.size(); ++c) {
    const size_t cn = in.cutX[c].size();
    QList<std::pair<double, double>> points;
    for (size_t k = 0; k <= cn && cn > 0; ++k)
      points.append({in.cutX[c][k % cn] * s, (h - At(in.cutY, c, k % cn)) * s});
    lines << PolygonLine(points);
    for (size_t i = 0; i < cn; ++i, ++running)
      if (in.allVertexLabels || running == 0)
        lines << TextLine(in.cutX[c][i] * s, (h - At(in.cutY, c, i)) * s, QStringLiteral("fil1 fnt0"),
                          in.label(running));
  }
  lines << QStringLiteral("</g>");

  // Measuring lines.
  lines << QStringLiteral("<g inkscape:label=\"Layer 1\"  inkscape:groupmode=\"layer\" id=\"layer1\">");
  for (const RulerLine& r : in.rulers) {
    // A ruler's coordinates start at the first vertex, with their y axis along direction a. They
    // are turned, then shrunk and added to that vertex; the flip to page coordinates follows when
    // the line is written.
    auto tx = [&](double px, double py) { return x0 + kx * (px * std::cos(a) + py * std::sin(a)); };
    auto ty = [&](double px, double py) { return y0 + ky * (-px * std::sin(a) + py * std::cos(a)); };
    const double X1 = tx(r.x1, r.y1), Y1 = ty(r.x1, r.y1), X2 = tx(r.x2, r.y2), Y2 = ty(r.x2, r.y2);
    lines << QStringLiteral("<line x1=\"") + Length(s * X1) + QStringLiteral("\" y1=\"") + Length(s * h - s * Y1) +
                 QStringLiteral("\" x2=\"") + Length(s * X2) + QStringLiteral("\" y2=\"") + Length(s * h - s * Y2) +
                 QStringLiteral("\" stroke=\"gray\" stroke-width=\"1\" />");
    // The number is the length of the line as drawn, after the shrink and times the scale: 300 cm
    // without shrink at scale 10 reads 3000.
    if (!in.hideSizes)
      lines << TextLine(s * (X1 + X2) / 2, s * h - s * (Y1 + Y2) / 2, QStringLiteral("fil1 fnt0"),
                        Length(s * std::hypot(X2 - X1, Y2 - Y1)));
  }
  lines << QStringLiteral("</g>");
  lines << QStringLiteral("</svg>");
  return JoinLines(lines);
}

// Cuts the last four characters, so chosen has to end in a dot and three letters: "room.svg" with
// "panel", 2 and ".svg" gives "room_panel2.svg". A shorter name leaves nothing before the
// underscore.
QString NumberedFileName(const QString& chosen, const QString& middle, int number, const QString& extension) {
  return chosen.left(std::max<qsizetype>(0, chosen.size() - 4)) + QLatin1Char('_') + middle + QString::number(number) +
         extension;
}

// Joins the parts with dashes and drops path separators, other reserved characters and control
// characters: "12/3" and "Hall: A" become "123-Hall A". The result is a bare name without a
// folder.
QString SafeFileName(const QStringList& parts, const QString& fallback) {
  QString name = parts.join(QLatin1Char('-'));
  static const QString forbidden = QStringLiteral("\"*?/\\'|<>:");
  QString clean;
  for (const QChar c : name)
    if (!forbidden.contains(c) && c.unicode() >= 32) clean += c;
  clean = clean.trimmed();
  // Empty parts still leave their dashes, so two empty parts give "-". A name of nothing but dots
  // and dashes is replaced by the fallback.
  bool meaningful = false;
  for (const QChar c : clean)
    if (c != QLatin1Char('.') && c != QLatin1Char('-')) meaningful = true;
  if (!meaningful) return fallback;
  // A leading dot would hide the file on Unix systems: ".5" with the fallback "room" becomes
  // "room-.5".
  if (clean.startsWith(QLatin1Char('.'))) clean.prepend(fallback + QLatin1Char('-'));
  return clean;
}

bool WriteExportFile(const QString& path, const QByteArray& bytes, QString* error) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so after a failed
  // open, a short write or a failed commit an existing file keeps its old content.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    // error may be null when the caller needs only the result; on success it is left untouched.
    if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
    return false;
  }
  return true;
}

}  // namespace vls::files
