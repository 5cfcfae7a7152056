// The accounting exports on SQLite and PostgreSQL: the number texts and the
// line writer, the four 1C exchange files (their frame, entries, lookups,
// progress and period) and the plain XML export of orders.

#include "catalog/datacatalog.h"
#include "files/accounting/accountinglines.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/numbertexts.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/orderxml.h"
#include "files/accounting/plainexport.h"
#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/orderstatus.h"
#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/outsidetools.h"
#include "tests/support/qstring_print.h"
#include "tests/support/numbertext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::files::accounting;

namespace {

// Checks how numbers and dates become text before they go into the export files. The forms differ
// on purpose: a quantity is rounded to two decimals, the general form keeps its digits, and the
// fixed form pads with zeros.
TEST(AccountingNumberTexts, QuantityGeneralAndFixedForms) {
  // Quantities lose trailing zeros, so 12.5 stays "12.5" and 3 stays "3". The pair 0.125 and 0.375
  // pins the rounding of exact halves: both are exact in binary, and the tie goes to the even
  // digit, giving 0.12 and 0.38. Rounding halves up would give 0.13 for the first.
  const struct {
    double value;
    const char* quantity;
  } quantities[] = {{0.125, "0.12"}, {0.375, "0.38"}, {12.5, "12.5"}, {3, "3"}, {0, "0"}, {3.14159, "3.14"}};
  for (const auto& c : quantities) EXPECT_EQ(QuantityText(c.value), c.quantity) << c.value;
  EXPECT_EQ(GeneralText(3.14159), "3.14159");
  // 10.2 + 5.5 is not exact in binary, so the fixed form has to round it: 15.7 with one digit and
  // 15.70 with two, the last zero kept.
  EXPECT_EQ(FixedText(10.2 + 5.5, 1), "15.7");
  EXPECT_EQ(FixedText(10.2 + 5.5, 2), "15.70");
  // A null column becomes an empty text, not "0", so a missing figure can be told from a zero.
  EXPECT_EQ(GeneralColumnText(QVariant()), "");
  // A day number is a count of days whose fraction is the time. With a fraction, as for 14:30, the
  // text carries hours, minutes and seconds; a whole day number gives the date alone.
  EXPECT_EQ(DateColumnText(vls::toDayNumber(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))), "05.03.2024 14:30:00");
  EXPECT_EQ(DateColumnText(vls::toDayNumber(QDate(2024, 3, 5))), "05.03.2024");
  EXPECT_EQ(IsoDateColumnText(vls::toDayNumber(QDate(2024, 3, 5))), "2024-03-05");
}

// Checks escaping both ways: the exact line that is written, and the value an XML parser reads
// back from it. Line breaks and tabs go out as character references, because a parser turns a raw
// CR LF into a single LF and the value would not come back equal.
TEST(AccountingLineWriter, ValuesStayOnOneLineAndParseBackEqual) {
  const QString value = QStringLiteral("A&B<C>\r\nnext\tline");
  AccountingLines lines;
  lines.fixed(Utf8Declaration());
  // U+0001 and U+FFFE are not allowed in XML 1.0, even as references. The writer drops them, so
  // the parser gives back the value as it was without them.
  lines.leaf("v", value + QChar(0x01) + QChar(0xFFFE));
  // One line for the declaration and one for the leaf: the CR LF inside the value must not start a
  // third line.
  ASSERT_EQ(lines.lines().size(), 2);
  EXPECT_EQ(lines.lines()[1], "<v>A&amp;B&lt;C&gt;&#13;&#10;next&#9;line</v>");
  QXmlStreamReader reader(lines.encoded(TextEncoding::Utf8));
  ASSERT_TRUE(reader.readNextStartElement());
  EXPECT_EQ(reader.readElementText(), value);
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

  const QByteArray utf16 = lines.encoded(TextEncoding::Utf16Le);
  // The file begins directly with "<?" and carries no byte order mark. The explicit length 4 is
  // needed because the literal holds zero bytes, at which a plain C string would end.
  EXPECT_TRUE(utf16.startsWith(QByteArray("<\0?\0", 4)));
  EXPECT_TRUE(utf16.endsWith(QByteArray("\r\0\n\0", 4)));
}

// Lines handed on as they are made arrive as whole lines and together make
// the text held whole; every line is counted; a sink that cannot take them
// stops the writer.
TEST(AccountingLineWriter, LinesHandedOnMakeTheTextHeldWhole) {
  // Makes 101 lines: the declaration and two for each of 50 passes. The names mix Cyrillic, an
  // ampersand to escape and a character outside the basic plane, which takes two UTF-16 units and
  // would be spoiled if a text were cut between them.
  const auto fill = [](AccountingLines& lines) {
    lines.fixed(Utf16Declaration());
    for (int i = 0; i < 50; ++i) {
      lines.leaf("name", QStringLiteral("Стол & стул %1 \U0001F600").arg(i));
      lines.raw("kol", QString::number(i * 1.5));
    }
  };
  // The reference writer has no sink, so it keeps all its lines and its text can be compared with
  // the handed pieces.
  AccountingLines whole;
  fill(whole);
  // Thresholds 1 and 7 are shorter than any line made here, 64 lies well within the text, and
  // 100000 is more than the whole text, so in that last run the sink gets its text from flush()
  // alone.
  for (const qsizetype threshold : {1, 7, 64, 100000}) {
    SCOPED_TRACE(threshold);
    QString handed;
    int pieces = 0;
    AccountingLines streamed;
    streamed.handOn(
        [&](const QString& text) {
          EXPECT_TRUE(text.endsWith("\r\n"));
          handed += text;
          ++pieces;
        },
        threshold);
    fill(streamed);
    // Compared before flush(), while part of the lines may be handed on and part still held: the
    // count has to cover both.
    EXPECT_EQ(streamed.lineCount(), whole.lineCount());
    // The rest below the threshold stays in the writer until flush(). Without this call the end of
    // the text would be missing from the handed pieces, and at 100000 all of it.
    streamed.flush();
    EXPECT_TRUE(streamed.text().isEmpty());
    EXPECT_EQ(handed, whole.text());
    // Exactly one piece is expected at 100000 and several at the smaller thresholds, which shows
    // that the threshold really takes effect.
    EXPECT_EQ(pieces > 1, threshold < 100000);
    QByteArray bytes;
    // Encoding line by line must give the same bytes as encoding the whole, so a single line gets
    // no mark or prefix of its own. lines() holds the lines without their ends, hence the CR LF
    // added here.
    for (const QString& line : whole.lines()) bytes += AccountingLines::Encoded(line + "\r\n", TextEncoding::Utf16Le);
    EXPECT_EQ(bytes, whole.encoded(TextEncoding::Utf16Le));
  }
  AccountingLines refused;
  // With threshold 1 the very first line reaches the sink, so the exception comes out of fixed()
  // itself and the caller learns of the failure at once.
  refused.handOn([](const QString&) { throw std::runtime_error("disk full"); }, 1);
  EXPECT_THROW(refused.fixed("<data>"), std::runtime_error);
}

// Cuts the lines into entries. An entry starts at a line that begins with the opening text, so
// "<zakaz numer=" matches any number, and runs up to the line equal to the closing text. That
// closing line is not part of the entry, which matters when the tests count lines or use mid(). If
// the closing line is missing, the entry takes all the remaining lines.
QList<QStringList> Entries(const QStringList& lines, const QString& open, const QString& close) {
  QList<QStringList> out;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].startsWith(open)) continue;
    QStringList entry;
    while (i < lines.size() && lines[i] != close) entry << lines[i++];
    out << entry;
  }
  return out;
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a test that
// needs the file has to check its content too.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds to the orders database a catalog held in memory and one texture and one colour that stand
// in both. The writers take the catalog beside the database, so a test can put a row into one and
// not the other to see which of them a text comes from.
class AccountingTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip in the base SetUp leaves only that function. Without this return the inserts below
    // would run although the test has been skipped.
    if (IsSkipped()) return;
    // Server number 31, name "Mat" and width 320 are the same in the catalog and in the table row
    // below; the files show the texture as "Mat (320)". The tests refer to it by 31 and to the
    // colour by 5, the server numbers, not the row keys.
    catalog.AddFactura(1, 31, 0, 320, 7, 0, 0, 0, "Mat");
    catalog.AddColor(1, 5, 0, 0xFFFFFF, "White");
    Insert(db(), "faktura", "id_faktura", {{"id_server", 31}, {"name", "Mat"}, {"sfakt", 320}});
    Insert(db(), "mcolor", "id_color", {{"id_server", 5}, {"name", "White"}});
  }
  // Returns the row's key id_index. That is a different number from id_comp, by which positions
  // and other components refer to this row.
  int Component(const QMap<QString, QVariant>& columns) { return Insert(db(), "components", "id_index", columns); }
  int Position(const QMap<QString, QVariant>& columns) { return Insert(db(), "speccomp", "id_index", columns); }
  // Without a time the result is a whole day number, which the files write as a date alone; give
  // hours to get the form with a time.
  static double Day(int y, int m, int d, int h = 0, int min = 0) {
    return vls::toDayNumber(QDateTime(QDate(y, m, d), QTime(h, min)));
  }

  CDataCatalog catalog;
};
using AccountingDbTest = AccountingTest;

// Runs the whole export three times: once to the end, once with a failure on the way and once into
// a folder that does not exist. The second run works on the files left by the first, so the order
// of these steps matters.
TEST_P(AccountingDbTest, ExchangeFilesHaveTheirFrameAndReplaceOnlyWhenAllAreWritten) {
  // One texture batch dated within the period gives the stock and the incoming files an entry. The
  // ampersand in its number has to be escaped, or xmllint would refuse the file.
  Component({{"id_comp", 7},
             {"typecomp", 1},
             {"status", 0},
             {"id_faktura", 31},
             {"id_color", 5},
             {"LOst", 12.5},
             {"LAll", 10},
             {"numord", "R&1"},
             {"datepost", Day(2024, 3, 10)}});
  QTemporaryDir dir;
  const ExchangeResult result =
      RunExchange(db(), catalog, dir.path(), {QDate(2024, 3, 1), QDate(2024, 3, 31)}, QDate(2024, 3, 15));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  // xmllint need not be installed: without it the byte and text checks still run.
  const bool haveXmllint = vls::test::HasTool("xmllint");
  for (const QString& name : ExchangeFileNames()) {
    const QByteArray bytes = ReadAll(dir.filePath(name));
    // The bytes are "<?xm" in UTF-16 with the low byte first. A missing file reads as empty and
    // stops the test here, before its bytes are taken as text.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x3C\x00\x3F\x00\x78\x00\x6D\x00", 8))) << name.toStdString();
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x0D\x00\x0A\x00", 4))) << name.toStdString();
    // Two bytes make one unit, hence size / 2. The units are read in the order of the machine,
    // which agrees with the file on a little-endian one.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<data>\r\n")) << name.toStdString();
    if (haveXmllint) {
      EXPECT_TRUE(vls::test::XmlLintAccepts(dir.filePath(name))) << name.toStdString();
    }
  }
  // Exactly the four files and nothing else: any helper file used while writing has to be gone by
  // the end.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).size() == 4)
      << QDir(dir.path()).entryList().join(' ').toStdString();

  // A failed run (the orders file cannot be read) replaces none of the files.
  const QByteArray before = ReadAll(dir.filePath("compl.xml"));
  // This changes the stock balances, so a replaced compl.xml would differ from the bytes kept
  // above. Without new stock the comparison below would pass even if the file had been written
  // again.
  Component({{"id_comp", 8}, {"typecomp", 1}, {"status", 0}, {"id_faktura", 31}, {"id_color", 5}, {"LOst", 1}});
  // The orders query needs dvers, so the rename makes it fail. The orders file is the last of the
  // four, which means the contents of the others can already be made when the failure comes.
  db().exec("alter table zakaz rename column dvers to dvers_gone");
  const ExchangeResult failed = RunExchange(db(), catalog, dir.path(), {}, QDate(2024, 3, 15));
  EXPECT_FALSE(failed.ok());
  // The result names the file that could not be made, so the user can be told which one it was.
  EXPECT_EQ(failed.file, "zakaz.xml");
  EXPECT_EQ(ReadAll(dir.filePath("compl.xml")), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);

  const ExchangeResult noFolder = RunExchange(db(), catalog, dir.filePath("gone"), {}, QDate(2024, 3, 15));
  EXPECT_FALSE(noFolder.ok());
}

// The export has to read from one snapshot of the database. A second connection adds a position
// between two files, and that position must be missing from a file read later.
TEST_P(AccountingDbTest, ExchangeReadsOneStateWhileTheProgramGoesOnWriting) {
  const int order = AddOrder({{"id_server", 301}, {"nsatzak", 4}, {"dateizg", Day(2024, 3, 5)}});
  Position({{"id_zakaz", order}, {"typecomp", 3}, {"status", 0}, {"id_compnm", 41}, {"lspisan", 1}});
  // A second connection to the same database plays the other workstation. A write through db()
  // would belong to the export's own connection and prove nothing.
  std::unique_ptr<vls::Database> program = openAnother();
  QTemporaryDir dir;
  bool written = false;
  // The first argument of the progress call is the index of the file. The write is done at file 1,
  // before the write-offs, which are file 2, so without a single snapshot the new position would
  // appear there. The flag keeps it to one successful write, as progress may be called several
  // times for a file.
  const ExchangeResult result = RunExchange(db(), catalog, dir.path(), {}, QDate(2024, 3, 15), [&](int file, int) {
    if (file != 1 || written) return;
    // Another workstation writes off one more position while the export runs.
    written = program->tryExec("insert into speccomp(id_zakaz,typecomp,status,id_compnm,lspisan) values(?,3,0,41,2)",
                               {order});
  });
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  // The other connection must be able to write while the export runs. It also shows that the
  // single entry below does not come from an insert that failed.
  EXPECT_TRUE(written);
  const QByteArray bytes = ReadAll(dir.filePath("compout.xml"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
  EXPECT_EQ(text.count("<compout>"), 1) << text.toStdString();
  // After the export the second position is in the table: it was only outside what the export
  // could see.
  EXPECT_EQ(Int("select count(*) from speccomp where lspisan=2"), 1);
}

// Five entries come out of seven component rows: two batches are joined into one, and one row is
// left out.
TEST_P(AccountingDbTest, StockBalances) {
  // Two batches of one pair, a pair whose texture has no row, one whose colour the cache lacks.
  Component({{"id_comp", 1}, {"typecomp", 1}, {"status", 0}, {"id_faktura", 31}, {"id_color", 5}, {"LOst", 0.1}});
  // Same texture and colour as the batch above, so both make one entry: 0.1 + 0.025 = 0.125,
  // written as 0.12.
  Component({{"id_comp", 2}, {"typecomp", 1}, {"status", 0}, {"id_faktura", 31}, {"id_color", 5}, {"LOst", 0.025}});
  // Texture 99 is in no table, so this stock of 4 has no entry in the file.
  Component({{"id_comp", 3}, {"typecomp", 1}, {"status", 0}, {"id_faktura", 99}, {"id_color", 5}, {"LOst", 4}});
  // Colour 6 is a table row but not in the catalog. Its stock is still listed, with a blank in
  // place of the name.
  Insert(db(), "mcolor", "id_color", {{"id_server", 6}, {"name", "Red"}});
  Component({{"id_comp", 4}, {"typecomp", 1}, {"status", 0}, {"id_faktura", 31}, {"id_color", 6}, {"LOst", 2}});
  Component(
      {{"id_comp", 40}, {"typecomp", 3}, {"status", 5}, {"namecomp", "Profile"}, {"edizmer", ""}, {"LAll", 0.375}});
  // No LAll is given, and the component is still listed, with a quantity of 0.
  Component({{"id_comp", 41}, {"typecomp", 2}, {"status", 5}, {"namecomp", "Harpoon"}, {"edizmer", "m"}});
  // For this kind the file gives 0 although LAll is 9; the last entry below checks that.
  Component({{"id_comp", 50}, {"typecomp", 4}, {"status", 0}, {"namecomp", "Lamp"}, {"edizmer", "pc"}, {"LAll", 9}});

  const QStringList lines = StockBalancesFile(db(), catalog, QDate(2024, 3, 15)).lines();
  EXPECT_EQ(lines.mid(0, 3), QStringList({Utf16Declaration(), "<data>", "<date>2024-03-15</date>"}));
  const QList<QStringList> comps = Entries(lines, "<comp>", "</comp>");
  ASSERT_EQ(comps.size(), 5);
  // Textures are written in "м" whatever the row holds, and their quantity comes from LOst, here
  // 2. The entry for colour 6 stands before the one for colour 5.
  EXPECT_EQ(comps[0], QStringList({"<comp>", "<priznak>1</priznak>", "<id_comp>31</id_comp>", "<id_color>6</id_color>",
                                   "<name_comp>Mat (320)</name_comp>", "<name_color> </name_color>",
                                   "<edizmer>м</edizmer>", "<kol>2</kol>"}));
  EXPECT_EQ(comps[1][3], "<id_color>5</id_color>");
  EXPECT_EQ(comps[1][5], "<name_color>White</name_color>");
  EXPECT_EQ(comps[1][7], "<kol>0.12</kol>");
  // Other components take their quantity from LAll, 0.375 written as 0.38, and their unit from the
  // row, even when it is empty. They have no colour, which is written as 0 and a blank. Here the
  // name comes before the colour number, while a texture has the number first.
  EXPECT_EQ(comps[2], QStringList({"<comp>", "<priznak>3</priznak>", "<id_comp>40</id_comp>",
                                   "<name_comp>Profile</name_comp>", "<id_color>0</id_color>",
                                   "<name_color> </name_color>", "<edizmer></edizmer>", "<kol>0.38</kol>"}));
  EXPECT_EQ(comps[3][7], "<kol>0</kol>");
  EXPECT_EQ(comps[4][1], "<priznak>4</priznak>");
  EXPECT_EQ(comps[4][7], "<kol>0</kol>");
  EXPECT_EQ(lines.last(), "</data>");
}

// Lists what was received within a period. The batches differ in kind, in supplier and in which
// columns are filled, to show what the file writes for a value that is not there.
TEST_P(AccountingDbTest, IncomingBatches) {
  AddClient({{"id_server", 12}, {"company", "Roga & Co"}, {"codinn", "7701"}});
  // The supplier is kept as text and read by its leading digits: "12abc" is client 12, so the
  // entry gets that client's company and tax number.
  Component({{"id_comp", 1},
             {"typecomp", 1},
             {"status", 0},
             {"id_faktura", 31},
             {"id_color", 5},
             {"LAll", 10},
             {"numord", "F1"},
             {"postav", "12abc"},
             {"sprice2", 3.5},
             {"datepost", Day(2024, 3, 10, 14, 30)}});
  // No supplier and no price are given, and no component row 40 exists. The entry is still
  // written, with two blanks for the supplier, an empty price and the name taken from the batch
  // itself.
  Component({{"id_comp", 2},
             {"typecomp", 3},
             {"status", 0},
             {"id_compname", 40},
             {"LAll", 2.5},
             {"numord", "C1"},
             {"namecomp", "Profile"},
             {"datepost", Day(2024, 3, 10)}});
  for (int i = 0; i < 3; ++i)
    Component({{"id_comp", 3 + i},
               {"typecomp", 2},
               {"status", 0},
               {"LAll", 1},
               {"postav", "abc"},
               {"datepost", Day(2024, 3, 11)}});
  QList<int> progress;
  const QStringList lines = IncomingBatchesFile(db(), catalog, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, [&](int p) {
                              progress << p;
                            }).lines();
  const QList<QStringList> in = Entries(lines, "<compin>", "</compin>");
  ASSERT_EQ(in.size(), 5);
  // A texture batch is given as an area: LAll 10 at a width of 320 makes 10 * 320 / 100 = 32.
  // Other kinds keep LAll as it is, so the next entry has 2.5. A texture entry also has no id_part
  // line, which the component entries do have.
  EXPECT_EQ(in[0], QStringList({"<compin>", "<numpart>F1</numpart>", "<datepost>10.03.2024 14:30:00</datepost>",
                                "<postav>Roga &amp; Co</postav>", "<innpostav>7701</innpostav>", "<priznak>1</priznak>",
                                "<id_comp>31</id_comp>", "<id_color>5</id_color>", "<name_comp>Mat (320)</name_comp>",
                                "<name_color>White</name_color>", "<kol>32</kol>", "<pricezakup>3.5</pricezakup>"}));
  EXPECT_EQ(in[1],
            QStringList({"<compin>", "<numpart>C1</numpart>", "<id_part>2</id_part>", "<datepost>10.03.2024</datepost>",
                         "<postav>  </postav>", "<innpostav>  </innpostav>", "<priznak>3</priznak>",
                         "<id_comp>40</id_comp>", "<name_comp>Profile</name_comp>", "<id_color>0</id_color>",
                         "<name_color> </name_color>", "<kol>2.5</kol>", "<pricezakup></pricezakup>"}));
  EXPECT_EQ(in[2][4], "<postav>  </postav>");  // "abc" is client 0, which does not exist
  // Five batches report 0, 25, 50 and 75. No 100 arrives, so a caller cannot wait for it as a sign
  // of the end.
  EXPECT_EQ(progress, QList<int>({0, 25, 50, 75}));
}

// Six rows of orders and positions lead to three entries. What decides is the order's nsatzak and
// the written-off amount of the position.
TEST_P(AccountingDbTest, WriteOffs) {
  // Status 1 does not keep this order out: what was written off for it stays in the file. The file
  // names the order by its server number 301, not by the row key that the positions use.
  const int deleted = AddOrder({{"id_server", 301},
                                {"status", 1},
                                {"nsatzak", 4},
                                {"dateizg", Day(2024, 3, 5)},
                                {"zakdate", Day(2024, 3, 1, 9, 15)}});
  // Its date lies within the period, but with nsatzak 3 the order is left out, together with its
  // position of 5 below.
  const int early = AddOrder({{"id_server", 302}, {"nsatzak", 3}, {"dateizg", Day(2024, 3, 5)}});
  Component({{"id_comp", 41}, {"typecomp", 2}, {"status", 5}, {"namecomp", "Harpoon"}});
  Position(
      {{"id_zakaz", deleted}, {"typecomp", 1}, {"status", 0}, {"id_fakt", 31}, {"id_col", 5}, {"lspisan", 3.14159}});
  // The same 3.14159 as in the texture position above comes out differently: 3.14 for the texture,
  // rounded as a quantity, and 3.14159 here in the general form.
  Position({{"id_zakaz", deleted}, {"typecomp", 2}, {"status", 0}, {"id_compnm", 41}, {"lspisan", 3.14159}});
  // No component 77 exists. The amount is not dropped: the entry is written with number 0 and a
  // blank name.
  Position({{"id_zakaz", deleted}, {"typecomp", 3}, {"status", 0}, {"id_compnm", 77}, {"lspisan", 1}});
  // Nothing was written off here, so the position has no entry.
  Position({{"id_zakaz", deleted}, {"typecomp", 3}, {"status", 0}, {"id_compnm", 41}, {"lspisan", 0}});
  Position({{"id_zakaz", early}, {"typecomp", 3}, {"status", 0}, {"id_compnm", 41}, {"lspisan", 5}});
  const QList<QStringList> out =
      Entries(WriteOffsFile(db(), catalog, {QDate(2024, 3, 1), QDate(2024, 3, 31)}).lines(), "<compout>", "</compout>");
  ASSERT_EQ(out.size(), 3);
  EXPECT_EQ(out[0],
            QStringList({"<compout>", "<id_zakaz>301</id_zakaz>", "<datezakaz>01.03.2024 09:15:00</datezakaz>",
                         "<priznak>1</priznak>", "<id_comp>31</id_comp>", "<id_color>5</id_color>",
                         "<name_comp>Mat (320)</name_comp>", "<name_color>White</name_color>", "<kol>3.14</kol>"}));
  // mid(3) steps over the opening line, the order number and its date, which the first entry has
  // already checked.
  EXPECT_EQ(out[1].mid(3),
            QStringList({"<priznak>2</priznak>", "<id_comp>41</id_comp>", "<name_comp>Harpoon</name_comp>",
                         "<id_color>0</id_color>", "<name_color> </name_color>", "<kol>3.14159</kol>"}));
  EXPECT_EQ(out[2].mid(3), QStringList({"<priznak>3</priznak>", "<id_comp>0</id_comp>", "<name_comp> </name_comp>",
                                        "<id_color>0</id_color>", "<name_color> </name_color>", "<kol>1</kol>"}));
}

// Covers the orders file line by line: one order with positions of all five kinds, one with no
// positions and an unknown client, and one that is not far enough along to be listed.
TEST_P(AccountingDbTest, OrdersFileLinesNumbersAndFigures) {
  // The order refers to the client by server number 12, but the file writes the client's row key,
  // which is why the key is kept here.
  const int roga = AddClient({{"id_server", 12}, {"company", "Roga"}, {"codinn", "7701"}});
  // fmultfakt 1 makes the order type 2 and puts a "К" after its number, and the version follows a
  // dash: 57, "К" and 2 give "57К-2". The plain order below has neither and stays "58".
  const int multi = AddOrder({{"id_server", 501},
                              {"numzak", 57},
                              {"dvers", "2"},
                              {"fmultfakt", 1},
                              {"nsatzak", 3},
                              {"id_client", 12},
                              {"dateproiz", Day(2024, 3, 5)},
                              {"zakdate", Day(2024, 3, 4)},
                              {"ndogovor", "D-1"},
                              {"name", "Ivanov"},
                              {"nik", "IVN"}});
  // Client 99 does not exist, so the client block is written with number 0 and blanks and is not
  // left out.
  const int plain =
      AddOrder({{"id_server", 502}, {"numzak", 58}, {"nsatzak", 5}, {"id_client", 99}, {"dateproiz", Day(2024, 3, 6)}});
  // With nsatzak 2 this order does not get into the file although its date is within the period.
  // That is why two entries are expected and not three.
  AddOrder({{"id_server", 503}, {"nsatzak", 2}, {"dateproiz", Day(2024, 3, 6)}});
  Component({{"id_comp", 40}, {"typecomp", 3}, {"status", 5}, {"namecomp", "Profile"}});
  Component({{"id_comp", 60}, {"typecomp", 4}, {"status", 0}, {"namecomp", "Lamp"}});
  Component({{"id_comp", 70}, {"typecomp", 5}, {"status", 0}, {"namecomp", "Markup"}, {"sprice4", 2}});
  // Two amounts go into one row: Lprezerv 0.125 as the quantity to write off, 0.12, and sopl 2.5
  // as the quantity sold. The total is 2.5 * 10.03 = 25.075, written with one decimal as 25.1.
  Position({{"id_zakaz", multi},
            {"typecomp", 1},
            {"status", 0},
            {"id_comp", 7},
            {"id_fakt", 31},
            {"id_col", 5},
            {"Lprezerv", 0.125},
            {"sopl", 2.5},
            {"sprice", 10.03}});
  // With id_compnm 0 there is no component to take a name from; the row gets code 0 and the
  // general name "Гарпун".
  Position({{"id_zakaz", multi},
            {"typecomp", 2},
            {"status", 0},
            {"id_comp", 8},
            {"id_compnm", 0},
            {"Lprezerv", 4},
            {"sprice", 1}});
  for (int i = 0; i < 3; ++i)
    Position({{"id_zakaz", multi},
              {"typecomp", 3},
              {"status", 0},
              {"id_comp", 9},
              {"id_compnm", 40},
              {"Lprezerv", 1},
              {"sprice", 2}});
  // Lrezerv is 0, so the quantity comes from Lisp: 3, and the total is 3 * 5 = 15.
  Position({{"id_zakaz", multi},
            {"typecomp", 4},
            {"status", 0},
            {"id_comp", 60},
            {"Lrezerv", 0},
            {"Lisp", 3},
            {"sprice", 5}});
  // This kind is written with its level, taken from sprice4 of the component, and its quantity.
  // The price 7 does not appear in the file.
  Position({{"id_zakaz", multi},
            {"typecomp", 5},
            {"status", 0},
            {"id_comp", 70},
            {"Lrezerv", 0},
            {"Lisp", 1},
            {"sprice", 7}});

  QList<int> progress;
  const QStringList lines =
      OrdersFile(db(), catalog, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, [&](int p) { progress << p; }).lines();
  const QList<QStringList> orders = Entries(lines, "<zakaz numer=", "</zakaz>");
  ASSERT_EQ(orders.size(), 2);
  // Progress counts the listed orders, not the rows of the table: two orders give 0 and 50.
  EXPECT_EQ(progress, QList<int>({0, 50}));
  const QStringList& o = orders[0];
  EXPECT_EQ(o.mid(0, 14), QStringList({"<zakaz numer=\"1\">", "<type>2</type>", "<id_zakaz>501</id_zakaz>",
                                       "<nik>IVN</nik>", "<numzak>57К-2</numzak>", "<datezak>2024-03-04</datezak>",
                                       "<client>", QStringLiteral("<id_client>%1</id_client>").arg(roga),
                                       "<company>Roga</company>", "<inncompany>7701</inncompany>", "</client>",
                                       "<ndogovor>D-1</ndogovor>", "<fio>Ivanov</fio>", "<sostav>"}));
  const QList<QStringList> rows = Entries(o, "<stroka numer=", "</stroka>");
  ASSERT_EQ(rows.size(), 7);
  // The numbers run on through all kinds of position, from 1 to 7, and do not start again with a
  // new kind.
  for (int m = 0; m < 7; ++m) EXPECT_EQ(rows[m][0], QStringLiteral("<stroka numer=\"%1\">").arg(m + 1));
  EXPECT_EQ(rows[0], QStringList({"<stroka numer=\"1\">", "<tovar>", "<priznak>1</priznak>", "<cod>31</cod>",
                                  "<cod_comp>7</cod_comp>", "<id_comp>31</id_comp>", "<id_color>5</id_color>",
                                  "<name>Mat (320)</name>", "<sfakt>320</sfakt>", "<color>", "<cod>5</cod>",
                                  "<name>White</name>", "</color>", "</tovar>", "<kolspis>0.12</kolspis>",
                                  "<kol>2.5</kol>", "<price> 10.03 </price>", "<allprice> 25.1 </allprice>"}));
  EXPECT_EQ(rows[1].mid(2, 4),
            QStringList({"<priznak>2</priznak>", "<cod>0</cod>", "<cod_comp>8</cod_comp>", "<name>Гарпун</name>"}));
  EXPECT_EQ(rows[2][2], "<priznak>3</priznak>");
  EXPECT_EQ(rows[5].mid(2), QStringList({"<priznak>4</priznak>", "<cod>60</cod>", "<name>Lamp</name>", "</tovar>",
                                         "<kol>3</kol>", "<price> 5 </price>", "<allprice> 15 </allprice>"}));
  EXPECT_EQ(rows[6].mid(2), QStringList({"<priznak>5</priznak>", "<cod>70</cod>", "<name>Markup</name>",
                                         "<uroven>2</uroven>", "</tovar>", "<kol>1</kol>"}));
  const QStringList& p = orders[1];
  EXPECT_EQ(p[1], "<type>1</type>");
  EXPECT_EQ(p[4], "<numzak>58</numzak>");
  EXPECT_EQ(p.mid(6, 5), QStringList({"<client>", "<id_client>0</id_client>", "<company>  </company>",
                                      "<inncompany>  </inncompany>", "</client>"}));
  // An order without positions still has its opening and closing sostav lines.
  EXPECT_EQ(p.mid(13), QStringList({"<sostav>", "</sostav>"}));
  (void)plain;
}

// Each exchange file reads its tables a fixed number of times, however many
// orders, positions and batches it lists, and counts every statement it runs.
TEST_P(AccountingDbTest, ExchangeFilesReadEachListOnce) {
  // The dates seeded below all lie within this period, so each writer has rows to list.
  const ExchangePeriod period{QDate(2024, 3, 1), QDate(2024, 3, 31)};
  // Counts on across the calls of seed, so the second call goes on with server numbers 701 to 703
  // and new batch numbers and does not repeat those of the first.
  int seeded = 0;
  // Each order brings five positions, one of every kind, a texture batch and a component batch.
  // dateproiz brings it into the orders file and dateizg into the write-offs; nsatzak 5 is far
  // enough along for both.
  const auto seed = [&](int orders) {
    for (int i = 0; i < orders; ++i, ++seeded) {
      const int id = AddOrder({{"id_server", 700 + seeded},
                               {"nsatzak", 5},
                               {"dateproiz", Day(2024, 3, 5)},
                               {"dateizg", Day(2024, 3, 6)},
                               {"id_client", 12}});
      // 60 + kind leads kinds 4 and 5 to the components 64 and 65 added below, and id_compnm 63
      // leads to the profile, so the lookups of names find something.
      for (int kind : {1, 2, 3, 4, 5})
        Position({{"id_zakaz", id},
                  {"typecomp", kind},
                  {"status", 0},
                  {"id_comp", 60 + kind},
                  {"id_compnm", 63},
                  {"id_fakt", 31},
                  {"id_col", 5},
                  {"Lprezerv", 1},
                  {"Lisp", 1},
                  {"lspisan", 1},
                  {"sprice", 2}});
      Component({{"id_comp", 100 + seeded},
                 {"typecomp", 1},
                 {"status", 0},
                 {"id_faktura", 31},
                 {"id_color", 5},
                 {"LAll", 2},
                 {"LOst", 1},
                 {"datepost", Day(2024, 3, 2)}});
      Component({{"id_comp", 200 + seeded},
                 {"typecomp", 3},
                 {"status", 0},
                 {"namecomp", "Part"},
                 {"LAll", 1},
                 {"datepost", Day(2024, 3, 2)}});
    }
  };
  AddClient({{"id_server", 12}, {"company", "Roga"}});
  Component({{"id_comp", 64}, {"typecomp", 4}, {"status", 0}, {"namecomp", "Lamp"}});
  Component({{"id_comp", 65}, {"typecomp", 5}, {"status", 0}, {"namecomp", "Markup"}});
  Component({{"id_comp", 63}, {"typecomp", 3}, {"status", 5}, {"namecomp", "Profile"}});
  using Writer = std::function<AccountingLines(ExchangeStats*)>;
  // Brings the four writers to one signature, so that they can be measured in a loop; those that
  // report progress get an empty callback.
  const Writer writers[] = {
      [&](ExchangeStats* s) { return StockBalancesFile(db(), catalog, QDate(2024, 3, 15), s); },
      [&](ExchangeStats* s) { return IncomingBatchesFile(db(), catalog, period, {}, s); },
      [&](ExchangeStats* s) { return WriteOffsFile(db(), catalog, period, {}, s); },
      [&](ExchangeStats* s) { return OrdersFile(db(), catalog, period, {}, s); },
  };
  // The selects each file runs, as the database saw them and as it counted them.
  const auto reads = [&] {
    QList<std::pair<int, int>> out;
    for (const Writer& write : writers) {
      int seen = 0;
      // Counts selects alone, so statements that open or close a transaction do not matter. The
      // text is trimmed first because a query may start with a blank or a line break.
      db().setStatementObserver([&seen](const QString& sql, const QVariantList&) {
        if (sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) ++seen;
      });
      ExchangeStats stats;
      const QStringList lines = write(&stats).lines();
      // The observer holds a reference to seen, which ends with this pass of the loop, so it has
      // to be taken off before then.
      db().setStatementObserver({});
      // A file with nothing but its frame would have a steady count too and would prove nothing.
      EXPECT_GT(lines.size(), 3) << "the file lists what was seeded";
      out << std::pair<int, int>{seen, stats.statements};
    }
    return out;
  };
  seed(1);
  const QList<std::pair<int, int>> one = reads();
  // The writer's own count must agree with what the database saw: a query that it forgot to count
  // would show here.
  for (const auto& [seen, counted] : one) EXPECT_EQ(seen, counted);
  // Now there are four orders instead of one. A query made per order, position or batch would
  // raise the second set of counts above the first.
  seed(3);
  EXPECT_EQ(reads(), one);
}

// A period takes in its last day up to midnight. The batches stand at the edges: the start of the
// first day, the last minute of the 7th, the midnight that begins the 8th, and noon of the last
// day.
TEST_P(AccountingDbTest, PeriodEndsBeforeMidnightAfterTheLastDay) {
  Component({{"id_comp", 1}, {"typecomp", 3}, {"status", 0}, {"LAll", 1}, {"datepost", Day(2024, 3, 1)}});
  Component({{"id_comp", 2}, {"typecomp", 3}, {"status", 0}, {"LAll", 1}, {"datepost", Day(2024, 3, 7, 23, 59)}});
  Component({{"id_comp", 3}, {"typecomp", 3}, {"status", 0}, {"LAll", 1}, {"datepost", Day(2024, 3, 8)}});
  Component({{"id_comp", 4}, {"typecomp", 3}, {"status", 0}, {"LAll", 1}, {"datepost", Day(2024, 3, 14, 12)}});
  // Names the batches found by their id_part lines. Texture batches have no such line, so the
  // batches above are of kind 3.
  auto ids = [&](const ExchangePeriod& period) {
    QStringList out;
    const QStringList lines = IncomingBatchesFile(db(), catalog, period).lines();
    for (const QString& line : lines)
      if (line.startsWith("<id_part>")) out << line;
    return out;
  };
  // 23:59 on the 7th is in and midnight of the 8th is out. The next period starts with that
  // midnight, so two periods in a row neither lose a batch nor list it twice.
  EXPECT_EQ(ids({QDate(2024, 3, 1), QDate(2024, 3, 7)}), QStringList({"<id_part>1</id_part>", "<id_part>2</id_part>"}));
  EXPECT_EQ(ids({QDate(2024, 3, 8), QDate(2024, 3, 14)}),
            QStringList({"<id_part>3</id_part>", "<id_part>4</id_part>"}));
  // A missing start leaves the period open on that side, and a period with neither end takes all
  // four batches.
  EXPECT_EQ(ids({std::nullopt, QDate(2024, 3, 7)}).size(), 2);
  EXPECT_EQ(ids({}).size(), 4);
}

// Covers the export with three orders: one with a known client, one whose client does not exist
// and one with hardly any data.
TEST_P(AccountingDbTest, PlainExportOfOrders) {
  const int petrov = AddClient({{"id_server", 12},
                                {"company", "A&B"},
                                {"name", "Petrov"},
                                {"gorod", "Omsk"},
                                {"tel", "1"},
                                {"ulica", "Lenina"}});
  // The figures are chosen to be traced: dang 6 is written as 2, that is, less 4, and id_garpun 2
  // is shown by text 415.
  const int a = AddOrder({{"numzaks", "15"},
                          {"dvers", "2"},
                          {"id_client", 12},
                          {"sopl", 10.2},
                          {"pform", 3},
                          {"dang", 6},
                          {"datedogovor", Day(2024, 3, 1)},
                          {"id_faktura", 31},
                          {"id_color", 5},
                          {"id_garpun", 2},
                          {"zakulica", "Mira 1"},
                          {"name", "Ivanov"},
                          {"tel", "555"},
                          {"ndogovor", "D-7"}});
  // Client 99 does not exist, so the name and town come from the order itself. Its dang of 4 is
  // written as 0, and id_garpun 0 gives an empty harpoon.
  const int b = AddOrder({{"numzaks", "16"},
                          {"id_client", 99},
                          {"sopl", 5.5},
                          {"pform", 4},
                          {"dang", 4},
                          {"name", "Sidorov"},
                          {"gorod", "Tver"},
                          {"id_garpun", 0}});
  const int c = AddOrder({{"numzaks", "17"}});
  // Texts by their number; the art-print area of one order, when set.
  struct Host final : PlainExportHost {
    // No order has the key 0, so at first all areas are 0; the test later sets this to one order.
    int measured = 0;
    QString text(vls::TextId id) const override { return QStringLiteral("T%1").arg(id.number()); }
    double artPrintAreaOf(int id) const override { return id == measured ? 2.5 : 0.0; }
  } host;
  PlainExportOptions options;
  for (int digits : {1, 2}) {
    options.nDigit = digits;
    const QStringList lines = PlainOrdersXml(db(), catalog, {a, b, c}, options, host).lines();
    const QList<QStringList> entries = Entries(lines, "<zakaz num=", "</zakaz>");
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[i][0], QStringLiteral("<zakaz num=\"%1\">").arg(i + 1));
    // The totals stand just before the closing line: 10.2 + 5.5 = 15.7 for the area and 3 + 4 = 7
    // for pform, with as many decimals as nDigit asks for. The third order adds nothing.
    EXPECT_EQ(lines[lines.size() - 3], digits == 1 ? "<sall>15.7</sall>" : "<sall>15.70</sall>");
    EXPECT_EQ(lines[lines.size() - 2], digits == 1 ? "<pall>7.0</pall>" : "<pall>7.00</pall>");
  }
  options.nDigit = 1;
  const QStringList one = PlainOrdersXml(db(), catalog, {a}, options, host).lines();
  // The first two lines, the declaration and the root, are skipped. Company, name, town, telephone
  // and street come from the client, while the lines ending in "mont" come from the order: the
  // same order has Petrov as its client and Ivanov at the mounting address.
  EXPECT_EQ(one.mid(2, 26), QStringList({"<zakaz num=\"1\">",
                                         QStringLiteral("<id_zakaz>%1</id_zakaz>").arg(a),
                                         "<numzak>15</numzak>",
                                         "<numzakext>2</numzakext>",
                                         "<datezak>2024-03-15</datezak>",
                                         QStringLiteral("<id_client>%1</id_client>").arg(petrov),
                                         "<company>A&amp;B</company>",
                                         "<fio>Petrov</fio>",
                                         "<gorod>Omsk</gorod>",
                                         "<tel>1</tel>",
                                         "<adres>Lenina</adres>",
                                         "<ndogovor>D-7</ndogovor>",
                                         "<datedogovor>2024-03-01</datedogovor>",
                                         "<adresmont>Mira 1</adresmont>",
                                         "<fiomont>Ivanov</fiomont>",
                                         "<telmont>555</telmont>",
                                         "<prim>D-7</prim>",
                                         "<texture>Mat (320)</texture>",
                                         "<color>White</color>",
                                         "<garpun>T415</garpun>",
                                         "<sopl>10.2</sopl>",
                                         "<dang>2</dang>",
                                         "<sform></sform>",
                                         "<pform>3</pform>",
                                         "<arc></arc>",
                                         "<pcut></pcut>"}));
  EXPECT_EQ(one[28], "<sfoto>0.0</sfoto>");
  const QStringList two = PlainOrdersXml(db(), catalog, {b}, options, host).lines();
  // For the missing client the number is 0 and the company two blanks; telephone and address stay
  // empty.
  EXPECT_EQ(two.mid(7, 6), QStringList({"<id_client>0</id_client>", "<company>  </company>", "<fio>Sidorov</fio>",
                                        "<gorod>Tver</gorod>", "<tel></tel>", "<adres></adres>"}));
  EXPECT_EQ(two[14], "<datedogovor></datedogovor>");
  EXPECT_EQ(two[23], "<dang>0</dang>");
  EXPECT_EQ(two[21], "<garpun></garpun>");
  // Several orders: only the order whose drawing is loaded carries its
  // art-print area, the others 0.
  host.measured = b;
  QStringList areas;
  for (const QString& line : PlainOrdersXml(db(), catalog, {a, b, c}, options, host).lines())
    if (line.startsWith("<sfoto>")) areas << line;
  EXPECT_EQ(areas, QStringList({"<sfoto>0.0</sfoto>", "<sfoto>2.5</sfoto>", "<sfoto>0.0</sfoto>"}));

  // Two blank parts would leave no file name at all, so "0" is used instead.
  EXPECT_EQ(PlainExportFileName(" ", "\t"), "0");
  EXPECT_EQ(PlainExportFileName(" IVN", "15 "), "IVN15");
  // Only the ends of the whole name lose their blanks.
  EXPECT_EQ(PlainExportFileName("IVN ", " 15"), "IVN  15");
}

// Covers the XML text of a single order as other programs ask for it, by the order's server
// number, and the special keys: one that is unknown, 0 and negative ones.
TEST_P(AccountingDbTest, OrderXmlForOtherPrograms) {
  OrderXmlOptions options;
  options.text = [](vls::TextId n) { return QStringLiteral("T%1").arg(n.number()); };
  // An unknown number gives no error but a complete document without orders, which the caller can
  // still parse.
  EXPECT_EQ(OrderToXml(db(), 404, options, true),
            "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<data>\r\n</data>\r\n");

  const int roga = AddClient({{"id_server", 12}, {"company", "Roga & Co"}, {"codinn", "7701"}});
  // These three have not been given a server number. Their harpoon values 0, 4 and null must all
  // lead to an empty harpoon line.
  AddOrder({{"id_server", 0}, {"numzak", 1}, {"id_garpun", 0}});
  AddOrder({{"id_server", 0}, {"numzak", 2}, {"id_garpun", 4}});
  AddOrder({{"id_server", 0}, {"numzak", 3}});
  // Null is set by a separate update, so that the test does not depend on what AddOrder puts into
  // a column it was not given.
  db().exec("update zakaz set id_garpun=null where numzak=3");
  // With a shrink of 0.05 the seam length is 10 / (1 - 0.05) = 10.526, written as 10.53. Harpoon 3
  // is shown by text 416 and its price as 0, although pusad is 4.5.
  AddOrder({{"id_server", 77},
            {"numzak", 12},
            {"dvers", "2"},
            {"fmultfakt", 1},
            {"id_client", 12},
            {"id_garpun", 3},
            {"pusad", 4.5},
            {"lpshov", 10},
            {"kusady", 0.05},
            {"lspayk", 3.456},
            {"sopl", 12.5},
            {"dang", 6}});
  // The counterpart: harpoon 2 is shown by text 415 and does carry the price 4.5. A shrink of 1
  // would make the divisor 1 - 1 = 0, so the seam length stays empty.
  AddOrder({{"id_server", 78}, {"numzak", 13}, {"id_garpun", 2}, {"pusad", 4.5}, {"lpshov", 10}, {"kusady", 1}});

  const QStringList zeros = OrderXmlLines(db(), 0, options).lines();
  const QList<QStringList> unsent = Entries(zeros, "<zakaz numer=", "</zakaz>");
  ASSERT_EQ(unsent.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(unsent[i][0], QStringLiteral("<zakaz numer=\"%1\">").arg(i + 1));
    EXPECT_TRUE(unsent[i].contains("<garpun></garpun>")) << i;
  }
  // What other programs ask for (GetData) with 0: every order not yet given
  // a server identifier; a negative number matches no order.
  EXPECT_EQ(OrderToXml(db(), 0, options, true), zeros.join("\r\n") + "\r\n");
  // The second key is the lowest 32-bit number, written as a difference because 2147483648 does
  // not fit an int.
  for (const qint64 key : {-1, -2147483647 - 1})
    EXPECT_EQ(OrderToXml(db(), key, options, true),
              "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<data>\r\n</data>\r\n")
        << key;

  // nDigit applies to the art-print area, 1.5 written as 1.50, but not to sopl, which stays 12.5.
  options.nDigit = 2;
  options.artPrintArea = 1.5;
  const QString text = OrderToXml(db(), 77, options, true);
  // The text ends with a line break, so the split gives one empty string at the end, and the
  // expected list has it too.
  const QStringList lines = text.split("\r\n");
  const QStringList expected{"<zakaz numer=\"1\">",
                             "<type>2</type>",
                             "<id_zakaz>77</id_zakaz>",
                             "<nik></nik>",
                             "<numzak>12К-2</numzak>",
                             "<datezak>2024-03-15</datezak>",
                             "<client>",
                             QStringLiteral("<id_client>%1</id_client>").arg(roga),
                             "<company>Roga &amp; Co</company>",
                             "<inncompany>7701</inncompany>",
                             "</client>",
                             "<ndogovor></ndogovor>",
                             "<fio></fio>",
                             "<sopl>12.5</sopl>",
                             "<dang>6</dang>",
                             "<sform></sform>",
                             "<splen></splen>",
                             "<susad></susad>",
                             "<garpun>T416</garpun>",
                             "<pgarpun>0</pgarpun>",
                             "<parc></parc>",
                             "<sparc></sparc>",
                             "<pcut></pcut>",
                             "<spcut></spcut>",
                             "<Lpshov>10</Lpshov>",
                             "<Lsshov>10.53</Lsshov>",
                             "<sfoto>1.50</sfoto>",
                             "<Lspyak>3.46</Lspyak>",
                             "</zakaz>",
                             "</data>",
                             ""};
  EXPECT_EQ(lines.mid(2), expected);

  const QStringList whole = OrderXmlLines(db(), 78, options).lines();
  EXPECT_TRUE(whole.contains("<garpun>T415</garpun>"));
  EXPECT_TRUE(whole.contains("<pgarpun>4.5</pgarpun>"));
  EXPECT_TRUE(whole.contains("<Lsshov></Lsshov>"));  // a shrink of 1 gives no seam length

  if (vls::test::HasTool("xmllint")) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(WriteFileReplacing(dir.filePath("order.xml"),
                                   OrderXmlLines(db(), 77, options).encoded(TextEncoding::Utf16Le), &error));
    EXPECT_TRUE(vls::test::XmlLintAccepts(dir.filePath("order.xml")));
  }
  // With the last argument false the result is an empty text, even for an order that exists.
  EXPECT_EQ(OrderToXml(db(), 77, options, false), "");
}

// An office on the server: orders taken for new clients (no dealer nick),
// two of them sent to production today, one planned for 18.12.2026 18:00.
// The exchange of the week holds exactly those two, numbered and dated as
// the order list shows them, and the planned order's own 1C file carries
// its planned date.
TEST_P(AccountingDbTest, PeriodWithOrdersReadBack) {
  using namespace vls::orders;
  // These settings have to stand before the orders are made, as CreateNewOrder works from them.
  // The empty dealer nick is what makes the exchange fall back on the client's own data.
  settings.NetDealerMode = 1;
  settings.SqlServerMode = isPostgres() ? 1 : 0;
  settings.nikdealer.clear();
  settings.type_k = 0;
  struct Customer {
    const char *name, *company, *street;
  };
  // One customer has a company and two have none, so both ways of naming a buyer occur, and the
  // ampersand checks the escaping in the XML file.
  const Customer customers[] = {
      {"Иванов", "", "Ленина 1"}, {"Петров", "Рога & Копыта", "Мира 2"}, {"Сидоров", "", "Садовая 3"}};
  QList<int> ids;
  for (const Customer& c : customers) {
    // addToBase puts the new client into the client table, so the order can point to it. Without
    // that link the exchange would write client 0, which the end of the test rules out.
    NewOrderRequest r;
    r.page = NewOrderRequest::Page::NewClient;
    r.addToBase = true;
    r.newClient.name = QString::fromUtf8(c.name);
    r.newClient.company = QString::fromUtf8(c.company);
    r.newClient.street = QString::fromUtf8(c.street);
    ids << CreateNewOrder(*ctx, r).orderId;
  }
  SetPlanDate(*ctx, ids[1], PlanColumn::Workshop, QDate(2026, 12, 18), "18:00", false);
  vls::ScriptedPrompt prompt;
  OrderStatusStep step(*ctx, prompt);
  // The third order is not sent on and keeps its first state, so the exchange must find two orders
  // out of three.
  for (int id : {ids[0], ids[1]}) {
    // The entry is built from a row read with exactly the columns in PendingStatusColumns. The 3
    // is the state to move to, the lowest that the orders file takes in.
    const vls::RowSet row = db().query("select " + PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
    step.PendingStatusList << PendingStatusEntry(row, 3);
  }
  step.SetOrderStatus();
  step.ApplyOrderStatusDialog();

  QTemporaryDir dir;
  // The dates come from the fixture's clock, not from the computer's, so the period of a week
  // holds the orders on whatever day the test runs.
  const ExchangeResult result =
      RunExchange(db(), catalog, dir.path(), {clock.date().addDays(-7), clock.date()}, clock.date());
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.orders, 2);
  const QByteArray bytes = ReadAll(dir.filePath("zakaz.xml"));
  const QStringList lines =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).split("\r\n");
  const QList<QStringList> orders = Entries(lines, "<zakaz numer=", "</zakaz>");
  ASSERT_EQ(orders.size(), 2);
  QStringList names;
  for (const QStringList& o : orders) {
    EXPECT_TRUE(o.contains("<datezak>2024-03-15</datezak>")) << o.join(" ").toStdString();
    // The order of the two entries is not fixed here: either number is accepted, and the names are
    // sorted before they are compared.
    EXPECT_TRUE(o.contains("<numzak>1</numzak>") || o.contains("<numzak>2</numzak>")) << o.join(" ").toStdString();
    for (const QString& line : o)
      if (line.startsWith("<fio>")) names << line;
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{"<fio>Иванов</fio>", "<fio>Петров</fio>"}));

  // The planned order's own file: its customer, street and planned date.
  db().exec("update zakaz set id_faktura=31,steps=33 where id_zakaz=?", {ids[1]});
  OrderExportSettings exportSettings;
  exportSettings.export_jpg = 2;
  OrderExportView view;
  view.text = vls::test::NumberText;
  // The "2" passed here is the calculation number and comes back in the file as "НомерРасчета=2".
  const OrderExportResult exported = ExportOrderFor1C(db(), catalog, ids[1], dir.path(), "2", exportSettings, view);
  ASSERT_TRUE(exported.ok());
  QFile ini(exported.orderFile);
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // This file is in code page 1251, unlike the UTF-16 exchange files, so it has to be decoded
  // before its Russian keys can be compared.
  const QStringList keys = vls::fromCp1251(ini.readAll()).split("\r\n");
  // An order taken without a nick or a mounting address names its buyer (the
  // company, as the invoice does) and the customer's street: the accounting
  // learns who the order is for.
  for (const QString& line : {QStringLiteral("Контрагент=Рога & Копыта"), QStringLiteral("Наименование=Рога & Копыта"),
                              QStringLiteral("Адрес=Мира 2"), QStringLiteral("ПланируемаяДата=18.12.2026"),
                              QStringLiteral("ПланируемоеВремя=18:00:00"), QStringLiteral("НомерРасчета=2")})
    EXPECT_TRUE(keys.contains(line)) << line.toStdString() << "\n" << keys.join("\n").toStdString();
  // The page folder was not asked for (export_jpg 2 makes only the drawing
  // image): the PDF keys name no file that is not there.
  EXPECT_TRUE(keys.contains(QStringLiteral("PDFQVМонтаж="))) << keys.join("\n").toStdString();
  // The orders made for new clients are linked to them: the exchange names
  // each order's client.
  const QStringList text = lines;
  EXPECT_TRUE(text.contains(QStringLiteral("<company>Рога &amp; Копыта</company>"))) << text.join("\n").toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("<id_client>0</id_client>"))) << text.join("\n").toStdString();
}

// The four files of a period written as their lines are made are, byte for
// byte, the files the writers give held whole and the files this fixture
// gave before the lines went straight into the files (their SHA-256): many
// orders of every kind of line, a client that is not there, texts to
// escape, orders outside the period and of statuses the files leave out.
TEST_P(AccountingDbTest, ExchangeFilesWrittenAsMadeAreTheFilesHeldWhole) {
  // The angle brackets in this name have to be escaped wherever the texture is listed. It is put
  // into both the catalog and the table, like the texture from SetUp.
  catalog.AddFactura(2, 32, 0, 250, 7, 0, 0, 0, "Glossy <R>");
  Insert(db(), "faktura", "id_faktura", {{"id_server", 32}, {"name", "Glossy <R>"}, {"sfakt", 250}});
  // Makes clients 11 to 13. The orders and batches below count through 11 to 14, so one in four
  // orders points to client 14, which does not exist.
  for (int c = 1; c <= 3; ++c)
    AddClient({{"id_server", 10 + c},
               {"company", QStringLiteral("Firm %1 & Co").arg(c)},
               {"codinn", "77" + QString::number(c)}});
  Component({{"id_comp", 40}, {"typecomp", 3}, {"status", 5}, {"namecomp", "Profile"}, {"edizmer", "m"}, {"LAll", 4}});
  Component({{"id_comp", 41}, {"typecomp", 2}, {"status", 5}, {"namecomp", "Harpoon"}, {"edizmer", "m"}});
  Component({{"id_comp", 60}, {"typecomp", 4}, {"status", 0}, {"namecomp", "Lamp fitting"}});
  Component({{"id_comp", 70}, {"typecomp", 5}, {"status", 0}, {"namecomp", "Markup"}, {"sprice4", 2}});
  Component({{"id_comp", 71}, {"typecomp", 6}, {"status", 0}, {"namecomp", "Discount"}, {"sprice4", 3}});
  // Six batches, two each of kinds 1, 2 and 3, dated five days apart from the 1st to the 26th of
  // March, so all of them fall within the period.
  for (int b = 0; b < 6; ++b)
    Component({{"id_comp", 100 + b},
               {"typecomp", 1 + b % 3},
               {"status", 0},
               {"id_faktura", b % 2 ? 31 : 32},
               {"id_color", 5},
               {"id_compname", b % 3 == 1 ? 41 : 40},
               {"numord", QStringLiteral("R%1").arg(b)},
               {"postav", QString::number(11 + b % 4)},
               {"LAll", 20 + b},
               {"LOst", 7.25 + b},
               {"sprice2", 3.5 + b},
               {"namecomp", "Batch"},
               {"datepost", Day(2024, 3, 1 + 5 * b)}});
  // States 2 to 5 take turns, six orders each. The last two orders, 22 and 23, are dated in April
  // and fall outside the period.
  for (int o = 0; o < 24; ++o) {
    const int nsatzak = 2 + o % 4;  // 2 is left out of the orders file, 2 and 3 of the write-offs
    const int id = AddOrder({{"id_server", 700 + o},
                             {"numzak", 70 + o},
                             {"dvers", o % 5 == 0 ? "1" : ""},
                             {"fmultfakt", o % 7 == 0 ? 1 : 0},
                             {"nsatzak", nsatzak},
                             {"id_client", 11 + o % 4},
                             {"zakdate", Day(2024, 2, 20 + o % 9, 10)},
                             {"dateproiz", Day(2024, o < 22 ? 3 : 4, 1 + o, 9, 30)},
                             {"dateizg", Day(2024, o < 22 ? 3 : 4, 2 + o, 18)},
                             {"ndogovor", QStringLiteral("D-%1").arg(o)},
                             {"name", QStringLiteral("Client\t%1 <x>").arg(o)},
                             {"nik", "NK"}});
    // o / 3.0 gives areas with endless decimals, so the digests also fix how such numbers are
    // rounded.
    Position({{"id_zakaz", id},
              {"typecomp", 1},
              {"status", 0},
              {"id_comp", 100 + o % 6},
              {"id_fakt", o % 2 ? 31 : 32},
              {"id_col", 5},
              {"Lprezerv", 1.125 + o},
              {"sopl", 2.5 + o / 3.0},
              {"sprice", 10.03},
              {"lspisan", 1.5}});
    // Every third order has no component here and gets the general harpoon name; in the even
    // orders nothing was written off.
    Position({{"id_zakaz", id},
              {"typecomp", 2},
              {"status", 0},
              {"id_comp", 101},
              {"id_compnm", o % 3 ? 41 : 0},
              {"Lprezerv", 3.75},
              {"sprice", 4.1},
              {"lspisan", o % 2 ? 3.75 : 0}});
    Position({{"id_zakaz", id},
              {"typecomp", 3},
              {"status", 0},
              {"id_comp", 102},
              {"id_compnm", 40},
              {"Lprezerv", 2},
              {"sprice", 55.5},
              {"lspisan", 2}});
    Position({{"id_zakaz", id},
              {"typecomp", 4},
              {"status", 0},
              {"id_comp", 60},
              {"Lrezerv", 1 + o % 3},
              {"Lisp", 0.5},
              {"sprice", 120}});
    // Falls on orders 1, 5, 9 and so on, which take the markup and the discount in turn.
    if (o % 4 == 1)
      Position({{"id_zakaz", id},
                {"typecomp", 5},
                {"status", 0},
                {"id_comp", o % 8 == 1 ? 70 : 71},
                {"Lrezerv", 1},
                {"sprice", 0}});
    if (o % 6 == 5)  // a position taken away is in no file
      Position({{"id_zakaz", id},
                {"typecomp", 3},
                {"status", 1},
                {"id_comp", 102},
                {"id_compnm", 40},
                {"Lprezerv", 9},
                {"lspisan", 9}});
  }
  const ExchangePeriod period{QDate(2024, 3, 1), QDate(2024, 3, 31)};
  const QDate today(2024, 3, 31);
  QTemporaryDir dir;
  const ExchangeResult result = RunExchange(db(), catalog, dir.path(), period, today);
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  // Of the 22 orders dated in March, numbers 0, 4, 8, 12, 16 and 20 are in state 2: 22 - 6 = 16.
  EXPECT_EQ(result.orders, 16);  // the in-period orders past status 2
  // These must stand in the same order as ExchangeFileNames(), because the loop below pairs
  // contents, names and digests by index.
  const QByteArray held[4] = {StockBalancesFile(db(), catalog, today).encoded(TextEncoding::Utf16Le),
                              IncomingBatchesFile(db(), catalog, period).encoded(TextEncoding::Utf16Le),
                              WriteOffsFile(db(), catalog, period).encoded(TextEncoding::Utf16Le),
                              OrdersFile(db(), catalog, period).encoded(TextEncoding::Utf16Le)};
  // The comparison with the held text would miss a change that affects both ways of writing alike;
  // the digests catch it. They depend on every value seeded above and in SetUp, so a change there
  // changes them as well.
  const char* digests[4] = {"5f2027611b650ead17df01b347b1674070fe73185b7c7a0e332d18e49ce4afc9",
                            "426b331688e7b42aeee0c98a8f10b7a26986395d9f2f26918e01a9f0ec0840f9",
                            "3f41116f4fa93f8b3816c2bf8c483410f873c65c277c8600e1481c82e9eae4e1",
                            "557058b3acc6929b4333a773d401570ab419fdc8f1c09935fbf1686d6e1529f6"};
  for (int f = 0; f < 4; ++f) {
    const QString name = ExchangeFileNames()[f];
    SCOPED_TRACE(name.toStdString());
    const QByteArray written = ReadAll(dir.filePath(name));
    EXPECT_EQ(written, held[f]);
    EXPECT_EQ(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex().toStdString(),
              std::string(digests[f]));
  }
}

// A TEST_P runs only once its suite is instantiated; this line runs all the AccountingDbTest cases
// on the database backends.
VLS_INSTANTIATE_BACKEND_TEST(AccountingDbTest);

}  // namespace
