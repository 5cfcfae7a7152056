/*
 * Exercises the reading of an exchange file from raw bytes to checked column values. Bytes are
 * decoded to text and split into lines; a line of four asterisks opens the next section, and the
 * section decides which table a data line belongs to. A row carries one value list for an update
 * and one for an insert, each with its own issue, so one can be refused while the other stands.
 * Whether the file is whole is judged apart from its rows. A test on random input holds the
 * line-by-line reader and the scan to the results of the whole-file parse.
 */
#include "catalog/exchangeimport.h"
#include "catalog/exchangeparser.h"

#include "platform/settings.h"
#include "platform/settingsstore.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using catalog::ExchangeFile;
using catalog::ExchangeProblem;
using catalog::ExchangeRow;
using catalog::ExchangeTable;

// An invalid variant marks a null in the expected lists; ExpectValues recognises it by isValid.
QVariant Null() { return QVariant(); }

// Values compared as the database would store them: nulls of any type alike.
void ExpectValues(const QVariantList& actual, const QVariantList& expected, const char* what) {
  // A failed ASSERT leaves this function at once, so the loop cannot index past the shorter list.
  // The calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (qsizetype i = 0; i < actual.size(); ++i) {
    if (!expected[i].isValid()) {
      EXPECT_TRUE(actual[i].isNull()) << what << " value " << i;
      continue;
    }
    EXPECT_FALSE(actual[i].isNull()) << what << " value " << i;
    // Compared as text so that the number type does not matter: an integer 320 and a double 320.0
    // both read "320".
    EXPECT_EQ(actual[i].toString(), expected[i].toString()) << what << " value " << i;
  }
}

// Starts from text that is already decoded, so byte order marks and code pages play no part in
// tests that use it.
ExchangeFile Parse(const QString& text) { return catalog::ParseExchangeLines(catalog::SplitExchangeLines(text)); }

// One data line placed in the given section.
ExchangeRow RowIn(int section, const QString& line) {
  QString text;
  // As many separators as the section number: section 2 needs two, which puts the line third in
  // the text.
  for (int i = 0; i < section; ++i) text += "****\n";
  const ExchangeFile f = Parse(text + line + "\n");
  EXPECT_EQ(f.rows.size(), 1) << line.toStdString();
  // value(0) gives a default row when nothing was parsed, so the failed expectation above is
  // reported without an index error.
  return f.rows.value(0);
}

TEST(ExchangeText, EncodingComesFromTheByteOrderMarkElseWindows1251) {
  const QString word = QString::fromUtf8("Пленка;");
  EXPECT_EQ(catalog::DecodeExchangeText("\xEF\xBB\xBF" + word.toUtf8()), word);
  QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
  for (QChar c : word) {
    // Writes each UTF-16 unit low byte first for one buffer and high byte first for the other: the
    // first letter, U+041F, becomes 1F 04 and 04 1F.
    le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
  }
  EXPECT_EQ(catalog::DecodeExchangeText(le), word);
  EXPECT_EQ(catalog::DecodeExchangeText(be), word);
  EXPECT_EQ(catalog::DecodeExchangeText("\xCF\xEB\xE5\xED\xEA\xE0;"), word);
  EXPECT_EQ(catalog::DecodeExchangeText(QByteArray()), QString());
}

TEST(ExchangeText, LinesAndFields) {
  // A carriage return with a line feed is one line end, and either alone is one too. A line end
  // closes a line and does not open another: "a\n" is one line, "a\n\n" is two, the second empty.
  struct LineCase {
    const char* text;
    QStringList lines;
  } lineCases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\r\n\r", {"", ""}}, {"", {}},
  };
  for (const LineCase& c : lineCases) EXPECT_EQ(catalog::SplitExchangeLines(c.text), c.lines) << c.text;

  // A semicolon ends a field and does not merely separate two, so text after the last one is
  // dropped: "a;b;c" gives a and b. Blanks inside a field are kept.
  struct FieldCase {
    const char* line;
    QStringList fields;
  } fieldCases[] = {
      {"a;b;c", {"a", "b"}}, {" a ; b;", {" a ", " b"}}, {"a;;", {"a", ""}},
      {";", {""}},           {"no fields", {}},          {"it's;", {"it's"}},
  };
  for (const FieldCase& c : fieldCases) EXPECT_EQ(catalog::SplitExchangeFields(c.line), c.fields) << c.line;
}

TEST(ExchangeText, SectionsAndLinesThatChangeNothing) {
  const ExchangeFile f = Parse(
      "1;Section zero;\n"
      "****\n"
      "1;Texture;0.06;320;0;0;10;9;\n"
      ";Empty first field;\n"
      " \t;Blank first field;\n"
      "**** \n"  // no separator, no ended field
      "****\n"
      "2;Colour;0;\n"
      "****\n"
      "7;Section three;\n"
      "****\n"
      "3;1;2;0;\n"
      "****\n****\n****\n****\n****\n"
      "4;Catalog;0;\n"
      "****\n"
      "5;Section ten;0;\n");
  ASSERT_EQ(f.rows.size(), 4);
  EXPECT_EQ(f.rows[0].table, ExchangeTable::Faktura);
  EXPECT_EQ(f.rows[0].line, 3);
  EXPECT_EQ(f.rows[0].text, "1;Texture;0.06;320;0;0;10;9;");
  EXPECT_EQ(f.rows[1].table, ExchangeTable::Mcolor);
  EXPECT_EQ(f.rows[2].table, ExchangeTable::Faktwc);
  EXPECT_EQ(f.rows[3].table, ExchangeTable::Catalog);
  EXPECT_EQ(f.rows[3].line, 18);
  EXPECT_EQ(f.lineCount, 20);
  // Section 8 is passed without a line in it, which leaves the value absent and not zero.
  EXPECT_FALSE(f.offcut.has_value());
}

TEST(ExchangeText, TextureLines) {
  // 8 fields: no catalog, stored 0. The width of a new row is its whole number.
  ExchangeRow r = RowIn(1, "7;Premium 'M';0.065;320.7;0;0;1,5;abc;");
  EXPECT_EQ(r.key, 7);
  EXPECT_TRUE(r.insertAllowed);
  ASSERT_TRUE(r.insert.issue.ok());
  // The last two number fields are read leniently: "1,5" gives 1 and "abc" gives 0. The insert
  // list starts with the key; the update list leaves it out and orders its columns differently.
  ExpectValues(r.insert.values, {7, "Premium 'M'", 320.0, 0.065, 1, 1.0, 0.0, 0, 0}, "insert");
  ASSERT_TRUE(r.update.issue.ok());
  ExpectValues(r.update.values, {"Premium 'M'", 320.7, 0.065, 0, 0, 1.0, 0.0, 0}, "update");

  // 9 fields, blanks around numbers, "null", and the catalog taken from field 8.
  r = RowIn(1, " 8 ;Name; null ; 250 ;1;1; 12.5x;null;3;");
  EXPECT_EQ(r.key, 8);
  EXPECT_FALSE(r.insertAllowed) << "status 1 adds no row";
  // The word null gives a null in the shrink field but 0 in a lenient price field, and "12.5x"
  // reads 12.5. The update values are complete even though no insert is allowed.
  ExpectValues(r.update.values, {"Name", 250.0, Null(), 1, 1, 12.5, 0.0, 3}, "update");

  // Fields are numbered from 0, so the key is 0, the shrink 2 and the roll width 3. The last line
  // below has two problems, a name of 51 characters in field 1 and a shrink of 1 in field 2; the
  // earlier field is the one reported.
  struct Bad {
    const char* line;
    ExchangeProblem problem;
    int field;
  } bad[] = {
      {"9;Name;abc;320;0;0;1;1;", ExchangeProblem::NotANumber, 2},  // shrink is not lenient
      {"9;Name;;320;0;0;1;1;", ExchangeProblem::EmptyNumber, 2},
      {"9;Name;1,5;320;0;0;1;1;", ExchangeProblem::NotANumber, 2},
      {"9;Name;1e999;320;0;0;1;1;", ExchangeProblem::OutOfRange, 2},
      {"9;Name;0.05;1e999;0;0;1;1;", ExchangeProblem::OutOfRange, 3},    // the roll width of a new row too
      {"9;Name;0.05;320;0;0;1e999;1;", ExchangeProblem::OutOfRange, 6},  // a lenient price is still a number
      {"9;Name;0.05;320;0;0;1;-1e999x;", ExchangeProblem::OutOfRange, 7},
      {"9;Name;0.05;320;0;0;1;1;2.5;", ExchangeProblem::OutOfRange, 8},  // integer column
      {"9;Name;0.05;320;0;0;1;", ExchangeProblem::MissingField, 7},      // fewer than eight fields
      // Beyond what the column's use holds: no shrink of 100 % or more, no
      // roll wider than any made, no price of 1e308.
      {"9;Name;1;320;0;0;1;1;", ExchangeProblem::OutOfRange, 2},
      {"9;Name;-0.01;320;0;0;1;1;", ExchangeProblem::OutOfRange, 2},
      {"9;Name;0.05;1e308;0;0;1;1;", ExchangeProblem::OutOfRange, 3},
      {"9;Name;0.05;320;0;0;-1e308;1;", ExchangeProblem::OutOfRange, 6},
      {"9;123456789012345678901234567890123456789012345678901;1;320;0;0;1;1;", ExchangeProblem::TooLong, 1},
  };
  for (const Bad& b : bad) {
    r = RowIn(1, b.line);
    EXPECT_TRUE(r.keyIssue.ok());
    EXPECT_EQ(r.update.issue.problem, b.problem) << b.line;
    EXPECT_EQ(r.update.issue.field, b.field) << b.line;
    // A refused statement carries no values at all, so half a row cannot be written.
    EXPECT_TRUE(r.update.values.isEmpty());
    EXPECT_EQ(r.insert.issue.problem, b.problem) << b.line;
  }

  // Only the exact text "0" lets a new row in.
  for (const char* status : {" 0", "0 ", "00", "null", "1"})
    EXPECT_FALSE(RowIn(1, QString("9;N;0.05;320;%1;0;1;1;").arg(status)).insertAllowed) << status;
  EXPECT_TRUE(RowIn(1, "9;N;0.05;320;0;junk;1;1;").insertAllowed) << "visibility is not read by an insert";
  EXPECT_TRUE(RowIn(1, "9;N;0.05;320;0;junk;1;1;").insert.issue.ok());
  // The same line gives a good insert and a refused update, so the issue of one statement says
  // nothing about the other.
  EXPECT_EQ(RowIn(1, "9;N;0.05;320;0;junk;1;1;").update.issue.problem, ExchangeProblem::NotANumber);

  // Text with a NUL cannot be stored by either database.
  r = RowIn(1, QString("9;a") + QChar(0) + "b;1;320;0;0;1;1;");
  EXPECT_EQ(r.update.issue.problem, ExchangeProblem::BadCharacter);
}

// The value counts and not the spelling: "2.0" is whole and passes, 1.5 is not. 3000000000 is
// above 2147483647, the largest 32-bit integer.
TEST(ExchangeText, KeyFieldMustBeAWholeNumber) {
  struct Case {
    const char* line;
    ExchangeProblem problem;
  } cases[] = {
      {"abc;Red;0;", ExchangeProblem::NotANumber},
      {"1.5;Red;0;", ExchangeProblem::OutOfRange},
      {"3000000000;Red;0;", ExchangeProblem::OutOfRange},
      {"2.0;Red;0;", ExchangeProblem::None},
      {"-4;Red;0;", ExchangeProblem::None},
  };
  for (const Case& c : cases) EXPECT_EQ(RowIn(2, c.line).keyIssue.problem, c.problem) << c.line;
  // A key written as null stays null and is not turned into 0.
  EXPECT_TRUE(RowIn(2, "null;Red;0;").key.isNull());
}

TEST(ExchangeText, ColourLinkAndCatalogLines) {
  ExchangeRow r = RowIn(2, "5;White;0;");
  // With no fourth field the colour is 16777215, which is 0xFFFFFF, white. The next line gives 255
  // there and keeps it.
  ExpectValues(r.insert.values, {5, "White", 16777215, 0}, "colour insert");
  ExpectValues(r.update.values, {"White", 0, 16777215}, "colour update");
  r = RowIn(2, "5;Red;1;255;");
  EXPECT_FALSE(r.insertAllowed);
  ExpectValues(r.update.values, {"Red", 1, 255}, "colour update");
  r = RowIn(2, "5;Red;");
  EXPECT_EQ(r.update.issue.problem, ExchangeProblem::MissingField);
  // Fields 0 and 1 are present, so the first missing one is 2.
  EXPECT_EQ(r.update.issue.field, 2);

  r = RowIn(4, "11;7;5;0;");
  ExpectValues(r.insert.values, {11, 7, 5, 0}, "link insert");
  ExpectValues(r.update.values, {7, 5, 0}, "link update");

  r = RowIn(9, "3;Autumn;0;");
  ExpectValues(r.insert.values, {3, "Autumn", 0}, "catalog insert");
  ExpectValues(r.update.values, {"Autumn", 0}, "catalog update");
}

TEST(ExchangeText, ComponentLinesStoreNullForEmptyOrMissingFields) {
  ExchangeRow r = RowIn(6, "42;");
  EXPECT_FALSE(r.insertAllowed);
  ASSERT_TRUE(r.update.issue.ok());
  // The key is the only field given; the other 28 columns still get a value each, all null. The
  // insert below has 29, the key and these 28.
  ASSERT_EQ(r.update.values.size(), 28);
  for (const QVariant& v : r.update.values) EXPECT_TRUE(v.isNull());

  r = RowIn(6, "42;3;N-1;;0;0;45000.5;;10;;;5;;;;;;;;Bolt;pc;12.5;null;;;;40;796;2;");
  EXPECT_TRUE(r.insertAllowed);
  ASSERT_TRUE(r.insert.issue.ok());
  ExpectValues(r.insert.values, {42,     3,    "N-1",  Null(), 0,      0,      45000.5, Null(), 10.0,   Null(),
                                 Null(), 5,    Null(), Null(), Null(), Null(), Null(),  Null(), Null(), "Bolt",
                                 "pc",   12.5, Null(), Null(), Null(), Null(), 40,      "796",  2},
               "component insert");
  EXPECT_EQ(catalog::ExchangeInsertColumns(ExchangeTable::Components).size(), 29);

  // Field 11, counted from 0, decides whether a new row is let in: 0 here and 5 above do, 2 does
  // not, and neither does a line that ends before it.
  EXPECT_TRUE(RowIn(6, "42;3;;;;;;;;;;0;").insertAllowed);
  EXPECT_FALSE(RowIn(6, "42;3;;;;;;;;;;2;").insertAllowed);
  EXPECT_EQ(RowIn(6, "42;x;").update.issue.problem, ExchangeProblem::NotANumber);
  // After the key and the type, the 17 semicolons close the empty fields 2 to 18, so the long text
  // is field 19. At 151 characters it is one over the limit.
  r = RowIn(6, "42;3;" + QString(17, ';') + QString(151, 'n') + ";");
  EXPECT_EQ(r.update.issue.problem, ExchangeProblem::TooLong);
  EXPECT_EQ(r.update.issue.field, 19);
}

TEST(ExchangeText, OffcutSettingsLastLineWins) {
  // Eight separators lead to section 8, whose line goes to the offcut settings and not to the
  // rows.
  ExchangeFile f = Parse("****\n****\n****\n****\n****\n****\n****\n****\n2;0.3;\n");
  ASSERT_TRUE(f.offcut.has_value());
  EXPECT_DOUBLE_EQ(f.offcut->unpaidArea, 2);
  EXPECT_DOUBLE_EQ(f.offcut->paidShare, 0.3);
  EXPECT_TRUE(f.rows.isEmpty());

  // The later line replaces both values together: the share 0.3 of the first line is not kept for
  // a second line that has none.
  f = Parse("****\n****\n****\n****\n****\n****\n****\n****\n2;0.3;\n1,5;\n");
  ASSERT_TRUE(f.offcut.has_value());
  EXPECT_DOUBLE_EQ(f.offcut->unpaidArea, 1) << "lenient: text after the number is dropped";
  EXPECT_DOUBLE_EQ(f.offcut->paidShare, 0) << "a missing share reads 0";
  EXPECT_EQ(f.badOffcutLine, 0);

  // A number no setting can hold is no offcut setting: the line is named, nothing taken.
  f = Parse("****\n****\n****\n****\n****\n****\n****\n****\n2;0.3;\n1e999;0.3;\n");
  EXPECT_FALSE(f.offcut.has_value());
  EXPECT_EQ(f.badOffcutLine, 10);
  EXPECT_EQ(f.badOffcutText, "1e999;0.3;");
}

TEST(ExchangeText, OffcutSettingsAreStoredAsTextsWithShareInPercent) {
  QTemporaryDir dir;
  vls::SettingsStore store(dir.filePath("options.ini"));
  vls::Settings settings;
  ASSERT_TRUE(catalog::ApplyOffcutSettings({2, 0.3}, settings, store));
  EXPECT_DOUBLE_EQ(settings.SObr, 2);
  EXPECT_DOUBLE_EQ(settings.KSObr, 0.3);
  EXPECT_EQ(store.text("SObr"), "2");
  // The share stays a fraction in memory and is written to the store in percent, 0.3 × 100 = 30;
  // the area is written unchanged.
  EXPECT_EQ(store.text("KSObr"), "30");
}

// Broken files of every kind: the reader never fails, and whatever it hands the
// importer is well formed (values line up with columns, integers fit, lines exist).
// Nine separators: sections 0 to 9, the catalogs last.
QString WholeFile(const QString& textures, const QString& tail = "1;Autumn;0;\n") {
  // `textures` must end with its own line break, or the next separator would run into its last
  // line. The fixed parts put a colour in section 2, a link in section 4 and the offcut settings
  // in section 8; `tail` fills section 9 and may stop short.
  return "****\n" + textures +
         "****\n100;White;0;\n****\n****\n1000;10;100;0;\n****\n****\n****\n****\n2;0.3;\n****\n" + tail;
}

TEST(ExchangeFileCheck, OnlyAWholeCatalogueFileMayReplaceTheCatalogue) {
  using P = catalog::ExchangeFileProblem;
  // A missing final line end is accepted when the last fields are closed: "1;Autumn;0;" passes and
  // "1;Autu" counts as cut short. The call to section() keeps the text before the eighth
  // separator, so seven of the nine remain. An empty catalogs section still passes, since its
  // separator is there.
  const struct {
    const char* name;
    QString text;
    P problem;
  } cases[] = {
      {"whole", WholeFile("10;Premium;0.065;320;0;0;1;1;\n"), P::None},
      {"whole with blank lines and no final line end", WholeFile("10;Premium;0.065;320;0;0;1;1;\n\n", "1;Autumn;0;"),
       P::None},
      {"catalogs section empty", WholeFile("10;Premium;0.065;320;0;0;1;1;\n", ""), P::None},
      {"no bytes", "", P::Empty},
      {"blank lines", " \r\n\t\n", P::Empty},
      {"a web page", "<!DOCTYPE html>\n<html><body>Not found;</body></html>\n", P::NotExchange},
      {"rows without sections", "10;Premium;0.065;320;0;0;1;1;\n", P::NotExchange},
      {"cut in the links", "****\n10;Premium;0.065;320;0;0;1;1;\n****\n100;White;0;\n****\n****\n1000;10;",
       P::CutShort},
      {"cut after the components", WholeFile("10;Premium;0.065;320;0;0;1;1;\n").section("****\n2;0.3;", 0, 0),
       P::CutShort},
      {"cut in the last line", WholeFile("10;Premium;0.065;320;0;0;1;1;\n", "1;Autu"), P::CutShort},
      {"no textures", WholeFile(""), P::NoTextures},
      {"textures without keys", WholeFile("abc;Premium;0.065;320;0;0;1;1;\n;x;\n"), P::NoTextures},
  };
  for (const auto& c : cases) EXPECT_EQ(catalog::CheckExchangeFile(Parse(c.text)), c.problem) << c.name;
  EXPECT_EQ(catalog::CheckExchangeFile(catalog::ParseExchangeFile(QByteArray())), catalog::ExchangeFileProblem::Empty);
}

TEST(ExchangeText, RandomBrokenFilesGiveWellFormedRows) {
  // A fixed seed gives the same 300 inputs on each run, so a failure can be repeated.
  QRandomGenerator rng(20240611);
  const QList<QByteArray> pieces = {"****",
                                    "**** ",
                                    ";",
                                    ";;",
                                    "0",
                                    "5",
                                    "null",
                                    " 12 ",
                                    "-7",
                                    "1.5",
                                    "1e999",
                                    "abc",
                                    "\r\n",
                                    "\n",
                                    "\r",
                                    "\xEF\xBB\xBF",
                                    "\xFF\xFE",
                                    QByteArray(1, '\0'),
                                    "\xCF\xEB",
                                    "320.7",
                                    "2147483648",
                                    "'",
                                    "\"",
                                    ",",
                                    QByteArray(60, 'x'),
                                    QByteArray(200, 'y')};
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes;
    // bounded(200) gives 0 to 199, so an empty file is a possible input as well.
    const int n = int(rng.bounded(200));
    for (int i = 0; i < n; ++i) {
      if (rng.bounded(5) == 0)
        bytes.append(char(rng.bounded(256)));
      else
        bytes.append(pieces[rng.bounded(int(pieces.size()))]);
    }
    const ExchangeFile f = catalog::ParseExchangeFile(bytes);
    for (const ExchangeRow& r : f.rows) {
      ASSERT_GE(r.line, 1);
      ASSERT_LE(r.line, f.lineCount);
      // An ASSERT inside the lambda returns from the lambda only; the loop goes on with the next
      // row.
      const auto check = [&](const catalog::ExchangeStatement& st, const QStringList& columns) {
        if (!st.issue.ok()) {
          ASSERT_TRUE(st.values.isEmpty());
          ASSERT_GE(st.issue.field, 0);
          return;
        }
        ASSERT_EQ(st.values.size(), columns.size());
        for (const QVariant& v : st.values) {
          if (v.typeId() == QMetaType::QString) {
            // 150 is the limit of a component name, the loosest one tested; texture names are
            // refused from 51 characters.
            ASSERT_LE(v.toString().size(), 150);
          }
          if (v.typeId() == QMetaType::Double && !v.isNull()) {
            ASSERT_TRUE(std::isfinite(v.toDouble())) << "no float column holds it";
          }
        }
      };
      check(r.update, catalog::ExchangeUpdateColumns(r.table));
      // An insert that is not allowed may carry any issue or values, so it is left unchecked.
      if (r.insertAllowed) check(r.insert, catalog::ExchangeInsertColumns(r.table));
    }

    // The import reads the text line by line: it must see what the whole-file reading sees.
    const QString text = catalog::DecodeExchangeText(bytes);
    catalog::ExchangeReader reader(text);
    ExchangeRow row;
    qsizetype at = 0;
    while (reader.next(row)) {
      // Stops a reader that yields more rows than the whole-file parse; the comparison after the
      // loop catches one that yields fewer.
      ASSERT_LT(at, f.rows.size());
      const ExchangeRow& whole = f.rows[at++];
      ASSERT_EQ(row.line, whole.line);
      ASSERT_EQ(row.text, whole.text);
      ASSERT_EQ(row.key, whole.key);
      ASSERT_EQ(row.update.issue.problem, whole.update.issue.problem);
      ASSERT_EQ(row.update.values, whole.update.values);
      ASSERT_EQ(row.insertAllowed, whole.insertAllowed);
    }
    ASSERT_EQ(at, f.rows.size());
    const ExchangeFile shape = catalog::ScanExchangeText(text);
    ASSERT_EQ(shape.rowCount, f.rows.size());
    ASSERT_EQ(shape.lineCount, f.lineCount);
    // The scanned shape must lead to the same verdict as the parsed file, since both can be handed
    // to this check.
    ASSERT_EQ(catalog::CheckExchangeFile(shape), catalog::CheckExchangeFile(f));
  }
}

}  // namespace
