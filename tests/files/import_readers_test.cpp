// The DXF, Zendarick and Tarvel order imports: the Zendarick binary reader
// (its bounds, records and seam pair), the Tarvel figure and seam records,
// and each file loaded into a new order on SQLite and PostgreSQL, with the
// files and choices that end the import with its message or without one.

#include "catalog/datacatalog.h"
#include "files/import/dxforder.h"
#include "files/import/importchooser.h"
#include "tests/files/importdbtest.h"
#include "tests/files/wholefile.h"
#include "files/import/orderfileloader.h"
#include "files/import/tarvel.h"
#include "files/import/zendarick.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace vls::files::import;
using vls::files::AssembledOutline;
using vls::files::CadShapes;

namespace {

// ---- Zendarick files written by the test

struct ZdqSpec {
  // Index of the last corner, not a count: ZdqBytes writes vertex room for one corner more, so 3
  // goes with the 4 x 4 table.
  qint32 lastVertex = 3;
  QByteArray number = "17";
  QByteArray note = "call\r\nfirst";
  QByteArray company = "Firm";
  QByteArray nick = "Ivanov";
  int streetLength = -1;  // -1: the street's own length
  QByteArray street = "Lenina 1";
  // The corners the seam joins, counted from 0. On the default room 0 and 2 are a diagonal, and
  // the drawing text ends in Shov(0,0,4,1,0,0).
  qint32 a = 0, b = 2;
  std::vector<float> table;  // empty: a 4 x 4 room of 4000 x 3000 mm
  qint64 tableEntries = -1;  // entries written; -1: all of the table
  QByteArray texture = "Matt";
  // A length of 0 or more replaces only the length byte and leaves the texture's bytes as they
  // are, so the two can disagree; -1 writes the true length.
  int textureLength = -1;
};

// The bytes are put in little-endian order explicitly, so the test file is the same on any host.
void ZdqInt(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// Writes one length byte and then the text, with no terminator. A given length changes only that
// byte: 40 with "Sat" promises 40 bytes and supplies 3.
void ZdqText(QByteArray& out, const QByteArray& text, int length = -1) {
  out.append(char(length < 0 ? text.size() : length));
  out.append(text);
}

// Builds a whole file from the spec, field after field without padding. Texts vary in length, so
// every later offset depends on the earlier ones, and the order of these appends is the format
// itself. The spec can make the corner count, the table and the length bytes contradict each
// other.
QByteArray ZdqBytes(const ZdqSpec& s) {
  QByteArray out("ZDQ1");
  ZdqInt(out, s.lastVertex);
  ZdqText(out, "Zendarick");
  out.append(4, '\0');
  ZdqText(out, s.number);
  ZdqText(out, s.note);
  ZdqText(out, s.company);
  ZdqText(out, s.nick);
  // An explicit street length writes the byte alone. ZdqText would add the street's bytes too, and
  // a reader that skips the street would then take them for the fields that follow.
  if (s.streetLength < 0)
    ZdqText(out, s.street);
  else
    out.append(char(s.streetLength));  // no text follows a length of no text
  out.append(17, '\0');
  ZdqInt(out, s.a);
  ZdqInt(out, s.b);
  // Widened before adding one: the largest 32-bit last vertex would overflow otherwise. A negative
  // last vertex gives a count of zero or less, which the clamp below turns into no records.
  const qint64 n = qint64(s.lastVertex) + 1;
  // The vertex records of a count no file holds are not written.
  out.append(qsizetype(12 * std::clamp<qint64>(n, 0, 2000) + 4), '\0');
  std::vector<float> table = s.table;
  // Row by row, the distance from corner i to corner j stands at i * 4 + j. Sides are 4000 and
  // 3000, both diagonals 5000, and a corner is 0 from itself; the table is symmetric, so each
  // distance stands twice.
  if (table.empty()) table = {0, 4000, 5000, 3000, 4000, 0, 3000, 5000, 5000, 3000, 0, 4000, 3000, 5000, 4000, 0};
  // The number of entries written is independent of the corner count and of the table's size,
  // which lets a case claim more corners than its distances cover.
  const qint64 entries = s.tableEntries < 0 ? qint64(table.size()) : s.tableEntries;
  for (qint64 i = 0; i < entries; ++i) {
    char b[4];
    // Entries past the end of the table are written as zero, so the thousand-corner file needs
    // only a count and no table of a million values.
    qToLittleEndian(i < qint64(table.size()) ? table[std::size_t(i)] : 0.0f, b);
    out.append(b, 4);
  }
  out.append(4, '\0');
  ZdqText(out, s.texture, s.textureLength);
  return out;
}

TEST(ZendarickReader, SeamPairNumbers) {
  // Here n is the highest corner index, not the number of corners: with n = 4 the pair (0, 4) has
  // a number and (0, 5) has none. Corners 0 to 4 make ten pairs, and (2, 4) is the tenth. The
  // result 0 means no pair, as for ends in falling order, a negative end or an end above n.
  const struct {
    int n, a, b, k;
  } cases[] = {
      {4, 1, 2, 1},
      {4, 0, 2, 5},
      {4, 1, 3, 8},
      {4, 0, 4, 7},
      {4, 2, 1, 0},
      {4, 2, 4, 10},
      {4, 3, 4, 3},
      {4, -1, 1, 0},
      {4, 0, 5, 0},
      {1, 0, 1, 1},
      {2, 0, 2, 3},
      // seam ends at the ends of the 32-bit range never overflow
      {4, INT_MAX, INT_MIN, 0},
      {4, INT_MAX, INT_MAX, 0},
      {4, INT_MIN, INT_MAX, 0},
      {INT_MIN, 0, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ZendarickSeamPair(c.n, c.a, c.b), c.k) << c.n << " " << c.a << "," << c.b;
}

// Reads a well-formed file back field by field, then three variations that are odd but still
// readable. The drawing text walks the table row by row and names each pair with the lower corner
// first, so row 1, column 0 appears as a second 0_1.
TEST(ZendarickReader, FieldsAndDrawingText) {
  const std::optional<ZendarickFile> f = ReadZendarickFile(ZdqBytes({}));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->lastVertex, 3);
  EXPECT_EQ(f->orderNumber, QStringLiteral("17"));
  EXPECT_EQ(f->nick, QStringLiteral("Ivanov"));
  EXPECT_EQ(f->street, QStringLiteral("Lenina 1"));
  EXPECT_EQ(f->textureName, QStringLiteral("Matt"));
  // A symmetric table gives each pair twice, the upper half first.
  EXPECT_EQ(ZendarickDrawingText(*f),
            QStringLiteral("Last=4;0_1=4.0000;0_2=5.0000;0_3=3.0000;0_1=4.0000;1_2=3.0000;1_3=5.0000;"
                           "0_2=5.0000;1_2=3.0000;2_3=4.0000;0_3=3.0000;1_3=5.0000;2_3=4.0000;Shov(0,0,4,1,0,0);"));

  // Entries below one, not numbers or infinite measure nothing; the rest
  // are metres with four decimals.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ZdqSpec odd;
  odd.lastVertex = 2;
  // Three rows of three. 3500 becomes 0_1=3.5000 and the 1 in row 1 becomes 1_2=0.0010, so one is
  // still accepted. 0.9, the zeros, the NaN and the infinity are dropped. The last 5 is above one
  // but lies on the diagonal, a corner against itself, and is left out as well.
  odd.table = {0, 3500, 0.9f, 0, 0, 1, nan, inf, 5};
  odd.a = 0;
  odd.b = 2;
  const std::optional<ZendarickFile> g = ReadZendarickFile(ZdqBytes(odd));
  ASSERT_TRUE(g);
  EXPECT_EQ(ZendarickDrawingText(*g), QStringLiteral("Last=3;0_1=3.5000;1_2=0.0010;Shov(0,0,3,1,0,0);"));

  // A street length byte of 200 is no street; a texture name running past
  // the end is cut there.
  ZdqSpec texts;
  texts.streetLength = 200;
  // The texture name is the last field, so a length of 40 over three bytes runs past the end of
  // the file. That shortens the name but does not refuse the file.
  texts.textureLength = 40;
  texts.texture = "Sat";
  const std::optional<ZendarickFile> h = ReadZendarickFile(ZdqBytes(texts));
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->street.isEmpty());
  // This also shows that the rejected street length moved the reader by its own byte only: had it
  // skipped 200 bytes, the texture would not be found.
  EXPECT_EQ(h->textureName, QStringLiteral("Sat"));
  // Texts are Windows-1251.
  ZdqSpec cyrillic;
  // One byte per letter. Written as hex because the same name typed as a plain literal would carry
  // the source file's encoding.
  cyrillic.nick = QByteArray("\xCF\xE5\xF2\xF0\xEE\xE2");  // Петров
  EXPECT_EQ(ReadZendarickFile(ZdqBytes(cyrillic))->nick, QStringLiteral("Петров"));
}

TEST(ZendarickReader, FilesThatDoNotHoldTheirFieldsAreRefused) {
  const QByteArray whole = ZdqBytes({});
  // Cut anywhere before the texture name's length byte: refused, never read
  // past the end.
  const qsizetype needed = whole.size() - 4;
  // Each prefix is a view into the complete buffer, so the missing bytes still lie right behind
  // it. A reader that ignored the view's size would find them and accept the file, and the
  // expectation would fail.
  for (qsizetype size = 0; size < needed; ++size)
    EXPECT_FALSE(ReadZendarickFile(QByteArrayView(whole.constData(), size))) << size;
  // The shortest accepted file: the texture's length byte says 4 and none of the four letters
  // follow.
  EXPECT_TRUE(ReadZendarickFile(QByteArrayView(whole.constData(), needed)));

  // A last vertex of 9 means 10 corners and 100 distances where 16 are written. The largest 32-bit
  // value cannot be raised by one in 32 bits, and -7 gives a count below zero, so the count has to
  // be checked before it is used as a size.
  const struct {
    const char* name;
    qint32 lastVertex;
    qint64 entries;
  } cases[] = {
      {"more vertices than distances", 9, 16},
      {"over a thousand vertices", 1000, 16},
      {"the largest count", std::numeric_limits<qint32>::max(), 16},
      {"a negative count", -7, 0},
  };
  for (const auto& c : cases) {
    ZdqSpec s;
    s.lastVertex = c.lastVertex;
    s.tableEntries = c.entries;
    EXPECT_FALSE(ReadZendarickFile(ZdqBytes(s))) << c.name;
  }
  // The limit itself is allowed: last vertex 999 is a thousand corners, with all 1000 * 1000
  // distances really present in the file.
  ZdqSpec thousand;
  thousand.lastVertex = 999;
  thousand.tableEntries = 1000 * 1000;
  EXPECT_TRUE(ReadZendarickFile(ZdqBytes(thousand)));
}

// ---- Tarvel records

TarvelLines TrqLines(const QStringList& lines) { return TarvelLines(lines); }

// One figure block: kind, vertex, texts 3, 4, 5, position, text 7, points.
QStringList TrqBlock(const QString& kind, const QString& vertex, const QString& t3, const QString& t4,
                     const QString& t5, const QString& position, const QString& t7, const QString& points) {
  // A block is 17 lines. These eight take places 0 to 7, with a filler at 2; eight more fillers
  // take 8 to 15, and the number of points stands last at 16. TrqFile divides by 17 to count
  // blocks, so the length must stay in step.
  QStringList b{kind, vertex, QStringLiteral("junk"), t3, t4, t5, position, t7};
  for (int i = 8; i < 16; ++i) b << QStringLiteral("x");
  b << points;
  return b;
}

// Checks one block of each kind alone, then several in a row, then a block count and a file end
// that give no records.
TEST(TarvelRecords, FigureBlocks) {
  // Numbers are read from the start of the text: "4.9" is kind 4, "3,7" is vertex 3, "x" is 0. In
  // measures a comma counts as a decimal point, so "1.234,5" stops at its second separator and
  // gives 1.234. A cut-out placed at 100 is recorded at 80.0000, while 10 or an empty place gives
  // 0.0000.
  const struct {
    const char* name;
    QStringList block;
    QString record;
    // How many corners the figure adds to the outline. A rectangle adds 3 when text 5 is 0 and 4
    // when it is 0,5; an arc adds its number of points, a cut corner 1, and a removed corner takes
    // one away.
    int vertexChange;
  } cases[] = {
      {"rectangle at a side", TrqBlock("1", "2", "50", "30,5", "0", "1", "", ""), "Form1(1,1,4,2,0,0,0,50,30.5,0);", 3},
      {"rectangle off the corner", TrqBlock("1", "2", "50", "30", "0,5", "0", "", ""),
       "Form1(1,0,4,2,0.5,0,0,50,30,0);", 4},
      {"cut-out", TrqBlock("2", "1", "40", "20", "100", "", "60", ""), "Form1(1,2,4,1,80.0000,60,60,40,20,1);", 4},
      {"cut-out without a side", TrqBlock("2", "1", "40", "20", "", "", "60", ""),
       "Form1(1,2,4,1,0.0000,60,60,40,20,1);", 4},
      {"cut-out past its side", TrqBlock("2", "1", "40", "20", "10", "", "60", ""),
       "Form1(1,2,4,1,0.0000,60,60,40,20,1);", 4},
      {"arc segment", TrqBlock("3", "3", "1,25", "", "", "0", "", "12"), "Form1(4,0,13,3,0,0,0,13,1.25);", 12},
      {"arc segment without points", TrqBlock("3", "3", "7", "", "", "1", "", ""), "Form1(4,1,1,3,0,0,0,1,7);", 0},
      {"cut corner", TrqBlock("4.9", "2", "15", "25", "", "", "", ""), "Form1(5,0,2,2,25,15);", 1},
      {"removed corner", TrqBlock("5", "3 ", "", "", "", "", "", ""), "Form1(10,1,0,3);", -1},
      {"vertex line with a comma", TrqBlock("5", "3,7", "", "", "", "", "", ""), "Form1(10,1,0,3);", -1},
      {"value copied as a number", TrqBlock("4", "0", "1.234,5", "x", "", "", "", ""), "Form1(5,0,2,0,0,1.234);", 1},
      {"kind 6", TrqBlock("6", "1", "1", "1", "1", "1", "1", "1"), "", 0},
      {"kind -1", TrqBlock("-1", "1", "1", "1", "1", "1", "1", "1"), "", 0},
      {"kind abc", TrqBlock("abc", "1", "1", "1", "1", "1", "1", "1"), "", 0},
  };
  for (const auto& c : cases) {
    // Both are in-out values: the call moves the cursor on and adjusts the corner count. Starting
    // at 6 rather than 0 lets a removed corner show as 5.
    qint64 cursor = 0, vertices = 6;
    EXPECT_EQ(TarvelFigureRecords(TrqLines(c.block), cursor, 1, vertices), c.record) << c.name;
    EXPECT_EQ(vertices, 6 + c.vertexChange) << c.name;
    // The cursor moves a full block even for kinds that give no record; otherwise the next block
    // would be read from the middle of this one.
    EXPECT_EQ(cursor, 17) << c.name;
  }

  // Blocks take their numbers by position; the cursor passes every block.
  QStringList three = QStringList{QStringLiteral("head")} + TrqBlock("1", "0", "5", "6", "0", "0", "", "") +
                      TrqBlock("0", "0", "", "", "", "", "", "") + TrqBlock("4", "1", "2", "3", "", "", "", "");
  // The cursor starts at 1 to pass the "head" line, and three blocks of 17 bring it to 52. The
  // corners go from 4 to 8: 3 for the rectangle, none for the empty block, 1 for the cut corner.
  // The empty block still uses up number 2, so the cut corner is Form3.
  qint64 cursor = 1, vertices = 4;
  EXPECT_EQ(TarvelFigureRecords(TrqLines(three), cursor, 3, vertices),
            QStringLiteral("Form1(1,0,4,0,0,0,0,5,6,0);Form3(5,0,2,1,3,2);"));
  EXPECT_EQ(cursor, 52);
  EXPECT_EQ(vertices, 8);
  // No blocks, and a file ending inside a block.
  cursor = 1;
  // A negative block count reads nothing and leaves the cursor where it was.
  EXPECT_TRUE(TarvelFigureRecords(TrqLines(three), cursor, -2, vertices).isEmpty());
  EXPECT_EQ(cursor, 1);
  // The list has 52 lines, so from 40 only 12 are left for a block of 17.
  cursor = 40;
  EXPECT_THROW(TarvelFigureRecords(TrqLines(three), cursor, 1, vertices), TarvelMissingLine);
}

TEST(TarvelRecords, SeamRecordAndItsLine) {
  const struct {
    qint64 n, a, b, line;
  } lines[] = {{4, 0, 1, 0}, {4, 1, 2, 1}, {4, 2, 3, 2}, {4, 3, 4, 3}, {4, 0, 2, 4}, {4, 0, 3, 5},
               {4, 1, 3, 6}, {4, 3, 1, 0}, {4, 3, 0, 0}, {6, 0, 5, 9}, {3, 0, 2, 3}, {0, 0, 1, 0}};
  for (const auto& c : lines) EXPECT_EQ(TarvelOutlineLine(c.n, c.a, c.b), c.line) << c.n << " " << c.a << "," << c.b;

  // The seam kind sets the first two values of the record: 1 gives 0,0, 2 gives 1,0, 3 gives 1,6
  // and 4 gives 1,1. Unknown kinds are written as 1,0 and lose their offset of 20. The last two
  // values are a flag and the offset, both 0 when the text holds no number. In these cases the
  // warning comes where the line number is above the corner count: 6 over 4, 9 over 6, 0 over -1.
  const struct {
    QStringList block;  // kind, a, b, offset
    qint64 vertices;
    QString record;
    bool warn;
  } seams[] = {
      {{"4", "0", "2", "12,5"}, 4, "Shov(1,1,4,1,1,12.5);", false},
      {{"4", "1", "3", "12,5"}, 4, "Shov(1,1,6,1,1,12.5);", true},
      {{"1", "2", "3", "0"}, 5, "Shov(0,0,2,1,0,0);", false},
      {{"2", "0", "1", "-7,5"}, 5, "Shov(1,0,0,1,1,-7.5);", false},
      {{"3", "0", "1", " 15 cm"}, 5, "Shov(1,6,0,1,1,15);", false},
      {{"3", "0", "1", "cm"}, 5, "Shov(1,6,0,1,0,0);", false},
      {{"7", "0", "1", "20"}, 5, "Shov(1,0,0,1,0,0);", false},
      {{"x", "0", "1", "20"}, 5, "Shov(1,0,0,1,0,0);", false},
      {{"1", "0", "5", "0"}, 6, "Shov(0,0,9,1,0,0);", true},
      {{"1", "0", "2", ""}, 3, "Shov(0,0,3,1,0,0);", false},
      {{"1", "0", "2", ""}, -1, "Shov(0,0,0,1,0,0);", true},
  };
  for (const auto& s : seams) {
    // Starts at the opposite of the expected answer, so the check fails if the call leaves the
    // flag unset.
    bool warn = !s.warn;
    EXPECT_EQ(TarvelSeamRecord(TrqLines(s.block), 0, s.vertices, warn), s.record) << s.block.join(u'|').toStdString();
    EXPECT_EQ(warn, s.warn) << s.block.join(u'|').toStdString();
  }
  // The offset line is absent here, which throws; an offset line that is present but empty counts
  // as zero in the cases above.
  bool warn = false;
  EXPECT_THROW(TarvelSeamRecord(TrqLines({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}), 0, 4, warn),
               TarvelMissingLine);
}

// A Tarvel file of version 2.34: a 300 x 200 room, one measurement and one
// right-angle record, the blocks and the seam lines given.
const QStringList TrqRoom{"0", "0", "300,0", "0", "300", "200", "0", "200"};

// Puts together a complete file with counts that match its lists, unless figures claims another
// number of blocks. The seam lines come last and are written as given, so a short list makes a
// file that ends inside its seam.
QByteArray TrqFile(const QStringList& blocks, const QStringList& seam,
                   const QString& date = QStringLiteral("25.12.2010"), int figures = -1,
                   const QStringList& vertices = TrqRoom) {
  QStringList l = vls::test::NumberedLines(46, QString(),
                                           {{2, "2.34"},
                                            {11, date},
                                            {12, "Петров"},
                                            {13, "Lenina"},
                                            {14, "5"},
                                            {16, "Moscow"},
                                            {17, "first"},
                                            {18, "123-45"},
                                            {27, "it's second"},
                                            {41, QString::number(vertices.size() / 2)},
                                            {42, "1"},
                                            {43, "1"},
                                            {44, QString::number(figures < 0 ? blocks.size() / 17 : figures)}});
  l << vertices;
  // Four lines of measurement, then two of right angle, matching the counts of 1 in the header.
  // Another number of lines here would shift the blocks and the seam.
  l << QStringList{"0", "1", "300", "m"} << QStringList{"1", "r"};
  l << blocks << seam;
  return vls::toCp1251(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// ---- the orders the three readers make

class ScriptedDxfPreview : public DxfPreview {
 public:
  bool accept = true;
  QList<AssembledOutline> shown;

  // Keeps a copy of the outline before answering, so a test can look at what was shown even when
  // the preview is declined.
  bool Show(vls::files::CadDrawing& drawing) override {
    shown << drawing.outline;
    return accept;
  }
};

class ReaderOrderImportTest : public filestest::ImportDbTest {
 protected:
  // The film goes into the database and into the catalogue in memory with the same server id,
  // price and shrink, so the choice offered and the stored order speak of the same film. Gloss
  // gets no colours, which one of the refusal cases relies on.
  void AddFilms() override {
    db().exec("insert into faktura (id_server,name,kpr,sfakt,status) values (5,'Gloss',0.06,270,0)");
    catalog.AddFactura(2, 5, 0, 270, 0.06, 0, 0, 0, QStringLiteral("Gloss"));
    chooser.texture = 1;  // Matt, after Gloss
  }

  ImportOutcome Load(const QByteArray& bytes, const QString& name) {
    return LoadFile(bytes, name,
                    {{"dxf", MakeDxfImportReader(preview, PromptSource())},
                     {"zdq", MakeZendarickImportReader()},
                     {"trq", MakeTarvelImportReader(PromptSource())}});
  }

  ScriptedDxfPreview preview;
};

// A refusal without a reason of its own says what to do.
const QString ReadersDataErrors = QStringLiteral(
    "Ошибки данных файла:\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте файл "
    "или попросите прислать его заново.");
// A file a reader cannot read: the message says why, and what to do.
const QString ReadersCutOrOutOfRange = QStringLiteral(
    "Ошибки данных файла:\nФайл обрезан, или числа в нём вне допустимых пределов.\nЗаказ не загружен: в файле нет "
    "данных, нужных для заказа, или он повреждён. Проверьте файл или попросите прислать его заново.");

// Pairs of lines, a group code and its value. The 70 with value 1 closes the polyline and makes it
// a ring. The corners run counter-clockwise from 0,0 around 200 x 100, and no unit is named.
const char DxfRectangle[] =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n100\nAcDbPolyline\n 90\n4\n 70\n1\n"
    " 10\n0\n 20\n0\n 10\n200\n 20\n0\n 10\n200\n 20\n100\n 10\n0\n 20\n100\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST_P(ReaderOrderImportTest, DxfDrawingBecomesAnOrder) {
  const ImportOutcome out = Load(DxfRectangle, QStringLiteral("room.dxf"));
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(preview.shown.size(), 1);
  EXPECT_EQ(preview.shown[0].width, 200);
  EXPECT_EQ(preview.shown[0].length, 100);
  EXPECT_EQ(preview.shown[0].pointCount, 4);
  ASSERT_EQ(chooser.asked.size(), 2);
  EXPECT_EQ(chooser.asked[0].items, (QStringList{QStringLiteral("Gloss (270)"), QStringLiteral("Matt (320)")}));
  EXPECT_EQ(chooser.asked[0].named, QStringLiteral("Выберите фактуру"));
  EXPECT_EQ(chooser.asked[1].items, QStringList{QStringLiteral("Ivory")});
  // The room drawn counter-clockwise comes in clockwise, as the drawing
  // model reads outlines, from the same first corner.
  EXPECT_TRUE(Text("select bform from zakaz").startsWith(QStringLiteral("Last=4;0_1=100;1_2=200;")))
      << Text("select bform from zakaz").toStdString();
  // The same four corners as in the file, taken the other way round after the first: 0,100 comes
  // second instead of 200,0. That is why the first side is 100 and not 200.
  EXPECT_EQ(Text("select dkoord from zakaz"), QStringLiteral("0;0;0;100;200;100;200;0;"));
  EXPECT_EQ(Int("select id_faktura from zakaz"), 8);
  EXPECT_EQ(Int("select id_color from zakaz"), 71);
  EXPECT_EQ(Int("select steps from zakaz"), 63);
  EXPECT_EQ(Int("select count(*) from client where nik='DXF'"), 0) << "the placeholder is no client";

  // The values themselves: 52 lines, the placeholder client, the shrink
  // three times.
  const std::optional<ImportValueLines> v = DxfOrderValues(*ictx, {QStringLiteral("Last=3;"), QStringLiteral("0;0;")});
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 52);
  EXPECT_EQ(v->at(21), ImportValue::Text(QStringLiteral("DXF")));
  EXPECT_EQ(v->at(22), ImportValue::Text(QStringLiteral("DXF")));
  EXPECT_EQ(v->at(15), ImportValue::Integer(63));
  EXPECT_EQ(v->at(42), ImportValue::Text(QStringLiteral("0;0;")));
  EXPECT_EQ(v->at(6), ImportValue::Number(vls::toDayNumber(clock)));
  // Compared with a tolerance because the number is turned into text and parsed back.
  for (int line : {17, 37, 51}) EXPECT_NEAR(v->at(line).text().toDouble(), 0.07, 1e-9) << line;
}

// Covers drawings without a usable outline, outlines too small to be a room, and a user who stops
// at the preview or at the choice of film.
TEST_P(ReaderOrderImportTest, DxfFilesAndChoicesThatMakeNoOrder) {
  const QString noPolylines = QStringLiteral("Нет полилиний для импорта");
  const struct {
    const char* name;
    QByteArray dxf;
    bool accept;
    // An empty value stands for a dialog left without a choice. Texture 0 is Gloss, whose missing
    // colours also end the import without a message.
    std::optional<int> texture, colour;
    QStringList messages;
  } cases[] = {
      {"no ring", "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\nroom\n  0\nENDSEC\n", true, 1, 0, {noPolylines}},
      {"only a block",
       "  0\nSECTION\n  2\nBLOCKS\n  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n50\n  0\nENDSEC\n",
       true,
       1,
       0,
       {noPolylines}},
      {"preview declined", DxfRectangle, false, 1, 0, {}},
      {"no texture", DxfRectangle, true, std::nullopt, 0, {}},
      {"texture without colours", DxfRectangle, true, 0, 0, {}},
      {"an open line",
       "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n2\n 10\n0\n 20\n0\n 10\n50\n 20\n0\n"
       "  0\nENDSEC\n",
       true,
       1,
       0,
       {QStringLiteral("В чертеже нет замкнутого контура: линии не сходятся в кольцо (незамкнутых цепочек: 1)")}},
      {"a room of 5 × 4 cm",
       "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n5\n  0\nENDSEC\n"
       "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n4\n 70\n1\n 10\n0\n 20\n0\n"
       " 10\n5\n 20\n0\n 10\n5\n 20\n4\n 10\n0\n 20\n4\n  0\nENDSEC\n",
       true,
       1,
       0,
       {QStringLiteral("Наибольший замкнутый контур чертежа 5.0 × 4.0 см меньше 10 × 10 см: такого потолка не "
                       "бывает. Проверьте единицы чертежа")}},
      // Without a unit the drawing is shown in its likeliest one, metres;
      // still too small there, it is refused, saying so.
      {"a room too small in any unit, the file naming none",
       "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n4\n 70\n1\n 10\n0\n 20\n0\n"
       " 10\n0.05\n 20\n0\n 10\n0.05\n 20\n0.04\n 10\n0\n 20\n0.04\n  0\nENDSEC\n",
       true,
       1,
       0,
       {QStringLiteral("Наибольший замкнутый контур чертежа 5.0 × 4.0 см меньше 10 × 10 см: такого потолка не "
                       "бывает. Проверьте единицы чертежа. Единицы чертежа в файле не указаны: он прочитан в "
                       "единицах «м»")}},
      {"a binary file",
       "AutoCAD Binary DXF\r\n\x1a",
       true,
       1,
       0,
       {QStringLiteral("Двоичный DXF не читается: сохраните чертеж как текстовый DXF")}},
  };
  for (const auto& c : cases) {
    // The prompt collects the messages of all cases, so only those added after this point belong
    // to the current one.
    const qsizetype before = prompt.texts().size();
    preview.accept = c.accept;
    chooser.texture = c.texture;
    chooser.colour = c.colour;
    const ImportOutcome out = Load(c.dxf, QStringLiteral("plan.dxf"));
    // Cases may end as cancelled or as refused; what is common to them is that nothing was
    // imported, and the message list tells them apart.
    EXPECT_NE(out.result, ImportOutcome::Result::Imported) << c.name;
    EXPECT_EQ(prompt.texts().mid(before), c.messages) << c.name;
  }
  EXPECT_EQ(Orders(), 0);
}

TEST_P(ReaderOrderImportTest, ZendarickFileBecomesAnOrder) {
  const ImportOutcome out = Load(ZdqBytes({}), QStringLiteral("order.zdq"));
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(chooser.asked.size(), 2);
  EXPECT_EQ(chooser.asked[0].named, QStringLiteral("Matt")) << "the file's texture is shown";
  EXPECT_EQ(chooser.asked[0].heading, QStringLiteral("В загружаемом заказе задана фактура"));
  // The file holds a single film name, so the colour question shows the same text as the texture
  // question.
  EXPECT_EQ(chooser.asked[1].named, QStringLiteral("Matt"));
  EXPECT_TRUE(Text("select bform from zakaz").startsWith(QStringLiteral("Last=4;0_1=4.0000;")));
  EXPECT_TRUE(Text("select bform from zakaz").endsWith(QStringLiteral("Shov(0,0,4,1,0,0);")));
  EXPECT_EQ(Int("select id_faktura from zakaz"), 8);
  EXPECT_EQ(Int("select id_color from zakaz"), 71);
  // This format gives distances between corners, and the order is stored without coordinates
  // rather than with invented ones.
  EXPECT_TRUE(IsNull("select dkoord from zakaz"));

  const std::optional<ImportValueLines> v = ZendarickOrderValues(*ictx, *ReadZendarickFile(ZdqBytes({})));
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 52);
  EXPECT_EQ(v->at(1), ImportValue::Integer(17));
  EXPECT_EQ(v->at(19), ImportValue::Text(QStringLiteral("callfirst"))) << "one line";
  EXPECT_EQ(v->at(21), ImportValue::Text(QStringLiteral("Firm")));
  EXPECT_EQ(v->at(22), ImportValue::Text(QStringLiteral("Ivanov")));
  EXPECT_EQ(v->at(24), ImportValue::Text(QStringLiteral("Lenina 1")));
  EXPECT_TRUE(v->at(42).isNull());
  ZdqSpec bare;
  // Leading blanks and the sign are accepted and the number ends at the first letter, so the order
  // number is -4.
  bare.number = " -4x";
  bare.nick = bare.company = bare.note = "";
  const std::optional<ImportValueLines> w = ZendarickOrderValues(*ictx, *ReadZendarickFile(ZdqBytes(bare)));
  EXPECT_EQ(w->at(1), ImportValue::Integer(-4));
  // Empty texts become null values, not empty strings.
  for (int line : {19, 21, 22}) EXPECT_TRUE(w->at(line).isNull()) << line;
}

TEST_P(ReaderOrderImportTest, ZendarickFilesAndChoicesThatMakeNoOrder) {
  ZdqSpec oversized;
  oversized.lastVertex = 5000;
  // Cut at 60 bytes, the file ends inside the 17 zero bytes after the street, which take offsets
  // 58 to 74, so the seam ends are missing.
  const QByteArray whole = ZdqBytes({});
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<int> texture, colour;
    // How many questions were put before the import ended: none for an unreadable file, which
    // fails before any dialog, one when the texture is not chosen, two when the colour is not.
    int asked;
    QString message;
  } cases[] = {
      {"truncated", whole.left(60), 1, 0, 0, ReadersCutOrOutOfRange},
      {"oversized", ZdqBytes(oversized), 1, 0, 0, ReadersCutOrOutOfRange},
      {"no texture", whole, std::nullopt, 0, 1, ReadersDataErrors},
      {"no colour", whole, 1, std::nullopt, 2, ReadersDataErrors},
  };
  for (const auto& c : cases) {
    const qsizetype before = prompt.texts().size();
    chooser.asked.clear();
    chooser.texture = c.texture;
    chooser.colour = c.colour;
    // Here a dialog left without a choice also counts as a refusal with a message, while the
    // Tarvel import ends as cancelled.
    EXPECT_EQ(Load(c.bytes, QStringLiteral("order.zdq")).result, ImportOutcome::Result::Refused) << c.name;
    EXPECT_EQ(prompt.texts().mid(before), QList<QString>{c.message}) << c.name;
    EXPECT_EQ(chooser.asked.size(), c.asked) << c.name;
  }
  EXPECT_EQ(Orders(), 0);
}

TEST_P(ReaderOrderImportTest, TarvelFileBecomesAnOrder) {
  const QStringList blocks = TrqBlock("1", "1", "50", "30", "0", "0", "", "") +
                             TrqBlock("0", "", "", "", "", "", "", "") + TrqBlock("4", "2", "10", "20", "", "", "", "");
  const ImportOutcome out = Load(TrqFile(blocks, {"4", "0", "2", "12,5"}), QStringLiteral("order.trq"));
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
  // The outline measured from the coordinates, the figures by position and
  // the seam on corner pair (0, 2) of the 4 + 3 + 1 corners.
  const QString bform = Text("select bform from zakaz");
  EXPECT_TRUE(bform.startsWith(QStringLiteral("Last=4;0_1=300"))) << bform.toStdString();
  EXPECT_TRUE(
      bform.endsWith(QStringLiteral(";Form1(1,0,4,1,0,0,0,50,30,0);Form3(5,0,2,2,20,10);Shov(1,1,8,1,1,12.5);")))
      << bform.toStdString();
  EXPECT_EQ(Text("select dkoord from zakaz"), QStringLiteral("0;0;300;0;300;200;0;200;"));
  EXPECT_EQ(Int("select id_faktura from zakaz"), 8);

  const std::optional<TarvelFile> file = ReadTarvelFile(TrqFile({}, {"1", "0", "1", "0"}));
  ASSERT_TRUE(file);
  const std::optional<ImportValueLines> v = TarvelOrderValues(*ictx, *file);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 52);
  // 40537 is 25.12.2010 as a day number counted from 30.12.1899. The file's one date fills both
  // date lines.
  EXPECT_EQ(v->at(6), ImportValue::Number(40537.0));
  EXPECT_EQ(v->at(12), ImportValue::Number(40537.0));
  // Two note lines of the file are joined with a line break, each followed by a blank.
  EXPECT_EQ(v->at(19), ImportValue::Text(QStringLiteral("first \nit's second ")));
  EXPECT_EQ(v->at(1), ImportValue::Integer(1));
  const struct {
    int line;
    QString text;
  } texts[] = {{21, "Петров"}, {22, "Петров"}, {24, "Lenina 5"}, {26, "Moscow"}, {30, "123-45"}};
  for (const auto& t : texts) EXPECT_EQ(v->at(t.line), ImportValue::Text(t.text)) << t.line;

  // Without a date the clock gives it; empty client lines give no values.
  QByteArray undated = TrqFile({}, {"1", "0", "1", "0"}, QStringLiteral("soon"));
  // Removes the client's name in its Windows-1251 bytes but leaves the line break, so the line
  // stays, empty, and the numbering of the lines after it holds.
  undated.replace("\xcf\xe5\xf2\xf0\xee\xe2", "");
  const std::optional<ImportValueLines> u = TarvelOrderValues(*ictx, *ReadTarvelFile(undated));
  EXPECT_EQ(u->at(6), ImportValue::Number(vls::toDayNumber(clock)));
  EXPECT_TRUE(u->at(21).isNull());
  EXPECT_TRUE(u->at(22).isNull());
  // A clock that moves on between two readings still gives one moment for
  // the order date and the creation date.
  QDateTime ticking = clock;
  // Every reading of this clock is a second later than the last, so two separate readings would
  // give two different dates.
  ictx->now = [&ticking] { return ticking = ticking.addSecs(1); };
  const std::optional<ImportValueLines> w = TarvelOrderValues(*ictx, *ReadTarvelFile(undated));
  EXPECT_EQ(w->at(6), w->at(12));
  // The replacement refers to a local variable, so the fixture's clock is put back before that
  // variable is gone.
  ictx->now = [this] { return clock; };
}

TEST_P(ReaderOrderImportTest, TarvelFilesAndChoicesThatMakeNoOrder) {
  const QString checkSeams = QStringLiteral("Проверьте прокладку швов: возможны ошибки импорта данных");
  QStringList ring;
  // 1001 points at steps of 0.006 radians reach just under 6.01, less than a full circle, so the
  // ring does not run over its own start.
  for (int k = 0; k < 1001; ++k)
    ring << QString::number(100 * std::cos(k * 0.006)) << QString::number(100 * std::sin(k * 0.006));
  const QByteArray manyVertices = TrqFile({}, {"1", "0", "1", "0"}, QString(), 0, ring);
  // The first 2000 texts are exactly 1000 corners, which is still accepted; one corner more is
  // refused.
  EXPECT_TRUE(ReadTarvelFile(TrqFile({}, {"1", "0", "1", "0"}, QString(), 0, ring.mid(0, 2000))));
  // The block cut to 10 of its 17 lines needs its count of 1 stated, since dividing 10 by 17 would
  // announce no block at all. In the last case the seam warning is shown although the import then
  // ends at the colour question.
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<int> texture, colour;
    std::optional<ImportOutcome::Result> result;
    QStringList messages;
  } cases[] = {
      {"ends inside a block",
       TrqFile(TrqBlock("1", "1", "1", "1", "1", "1", "1", "1").mid(0, 10), {}, {}, 1),
       1,
       0,
       ImportOutcome::Result::Refused,
       {ReadersCutOrOutOfRange}},
      {"no seam", TrqFile({}, {"1", "0"}), 1, 0, ImportOutcome::Result::Refused, {ReadersCutOrOutOfRange}},
      {"over a thousand vertices", manyVertices, 1, 0, ImportOutcome::Result::Refused, {ReadersCutOrOutOfRange}},
      {"header only", "a\nb\n2.34\n", 1, 0, ImportOutcome::Result::Refused, {ReadersCutOrOutOfRange}},
      {"no texture", TrqFile({}, {"1", "0", "1", "0"}), std::nullopt, 0, ImportOutcome::Result::Cancelled, {}},
      {"no colour, seam warned",
       TrqFile({}, {"1", "1", "3", "0"}),
       1,
       std::nullopt,
       ImportOutcome::Result::Cancelled,
       {checkSeams}},
  };
  for (const auto& c : cases) {
    const qsizetype before = prompt.texts().size();
    chooser.texture = c.texture;
    chooser.colour = c.colour;
    EXPECT_EQ(Load(c.bytes, QStringLiteral("order.trq")).result, c.result) << c.name;
    EXPECT_EQ(prompt.texts().mid(before), c.messages) << c.name;
  }
  // Checked once after the loop, because an order made by any of the cases would still be there.
  EXPECT_EQ(Orders(), 0);
}

// Runs each TEST_P above once for every database backend; without it they have no parameter to run
// with.
VLS_INSTANTIATE_BACKEND_TEST(ReaderOrderImportTest);

}  // namespace
