// The contour exports: G-code words and blocks, the DXF drawing read back by
// an outside DXF library, the SVG sheets checked by an XML parser and an SVG
// renderer, the picture drawing's layers and embedded pictures, and the
// export's file names and write failures.

#include "files/contourexport.h"
#include "files/contourexportcommand.h"
#include "platform/codepage.h"
#include "platform/prompt.h"

#include "construct/drawing/pointlabels.h"
#include "tests/support/outsidetools.h"
#include "texts/textids.h"
#include "files/ordersave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::files;
using vls::test::HasTool;
using vls::test::RunTool;
using vls::test::ToolRun;

namespace {

// Labels count from zero: 0 gives A and 7 gives H, the names the sheets below are searched for.
QString LetterLabel(int i) { return vls::drawing::PointLabel(i, false); }

// Takes off the final CR LF before splitting, so that last() is the last written line and not an
// empty string. A lone LF would stay inside a line and spoil the comparison.
QStringList CrLfLines(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
  EXPECT_TRUE(text.endsWith("\r\n"));
  text.chop(2);
  return text.split("\r\n");
}

// The file is closed when f goes out of scope, before the caller passes the path to an outside
// program. A failed open is recorded with EXPECT, since ASSERT cannot be used in a function that
// returns a value.
QString SaveTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// The program swaps the axes and turns centimetres into whole millimetres: the point (100.25, 50)
// becomes X500 Y1002. A contour of n points takes n + 2 lines: a G00 to the first point, a G01 for
// each point, the first included, and a G01 back to the start.
TEST(GCodeExport, TriangleAndRounding) {
  const CoordRows x{{0, 100.25, 100.25}}, y{{0, 0, 50}};
  const auto program = GCodeProgram(x, y);
  ASSERT_TRUE(program);
  EXPECT_EQ(CrLfLines(*program), (QStringList{"G90 G21 G17 G90 G28", "F40000", "G00 X0 Y0", "G01 X0 Y0", "G01 X0 Y1002",
                                              "G01 X500 Y1002", "G01 X0 Y0", "M02", "M30"}));

  // Half-millimetre ties go to the even millimetre; negatives keep their sign.
  const auto ties = GCodeProgram({{100.35, 0, 0}, {-3.25, 1}}, {{0, 0, 0}, {0, -0.04}});
  ASSERT_TRUE(ties);
  const QStringList lines = CrLfLines(*ties);
  EXPECT_EQ(lines[3], "G01 X0 Y1004");  // 1003.5 -> 1004
  EXPECT_EQ(lines[7], "G00 X0 Y-32");   // second block has its own G00; -32.5 -> -32
  // The y of -0.04 cm is -0.4 mm and rounds to zero, which must be written as X0 and not as X-0.
  EXPECT_EQ(lines[9], "G01 X0 Y10");
  const auto tie2 = GCodeProgram({{100.25, 1, 2}}, {{0, 0, 0}});
  EXPECT_TRUE(CrLfLines(*tie2)[2].endsWith("Y1002"));  // 1002.5 -> 1002
}

// An empty result means no program at all, not one cut short: a bad contour anywhere drops the
// good ones too. The first contour needs more than two points, while a later one of two points is
// accepted, as the rounding test above shows.
TEST(GCodeExport, WritesNothingWithoutAUsableContour) {
  const struct {
    const char* name;
    CoordRows x, y;
  } cases[] = {
      {"no cut contour", {}, {}},
      {"first contour of two points", {{0, 1}, {0, 1, 2, 3}}, {{0, 1}, {0, 1, 2, 3}}},
      {"later contour without points", {{0, 1, 2}, {}}, {{0, 1, 2}, {}}},
  };
  for (const auto& c : cases) EXPECT_FALSE(GCodeProgram(c.x, c.y)) << c.name;
}

TEST(DxfExport, PreambleAndItems) {
  DxfHeader head;
  head.minX = 1;
  head.maxX = 301;
  head.maxY = 50;
  // The preamble ends with the group code 0 and leaves its value open; the type name of the first
  // item has to follow directly.
  const QStringList preamble = DxfPreamble(head);
  EXPECT_EQ(preamble.first(), "  0");
  EXPECT_EQ(preamble.last(), "  0");
  EXPECT_TRUE(preamble.contains(QString::fromUtf8("Слой_1")));
  EXPECT_TRUE(preamble.contains("     0"));  // code 70 values right-aligned

  const CoordRows x{{-20, 10}}, y{{5, 0}};
  const QByteArray bytes = DxfDrawing(x, y, 10);
  EXPECT_TRUE(bytes.endsWith("ENDSEC\r\n  0\r\nEOF\r\n"));
  // Equal counts mean that no LF stands without its CR.
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));  // every line ends with CR LF
  EXPECT_EQ(x[0][0], -20);                            // the caller's contours stay where they were
  // smallest x -20 moves to 0; y is not negative and stays; scale 10
  EXPECT_TRUE(bytes.contains("VERTEX\r\n  8 \r\n0\r\n 10\r\n0\r\n 20\r\n50\r\n  0\r\n"));
  // The second point: x (10 + 20) * 10 = 300, y 0. Both points are moved by the same 20, so the
  // shape keeps its size.
  EXPECT_TRUE(bytes.contains(" 10\r\n300\r\n 20\r\n0\r\n"));
  // The header tells the drawing's own extents and its units (millimetres
  // at scale 10).
  EXPECT_TRUE(bytes.contains("$EXTMIN\r\n 10\r\n0\r\n 20\r\n0\r\n"));
  EXPECT_TRUE(bytes.contains("$EXTMAX\r\n 10\r\n300\r\n 20\r\n50\r\n"));
  EXPECT_TRUE(bytes.contains("$INSUNITS\r\n 70\r\n     4\r\n"));
  EXPECT_EQ(bytes.count("VERTEX"), 2);  // closed by its flag, the first point not repeated
}

// The scale is the number of file units in a centimetre. The DXF codes are 5 for centimetres, 4
// for millimetres, 14 for decimetres and 6 for metres; a scale that fits none of them gives 0, no
// unit.
TEST(DxfExport, UnitsOfTheScale) {
  const struct {
    double scale;
    int code;
  } cases[] = {{1, 5}, {10, 4}, {0.1, 14}, {0.01, 6}, {2, 0}, {25.4, 0}};
  for (const auto& c : cases) EXPECT_EQ(DxfUnitsCode(c.scale), c.code) << c.scale;
}

// A room with a hole, read back by an outside DXF library: closed polylines,
// the header's extents those of the entities, centimetres as units, the
// layer's Cyrillic name whole (the file names its code page).
TEST(DxfExport, RoomReadBackByOutsideLibrary) {
  // The reader is an optional tool of the machine, so the test is skipped without it instead of
  // failing.
  const QString python = vls::test::PythonWithDxfReader();
  if (python.isEmpty()) GTEST_SKIP() << "python3-ezdxf missing";
  QTemporaryDir dir;
  // The outline below runs from x = -15 to 365 and is moved by 15, to 0 and 380. The hole moves
  // with it: 85, 135 and 105 become 100, 150 and 120. At scale 10 all the numbers are ten times
  // larger, 478.06 becoming 4780.6.
  const struct {
    const char* name;
    double scale;
    QStringList expected;
  } cases[] = {
      {"cm.dxf",
       1.0,
       {"units 5 AC1009", "layer True", "extents -0 -0 380 478.06", "POLYLINE closed 4", "0 0", "380 0", "380 478.06",
        "0 478.06", "POLYLINE closed 3", "100 100", "150 100", "120 140"}},
      // a file named by a Cyrillic order name
      {"Иванов-12 мм.dxf",
       10.0,
       {"units 4 AC1009", "layer True", "extents -0 -0 3800 4780.6", "POLYLINE closed 4", "0 0", "3800 0",
        "3800 4780.6", "0 4780.6", "POLYLINE closed 3", "1000 1000", "1500 1000", "1200 1400"}},
  };
  // The script prints the lower extents negated, so a corner at zero shows as -0, which is why the
  // expected lines say "-0 -0". With -c, Python puts the first argument after the script, the
  // file's path, in sys.argv[1].
  const char* script =
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "h = doc.header\n"
      "print('units', h.get('$INSUNITS'), h.get('$ACADVER'))\n"
      // the layer named in Cyrillic, as its code page spells it
      "print('layer', doc.layers.has_entry('\\u0421\\u043b\\u043e\\u0439_1'))\n"
      "lo, hi = h.get('$EXTMIN'), h.get('$EXTMAX')\n"
      "print('extents %g %g %g %g' % (-lo[0], -lo[1], hi[0], hi[1]))\n"
      "for e in doc.modelspace():\n"
      "    print(e.dxftype(), 'closed' if e.is_closed else 'open', len(list(e.vertices)))\n"
      "    for v in e.vertices:\n"
      "        print('%g %g' % (v.dxf.location.x, v.dxf.location.y))\n";
  for (const auto& c : cases) {
    // The outline starts left of the origin: the file starts at 0.
    const QString path = SaveTemp(
        dir, c.name,
        DxfDrawing({{-15, 365, 365, -15}, {85, 135, 105}}, {{0, 0, 478.06, 478.06}, {100, 100, 140}}, c.scale));
    const ToolRun run = RunTool(python, {"-c", script, path});
    // Stops here if the library could not read the file, so that its own message is shown and not
    // a comparison with empty output.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts), c.expected) << c.name;
  }
}

// SVG counts y downwards, so the sheet turns the room over: y becomes 300 - y and the corner (0,
// 0) lands at (0, 300). The polygon repeats its first point at the end, and a side's length stands
// at the middle of the side.
TEST(SvgExport, DrawingSheetRectangle) {
  const QByteArray bytes = SvgDrawingSheet({{0, 400, 400, 0}}, {{0, 0, 300, 300}}, LetterLabel);
  const QStringList lines = CrLfLines(bytes);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_TRUE(lines.contains("<polygon class=\"fil0 str0\" points=\"0,300,400,300,400,0,0,0,0,300\"/>"));
  EXPECT_TRUE(lines.contains("<text x=\"200\" y=\"300\"  class=\"fil1 fnt1\">400</text>"));
  EXPECT_TRUE(lines.contains("<text x=\"0\" y=\"300\"  class=\"fil1 fnt0\">A</text>"));
  EXPECT_EQ(lines.last(), "</svg>");
  // The page holds the room at its true size, with a margin for the labels.
  EXPECT_TRUE(lines[4].startsWith("viewBox=\"-8 ")) << lines[4].toStdString();
}

// The cut is not turned over as the drawing is; it is only moved so that its smallest x, -15,
// becomes 0. That makes it 100 wide and 40 long. The first size line stands 30 units below the
// layout at either scale: 40 + 30 = 70 and 80 + 30 = 110.
TEST(SvgExport, CutSheetScaleAndSizes) {
  const CoordRows x{{-15, 85, 85}}, y{{0, 0, 40}};
  const QStringList plain = CrLfLines(SvgCutSheet(x, y, 1.0, false, LetterLabel));
  // The sizes stand a line of the 20-unit font apart under the layout.
  EXPECT_TRUE(plain.contains("<text x=\"5\" y=\"70\"  class=\"fil1 fnt0\">W=100</text>"));
  EXPECT_TRUE(plain.contains("<text x=\"5\" y=\"95\"  class=\"fil1 fnt0\">L=40</text>"));
  const QStringList doubled = CrLfLines(SvgCutSheet(x, y, 2.0, false, LetterLabel));
  EXPECT_TRUE(doubled.contains("<polygon class=\"fil0 str0\" points=\"0,0,200,0,200,80,0,0\"/>"));
  EXPECT_TRUE(doubled.contains("<text x=\"10\" y=\"110\"  class=\"fil1 fnt0\">W=200</text>"));
  // Two decimals, as every length label.
  EXPECT_TRUE(CrLfLines(SvgCutSheet({{0, 10}}, {{0, 35.123456}}, 1.0, false, LetterLabel))
                  .last(3)
                  .first()
                  .contains(">L=35.12<"));
  // Hiding the sizes drops both lines, not just their numbers.
  const QByteArray hidden = SvgCutSheet(x, y, 1.0, true, LetterLabel);
  EXPECT_FALSE(hidden.contains("W=") || hidden.contains("L="));
  // The scale changes the units, not the page's true size: the page is as
  // many centimetres wide either way.
  auto width = [](const QStringList& lines) {
    const QRegularExpressionMatch m = QRegularExpression(" width=\"([0-9.]+)cm\"").match(lines[3]);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
  };
  for (const QStringList* sheet : {&plain, &doubled}) {
    EXPECT_GT(width(*sheet), 100);  // the cut's 100 cm and the labels' margin
    EXPECT_LT(width(*sheet), 200);
  }
}

// The extension is added unless the name already ends with that of the chosen type, in capitals or
// not. Another ending is kept and not replaced, because a dot may belong to the order's name:
// Ivanov-12.1 must not lose its ".1".
TEST(ContourExportCommand, TheChosenTypeNamesTheFile) {
  const struct {
    const char* typed;
    ExportFormat format;
    const char* saved;
  } cases[] = {
      {"/tmp/room", ExportFormat::Svg, "/tmp/room.svg"},
      {"/tmp/room", ExportFormat::Dxf, "/tmp/room.dxf"},
      {"/tmp/room", ExportFormat::GCode, "/tmp/room.cnc"},
      {"/tmp/room", ExportFormat::Jpeg, "/tmp/room.jpg"},
      {"/tmp/room.DXF", ExportFormat::Dxf, "/tmp/room.DXF"},
      {"/tmp/room.svg", ExportFormat::Dxf, "/tmp/room.svg.dxf"},
      {"/tmp/Ivanov-12.1", ExportFormat::Svg, "/tmp/Ivanov-12.1.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithExportExtension(c.typed, c.format), QString(c.saved)) << c.typed;
}

// The number after each point's name tells which panel's sheet the point goes to, across all
// outlines. The first sheet therefore holds just A and B, and the second holds C and the point
// with the escaped name.
TEST(SvgExport, PanelSheetsPerPanel) {
  const QList<PanelOutline> outlines{
      {{"A", 0, 0, 0}, {"B", 0, 100, 0}, {"C", 1, 100, 50}},
      {{QString::fromUtf8("Д<1>"), 1, 0, 50}, {"E", 2, 10, 10}},
  };
  // The 2 is the index of the last panel, counted from zero, so three sheets come back.
  const QList<PanelSheet> sheets = SvgPanelSheets(outlines, 2, false, 1.0);
  ASSERT_EQ(sheets.size(), 3);
  const QString first = QString::fromUtf8(sheets[0].bytes);
  // PX 100, PY 0: (0,0) -> (0,100), (100,0) -> (0,0); side AB 100 at the middle
  EXPECT_TRUE(first.contains("points=\"0,100,0,0\"/>"));
  EXPECT_TRUE(first.contains("<text x=\"0\" y=\"50\"  class=\"fil1 fnt1\">100</text>"));
  // names are escaped UTF-8
  EXPECT_TRUE(QString::fromUtf8(sheets[1].bytes).contains(QString::fromUtf8(">Д&lt;1&gt;</text>")));
  const QString mirrored = QString::fromUtf8(SvgPanelSheets(outlines, 0, true, 1.0)[0].bytes);
  // A and B both have y 0, so mirroring across the panel leaves their points as they were.
  // Mirroring along it would swap them.
  EXPECT_TRUE(mirrored.contains("points=\"0,100,0,0\"/>"));
  // The extension is taken off first and put back after the number, so the result is not
  // order.svg_Полотно 2.svg.
  EXPECT_EQ(NumberedFileName("/tmp/order.svg", QString::fromUtf8("Полотно "), 2, ".svg"),
            QString::fromUtf8("/tmp/order_Полотно 2.svg"));
}

// A real PNG and not just some bytes, because the outside renderer has to decode it. The buffer
// writes straight into png and has to be open before the image is saved.
QByteArray SmallPng() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

TEST(SvgExport, PictureDrawingLayers) {
  PictureDrawingInput in;
  in.cutX = {{0, 200, 200, 0}, {50, 60, 60, 50}};
  in.cutY = {{0, 0, 100, 100}, {50, 50, 60, 60}};
  // A shrink is a fraction taken off: 0.05 leaves the factor 0.95. For 1.2 that would give a
  // negative factor, and the drawing keeps 1 for that direction, as "scale(0.95 1)" shows.
  in.shrinkAcross = 0.05;
  in.shrinkAlong = 1.2;
  in.label = LetterLabel;
  const QByteArray png = SmallPng();
  in.applies = {{"first", 1, 0.5, 0.5, 0, 0, 0}, {"missing", 2, 1, 1, 0, 0, 0}, {"third & last", 1, 1, 1, 10, 0, 0}};
  // Empty bytes mean that the picture is not there. The second entry then gets no layer but keeps
  // its number, so layers 3 and 5 are written and 4 is left out.
  in.pictureData = [png](int id) { return id == 1 ? png : QByteArray(); };
  in.rulers = {{0, 0, 30, 40}};
  const QByteArray bytes = *SvgPictureDrawing(in);
  const QString text = QString::fromUtf8(bytes);
  // A square page of max(W, H) + 100 units, one unit a centimetre at scale 1.
  EXPECT_TRUE(text.contains(" width=\"300cm\"  height=\"300cm\"  version=\"1.1\""));
  EXPECT_TRUE(text.contains("\r\n viewBox=\"-50 -50 300 300\">\r\n"));
  EXPECT_TRUE(text.contains("id=\"layer3\""));
  EXPECT_FALSE(text.contains("id=\"layer4\""));
  EXPECT_TRUE(text.contains("id=\"layer5\""));
  EXPECT_TRUE(text.contains("<image id=\"third &amp; last\""));
  EXPECT_TRUE(text.contains("scale(0.95 1)"));
  // Without allVertexLabels the first point is named and B is not.
  EXPECT_EQ(text.count("class=\"fil1 fnt0\">A</text>"), 1);
  EXPECT_FALSE(text.contains(">B</text>"));
  EXPECT_TRUE(text.contains("stroke=\"gray\""));
  // After the turn the ruler's 40 lies across: 40 * 0.95 = 38, and the root of 30² + 38² is 48.41.
  // The plain distance would have been 50.
  EXPECT_TRUE(text.contains(">48.41</text>"));  // (30, 40) turned and shrunk by 0.95 across

  // The two contours have eight points, lettered on from one contour to the next, so the last is
  // H. hideSizes takes away the ruler's number but leaves its grey line.
  in.allVertexLabels = true;
  in.hideSizes = true;
  const QString all = QString::fromUtf8(*SvgPictureDrawing(in));
  EXPECT_TRUE(all.contains(">H</text>"));
  EXPECT_TRUE(all.contains("stroke=\"gray\""));
  EXPECT_FALSE(all.contains(">48.41</text>"));

  // One point makes no outline, and the result is empty. The calls above read it with * because
  // their contours are usable.
  in.cutX = {{0}};
  in.cutY = {{0}};
  EXPECT_FALSE(SvgPictureDrawing(in));
}

// Base64 turns 3 bytes into 4 characters, so 231 bytes give 77 * 4 = 308 characters, exactly four
// lines of 77. With nothing left over, an empty line still comes before the closing quote.
TEST(SvgExport, PictureBase64Lines) {
  PictureDrawingInput in;
  in.cutX = {{0, 10, 10}};
  in.cutY = {{0, 0, 10}};
  in.label = LetterLabel;
  in.applies = {{"p", 7, 1, 1, 0, 0, 0}};
  const QByteArray data(231, 'x');  // 308 Base64 characters, four whole lines
  in.pictureData = [data](int) { return data; };
  const QStringList lines = CrLfLines(*SvgPictureDrawing(in));
  const qsizetype at = lines.indexOf(QRegularExpression("^<image .*base64,$"));
  // The lines after this one are read by index, so the test must stop if the image element was not
  // found.
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1].size(), 77);
  EXPECT_EQ(lines[at + 2].size(), 77);
  EXPECT_EQ(lines[at + 4].size(), 77);
  EXPECT_EQ(lines[at + 5], "");
  EXPECT_EQ(lines[at + 6], "\"/>");
  EXPECT_EQ(QByteArray("abc").toBase64(), "YWJj");
  // One byte gives two characters and two padding signs; the encoder must keep the padding.
  EXPECT_EQ(QByteArray("a").toBase64(), "YQ==");
}

// Every SVG the exports write is well-formed and, rendered by an outside
// reader at one pixel a millimetre, shows the whole room at its true size:
// the outline's ink spans the room's centimetres and nothing touches the
// page's edge.
TEST(SvgExport, OutsideReadersShowEverySheetWholeAtTrueSize) {
  if (!HasTool("xmllint") || !HasTool("rsvg-convert")) GTEST_SKIP() << "xmllint or rsvg-convert missing";
  PictureDrawingInput in;
  in.cutX = {{0, 200, 200, 0}};
  in.cutY = {{0, 0, 100, 100}};
  in.label = LetterLabel;
  const QByteArray png = SmallPng();
  in.applies = {{"pic", 1, 0.5, 0.5, 50, -50, 0.3}};  // on the ceiling, 50 cm in from A
  in.pictureData = [png](int) { return png; };
  in.rulers = {{0, 0, 30, 40}};
  // The same drawing with ten units to a centimetre. Its true size must not change, so both rows
  // of the table expect 200 by 100 cm.
  PictureDrawingInput zoomed = in;
  zoomed.scale = 10;
  // A room 150 x 120 cm with a hole, its corner left of the origin.
  const CoordRows x{{-10, 140, 140, -10}, {20, 40, 30}}, y{{0, 0, 120, 120}, {20, 20, 50}};
  // The sizes are those seen on the page. The panel is 150 along x and 120 along y but is drawn
  // turned, so its row says 120 wide and 150 high.
  const struct {
    const char* name;
    QByteArray bytes;
    double roomWidth, roomHeight;  // cm, as drawn on the page
  } files[] = {
      {"drawing.svg", SvgDrawingSheet(x, y, LetterLabel), 150, 120},
      {"cut.svg", SvgCutSheet(x, y, 1.0, false, LetterLabel), 150, 120},
      {"cut-mm.svg", SvgCutSheet(x, y, 10.0, false, LetterLabel), 150, 120},
      // turned by a quarter: the panel's x runs down the page
      {"panel.svg", SvgPanelSheets({{{"A&B", 0, 0, 0}, {"B", 0, 150, 0}, {"C", 0, 150, 120}}}, 0, false, 1.0)[0].bytes,
       120, 150},
      {"picture.svg", *SvgPictureDrawing(in), 200, 100},
      {"picture-mm.svg", *SvgPictureDrawing(zoomed), 200, 100},
  };
  QTemporaryDir dir;
  for (const auto& f : files) {
    const QString path = SaveTemp(dir, f.name, f.bytes);
    // --nonet keeps the parser off the network, so the check does not depend on a connection;
    // --noout leaves just the errors and the exit code.
    const ToolRun lint = RunTool("xmllint", {"--noout", "--nonet", path});
    EXPECT_EQ(lint.exitCode, 0) << f.name << lint.err.toStdString();
    const QString out = path + ".png";
    // An inch is 25.4 mm, so 25.4 dots an inch make one pixel a millimetre, and a length in
    // centimetres times 10 is its length in pixels.
    const ToolRun render = RunTool("rsvg-convert", {"--dpi-x", "25.4", "--dpi-y", "25.4", "-o", out, path});
    ASSERT_EQ(render.exitCode, 0) << f.name << render.err.toStdString();
    QImage image(out);
    ASSERT_FALSE(image.isNull()) << f.name;
    const QRegularExpressionMatch size =
        QRegularExpression(" width=\"([0-9.]+)cm\"\\s+height=\"([0-9.]+)cm\"").match(QString::fromUtf8(f.bytes));
    ASSERT_TRUE(size.hasMatch()) << f.name;
    // The page's size in pixels need not be whole, so one pixel of rounding is allowed.
    EXPECT_NEAR(image.width(), size.captured(1).toDouble() * 10, 1.0) << f.name;
    EXPECT_NEAR(image.height(), size.captured(2).toDouble() * 10, 1.0) << f.name;
    // The bounds start inside out, so the first dark pixel sets all four. On a blank page right
    // stays -1, which the assertion after the loop catches.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int yy = 0; yy < image.height(); ++yy)
      for (int xx = 0; xx < image.width(); ++xx)
        if (qAlpha(image.pixel(xx, yy)) > 64 && qGray(image.pixel(xx, yy)) < 200) {
          left = std::min(left, xx);
          right = std::max(right, xx);
          top = std::min(top, yy);
          bottom = std::max(bottom, yy);
        }
    ASSERT_GE(right, 0) << f.name << " renders blank";
    // Two pixels are allowed for soft edges: a room 150 cm wide must show at least 1498 pixels of
    // ink. Labels count as ink too, so this is a lower bound and not an exact size.
    EXPECT_GE(right - left + 1, f.roomWidth * 10 - 2) << f.name;
    EXPECT_GE(bottom - top + 1, f.roomHeight * 10 - 2) << f.name;
    // Ink on the outermost row or column of pixels is taken as a sign that the page cuts the
    // drawing off.
    EXPECT_TRUE(left > 0 && top > 0 && right < image.width() - 1 && bottom < image.height() - 1)
        << f.name << " is cut at the page's edge";
  }
}

// The parts are joined with a hyphen, empty ones are left out, and slashes and colons are dropped.
// The given word is used when no usable name remains, as for "..", and is put in front of a name
// that starts with a dot.
TEST(ExportFiles, NamesAndWriteFailures) {
  const struct {
    QStringList parts;
    const char* name;
  } cases[] = {
      {{"Ivanov", "12-1"}, "Ivanov-12-1"},
      {{"", ""}, "order"},
      {{"..", ""}, "order"},
      {{".hidden", "1"}, "order-.hidden-1"},
      {{"a/b:c", "1"}, "abc-1"},
      // an order name in Cyrillic and quotes stays whole
      {{"Иванов «Потолки»", "12/1"}, "Иванов «Потолки»-121"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.parts, "order"), QString::fromUtf8(c.name)) << c.name;

  QTemporaryDir dir;
  const QString good = dir.filePath("out.cnc");
  QString error;
  EXPECT_TRUE(WriteExportFile(good, "G90\r\n", &error));
  // The export does not create a missing folder. The write fails, and the message names the path
  // as the platform spells it.
  const QString bad = dir.filePath("missing-folder/out.cnc");
  EXPECT_FALSE(WriteExportFile(bad, "G90\r\n", &error));
  EXPECT_TRUE(error.contains(QDir::toNativeSeparators(bad))) << error.toStdString();
}

// Gives the wordings that the tests compare in full; any other id comes back as its number, so a
// test can tell which text was asked for. The blank after "Полотно" ends up in the file name,
// before the panel's number.
QString ExportText(vls::TextId id) {
  if (id == vls::txt::PartPrint) return QString::fromUtf8("Полотно ");
  if (id == vls::files::filetext::ReplaceFile) return "File already saved! Replace?";
  if (id == vls::files::filetext::CannotWrite) return "Cannot write the file %1";
  return QString::number(id.number());
}

// The drawing is 400 by 300 and the cut 300 by 400, so the sizes in a file tell which of the two
// it was made from.
ContourExportData SampleDrawing() {
  ContourExportData d;
  d.contourX = {{0, 400, 400, 0}};
  d.contourY = {{0, 0, 300, 300}};
  d.cutX = {{0, 300, 300, 0}};
  d.cutY = {{0, 0, 400, 400}};
  d.panels = {{{"A", 0, 0, 0}, {"B", 0, 100, 0}, {"C", 1, 100, 50}, {"D", 2, 0, 50}}};
  d.lastPanel = 2;
  d.label = LetterLabel;
  return d;
}

TEST(ContourExportCommand, FilesByFormatAndPage) {
  EXPECT_EQ(ContourExportFilterText(PagePanels), vls::files::filetext::ExportFilterPanels);
  EXPECT_EQ(ContourExportFilterText(PageFax), vls::files::filetext::ExportFilterAll);
  EXPECT_EQ(ContourExportFilterText(PageMounting), vls::files::filetext::ExportFilterAll);

  QTemporaryDir dir;
  const QString chosen = dir.filePath("order.svg");
  // hasStrips decides what the panels page writes: with it a file for each of the panels 0 to
  // lastPanel, here three, and without it the single cut sheet.
  ContourExportData withStrips = SampleDrawing();
  withStrips.hasStrips = true;
  ContourExportData noCut = SampleDrawing();
  noCut.cutX.clear();
  noCut.cutY.clear();
  // The chosen path is used as it stands: DXF and G-code go into order.svg here, because the
  // extension is not this function's concern. The G-code marker X4000 Y3000 can come from the cut
  // alone; the drawing would give X3000 Y4000.
  const struct {
    const char* name;
    ExportFormat format;
    int page;
    ContourExportData data;
    QStringList files;
    const char* marker;  // in the first file
  } cases[] = {
      {"drawing sheet", ExportFormat::Svg, PageFax, SampleDrawing(), {"order.svg"}, "font-size:4;"},
      {"cut sheet", ExportFormat::Svg, PagePanels, SampleDrawing(), {"order.svg"}, "L=400"},
      {"panel sheets",
       ExportFormat::Svg,
       PagePanels,
       withStrips,
       {QString::fromUtf8("order_Полотно 1.svg"), QString::fromUtf8("order_Полотно 2.svg"),
        QString::fromUtf8("order_Полотно 3.svg")},
       "font-size:10;"},
      {"picture drawing", ExportFormat::Svg, PageDraft, SampleDrawing(), {"order.svg"}, "inkscape:groupmode"},
      {"DXF of the drawing", ExportFormat::Dxf, PagePicture, SampleDrawing(), {"order.svg"}, "POLYLINE"},
      {"G-code of the cut", ExportFormat::GCode, PageCutting, SampleDrawing(), {"order.svg"}, "G01 X4000 Y3000"},
      {"G-code without a cut", ExportFormat::GCode, PageCutting, noCut, {}, nullptr},
  };
  for (const auto& c : cases) {
    // All the cases share one folder, so it is emptied first; otherwise the listing would show
    // files of the case before.
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(f));
    const ExportOutcome outcome = WriteVectorExport(c.format, c.page, chosen, c.data, ExportText);
    // The case without a cut passes here too: having nothing to write is not an error, it just
    // leaves no files.
    EXPECT_TRUE(outcome.error.isEmpty()) << c.name;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), c.files) << c.name;
    // The row that writes no file has no marker, which also keeps first() from being called on an
    // empty list.
    if (c.marker) {
      QFile f(dir.filePath(c.files.first()));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
      EXPECT_TRUE(f.readAll().contains(c.marker)) << c.name;
    }
  }
  const ExportOutcome failed =
      WriteVectorExport(ExportFormat::Dxf, PageFax, dir.filePath("none/x.dxf"), SampleDrawing(), ExportText);
  // Only the start is compared, so the message may go on with the system's reason.
  EXPECT_TRUE(failed.error.startsWith("Cannot write the file " + QDir::toNativeSeparators(dir.filePath("none/x.dxf"))));
}

TEST(ContourExportCommand, DialogAndOverwriteQuestion) {
  QTemporaryDir dir;
  const QString path = dir.filePath("7.cnc");
  {
    // Each block has its own prompt, so the questions and texts it looks at come from that one
    // run.
    vls::ScriptedPrompt prompt;
    // The 4 is the entry chosen in the dialog's filter list, here G-code, as made->format
    // confirms.
    prompt.answerPath(path, 4);
    const auto made = RunContourExport(prompt, ExportText, PageFax, "7", dir.path(), SampleDrawing());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->format, ExportFormat::GCode);
    EXPECT_EQ(made->written, QStringList{path}) << "the caller tells where it wrote";
    EXPECT_EQ(prompt.asked().first().file.fileName, "7");
    // ExportText answers with the id's number for this text, so the filter shows up as a number.
    EXPECT_EQ(prompt.asked().first().file.filter, "1068");
    EXPECT_TRUE(QFile::exists(path));
  }
  {
    // No cut laid yet: nothing to write, and that is told rather than passed over.
    ContourExportData noCut = SampleDrawing();
    noCut.cutX.clear();
    noCut.cutY.clear();
    vls::ScriptedPrompt prompt;
    prompt.answerPath(dir.filePath("uncut.cnc"), 4);
    const auto made = RunContourExport(prompt, ExportText, PageCutting, "7", dir.path(), noCut);
    // A result with no files differs from no result: the export was carried through but had
    // nothing to write. Giving up, as in the blocks below, returns no result.
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->written.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("uncut.cnc")));
    ASSERT_EQ(prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
    EXPECT_EQ(prompt.texts().last(), QString::number(vls::files::filetext::NothingToSaveBeforeCut.number()));
  }
  // Cuts the file written by the first block down to one byte. If it still has that size after the
  // answer No, it was not written over.
  QFile::resize(path, 1);
  {
    vls::ScriptedPrompt prompt;
    prompt.answerPath(path, 4).answer(vls::PromptAnswer::No);
    EXPECT_FALSE(RunContourExport(prompt, ExportText, PageFax, "7", dir.path(), SampleDrawing()));
    EXPECT_EQ(QFileInfo(path).size(), 1);
    // The whole list is compared: after the refusal no further message may follow.
    EXPECT_EQ(prompt.texts(), (QList<QString>{"File already saved! Replace?"}));
  }
  {
    // The panels page offers no DXF or G-code entry.
    vls::ScriptedPrompt prompt;
    prompt.answerPath(dir.filePath("p.dxf"), 3);
    EXPECT_FALSE(RunContourExport(prompt, ExportText, PagePanels, "7", dir.path(), SampleDrawing()));
    EXPECT_FALSE(QFile::exists(dir.filePath("p.dxf")));
  }
  {
    vls::ScriptedPrompt prompt;
    prompt.answerPath(dir.filePath("gone/p.svg"), 2);
    // A failed write still returns a result; the failure reaches the user through the error
    // message, which has to be the last thing shown.
    EXPECT_TRUE(RunContourExport(prompt, ExportText, PageFax, "7", dir.path(), SampleDrawing()));
    ASSERT_EQ(prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
    EXPECT_TRUE(prompt.texts().last().contains(QDir::toNativeSeparators(dir.filePath("gone/p.svg"))));
  }
}

// The status line after an export: the one file, or how many and which.
TEST(ContourExportCommand, WrittenFilesAreNamed) {
  // An id other than these two gives an empty text, so asking for the wrong one fails the
  // comparison.
  const auto text = [](vls::TextId id) {
    if (id == vls::files::filetext::SavedToFile) return QStringLiteral("Saved to the file %1");
    if (id == vls::files::filetext::SavedToFiles) return QStringLiteral("Saved to %1 files: %2");
    return QString();
  };
  const struct {
    QStringList files;
    QString told;
  } cases[] = {
      {{"/out/7.dxf"}, "Saved to the file " + QDir::toNativeSeparators("/out/7.dxf")},
      {{"/out/7_1.svg", "/out/7_2.svg"},
       "Saved to 2 files: " + QDir::toNativeSeparators("/out/7_1.svg") + ", " +
           QDir::toNativeSeparators("/out/7_2.svg")},
  };
  // One file is told by its path alone. For more, the count fills %1 and the paths, joined with a
  // comma and a blank, fill %2. Paths are shown with the platform's own separators.
  for (const auto& c : cases) EXPECT_EQ(WrittenFilesText(c.files, text), c.told) << c.files.join(u' ').toStdString();
}

}  // namespace
