// The LIKE the SQLite connections use: case-insensitive in every alphabet.
#include "platform/sqlitefunctions.h"

#include "platform/database.h"
#include "platform/sqldialect.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <QSet>

#include <sqlite3.h>

TEST(LikeMatchNoCase, Patterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool escape;  // '!' as escape character
    bool match;
  };
  const Case cases[] = {
      {"ИВАНОВ", "иванов", false, true}, {"иванов", "ИВАН%", false, true},
      {"Ёлка", "ёлка", false, true},     {"ЁЛКА", "%лк_", false, true},
      {"Ёлка", "елка", false, false},  // Ё and Е are different letters
      {"abc", "a_c", false, true},       {"ac", "a_c", false, false},
      {"abc", "%", false, true},         {"", "%", false, true},
      {"", "_", false, false},           {"aXbXc", "a%b%c", false, true},
      {"aXbXcd", "a%b%c", false, false}, {"mississippi", "%iss%ppi", false, true},
      {"50%", "50!%", true, true},       {"500", "50!%", true, false},
      {"a_b", "a!_b", true, true},       {"axb", "a!_b", true, false},
      {"a!b", "a!!b", true, true},       {"abc", "abc!", true, false},  // a trailing escape matches nothing
      {"50%", "50!%", false, false},                                    // without ESCAPE '!' is an ordinary character
      {"😀x", "_X", false, true},                                        // one character outside the basic plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        vls::likeMatchNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.escape ? QChar(u'!') : QChar()),
        c.match)
        << c.text << " LIKE " << c.pattern;
  }
}

namespace {

// Texts that fold in every way the matcher distinguishes: ASCII, Cyrillic with
// Ё, letters whose folding is not their lower case (ß, final sigma, long s,
// Kelvin sign), characters outside the basic plane, and LIKE's own characters.
const QStringList kTexts = {"",
                            "abc",
                            "ABC",
                            "a_b",
                            "50%",
                            "O'Neil",
                            "Иванов Пётр",
                            "ИВАНОВА",
                            "ёлка",
                            "Straße",
                            "STRASSE",
                            "ΣΊΣΥΦΟΣ",
                            "σίσυφος",
                            "ſun",
                            "SUN",
                            "\u212Aelvin",
                            "kelvin",
                            "😀x",
                            "mixed Кириллица 12",
                            "a!b",
                            "\"quoted\""};

}  // namespace

// The LIKE of a real connection gives what likeMatchNoCase gives, for a
// pattern bound once per statement (compiled once) and for a pattern that
// changes from row to row.
TEST(LikeMatchNoCase, SqlLikeAgreesWithTheMatcher) {
  vls::test::TempSqliteFile file;
  vls::Database db(vls::test::uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(file.path())) << db.errorText().toStdString();
  db.exec(QStringLiteral("create table t (id integer primary key, txt text)"));
  for (int i = 0; i < kTexts.size(); ++i)
    db.exec(QStringLiteral("insert into t (id, txt) values (?, ?)"), {i, kTexts[i]});
  const QStringList patterns = {"%",    "abc", "%B%", "a!_b", "a_b", "50!%", "o'neil", "иван%", "%ПЁТР",
                                "%ss%", "%ß%", "σ%",  "%ς",   "s%",  "k%",   "_x",     "%!!%",  "abc!"};
  db.exec(QStringLiteral("create table p (pat text)"));
  for (const QString& pattern : patterns) {
    db.exec(QStringLiteral("insert into p (pat) values (?)"), {pattern});
    QSet<int> expected;
    for (int i = 0; i < kTexts.size(); ++i)
      if (vls::likeMatchNoCase(kTexts[i], pattern, QChar(u'!'))) expected.insert(i);
    QSet<int> found;
    vls::RowSet rows = db.query(QStringLiteral("select id from t where txt like ? escape '!'"), {pattern});
    for (rows.first(); !rows.eof(); rows.next()) found.insert(rows.value(0).toInt());
    EXPECT_EQ(found, expected) << pattern.toStdString();
  }
  int expectedPairs = 0;
  for (const QString& text : kTexts)
    for (const QString& pattern : patterns) expectedPairs += vls::likeMatchNoCase(text, pattern, QChar(u'!')) ? 1 : 0;
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t, p where t.txt like p.pat escape '!'")).toInt(),
            expectedPairs);
  EXPECT_EQ(db.scalar(QStringLiteral("select vls_fold(?)"), {QStringLiteral("ΣΊΣΥΦΟΣ Straße")}).toString(),
            QStringLiteral("ΣΊΣΥΦΟΣ Straße").toCaseFolded());
}

// The search index holds texts folded by vls_fold and is asked for the typed
// text folded by foldForLike: wherever LIKE finds a literal, the folded text
// holds the folded literal, so the index never loses a row the LIKE keeps.
TEST(LikeMatchNoCase, FoldedLiteralIsInEveryFoldedTextItMatches) {
  QStringList literals = kTexts;
  literals << "ss"
           << "ß"
           << "ς"
           << "Σ"
           << "s"
           << "k"
           << "ё"
           << "%"
           << "_"
           << "!";
  for (const QString& text : kTexts)
    for (const QString& literal : literals) {
      const bool matches =
          vls::likeMatchNoCase(text, vls::SqlDialect::likeContains(literal), vls::SqlDialect::likeEscape());
      if (matches) {
        EXPECT_TRUE(text.toCaseFolded().contains(vls::foldForLike(literal)))
            << text.toStdString() << " / " << literal.toStdString();
      }
    }
}

// LIKE folds a row's text code point by code point, the typed text too; both
// must fold as Qt folds a whole text, for every code point there is.
TEST(LikeMatchNoCase, EveryCodePointFoldsAsInAText) {
  int differing = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const QList<uint> inText = QString::fromUcs4(&c, 1).toCaseFolded().toUcs4();
    const QList<uint> alone = vls::foldForLike(QString::fromUcs4(&c, 1)).toUcs4();
    if (inText != alone && ++differing <= 5) ADD_FAILURE() << "U+" << std::hex << unsigned(c);
  }
  EXPECT_EQ(differing, 0);
}

// Texts that are no well-formed UTF-8 (written by other programs) match as
// Qt reads them: each broken sequence is one replacement character.
TEST(LikeMatchNoCase, MalformedTextsMatchAsQtReadsThem) {
  vls::test::TempSqliteFile file;
  vls::Database db(vls::test::uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(file.path())) << db.errorText().toStdString();
  db.exec(QStringLiteral("create table t (id integer primary key, txt text)"));
  const QByteArray texts[] = {"\xC3",
                              "a\xC3",
                              "\xC0\xAF",
                              "\xED\xA0\x80z",
                              "a\xFF"
                              "b",
                              "\xF4\x90\x80\x80",
                              "\xD0\x98\xD0",
                              "\xE2\x82"};
  for (int i = 0; i < int(std::size(texts)); ++i)
    db.exec(QStringLiteral("insert into t (id, txt) values (?, cast(? as text))"), {i, texts[i]});
  for (const char* typed : {"%", "_", "a_", "a_b", "__", "%z", "и%", "___"}) {
    const QString pattern = QString::fromUtf8(typed);
    QSet<int> expected;
    for (int i = 0; i < int(std::size(texts)); ++i)
      if (vls::likeMatchNoCase(QString::fromUtf8(texts[i]), pattern)) expected.insert(i);
    QSet<int> found;
    vls::RowSet rows = db.query(QStringLiteral("select id from t where txt like ?"), {pattern});
    for (rows.first(); !rows.eof(); rows.next()) found.insert(rows.value(0).toInt());
    EXPECT_EQ(found, expected) << pattern.toStdString();
  }
}

namespace {

// Every kind of value floor() may be given: whole and real numbers either
// side of zero and halves, texts that read as numbers (with blanks, cut
// short), texts that do not, null and bytes.
const char* const kFloorArguments =
    "(1.5), (-1.5), (0.5), (-0.5), (-0.0), (2.0), (-2.0), (7), (-3), (0), (9007199254740993), (-1e300), "
    "('2.5'), ('-4'), ('  3  '), ('2.5x'), ('abc'), (''), (null), (x'01')";

// typeof and quote of floor() of each argument, on an SQLite handle.
QStringList FloorsOn(sqlite3* handle) {
  const QByteArray sql =
      QByteArray("select typeof(floor(column1)) || ' ' || quote(floor(column1)) from (values ") + kFloorArguments + ")";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) return {};
  QStringList out;
  while (sqlite3_step(statement) == SQLITE_ROW)
    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  return out;
}

}  // namespace

// Every connection takes our floor(): it gives what SQLite's own gives, where
// the library has one, for every kind of value, and on the program's
// connections what these cases hold.
TEST(SqliteFloor, GivesWhatTheLibrarysOwnGives) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
  const QStringList builtIn = FloorsOn(handle);
  ASSERT_TRUE(vls::registerSqliteFunctions(handle));
  const QStringList ours = FloorsOn(handle);
  sqlite3_close(handle);
  if (!builtIn.isEmpty()) {
    EXPECT_EQ(ours, builtIn);
  }

  vls::test::TempSqliteFile file;
  vls::Database db(vls::test::uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(file.path())) << db.errorText().toStdString();
  const QStringList expected = {"real 1.0",
                                "real -2.0",
                                "real 0.0",
                                "real -1.0",
                                "real 0.0",
                                "real 2.0",
                                "real -2.0",
                                "integer 7",
                                "integer -3",
                                "integer 0",
                                "integer 9007199254740993",
                                "real -1.0e+300",
                                "real 2.0",
                                "integer -4",
                                "integer 3",
                                "null NULL",
                                "null NULL",
                                "null NULL",
                                "null NULL",
                                "null NULL"};
  QStringList onConnection;
  vls::RowSet rows =
      db.query(QStringLiteral("select typeof(floor(column1)) || ' ' || quote(floor(column1)) from (values %1)")
                   .arg(QLatin1String(kFloorArguments)));
  for (rows.first(); !rows.eof(); rows.next()) onConnection << rows.value(0).toString();
  EXPECT_EQ(onConnection, expected);
  EXPECT_EQ(ours, expected);
}
