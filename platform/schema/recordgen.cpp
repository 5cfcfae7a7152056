// Writes the record of each named table from the schema table, at build time:
//
//     recordgen <output folder> <table>...
//
// names every table of the schema and gives <output folder>/<table>.h and
// <table>.cpp for each: the table's columns as typed names (tablecolumn.h)
// and Row, one whole row of it, with every member named and typed as the
// schema declares the column. A file is rewritten only when its text
// changes, so an unchanged schema rebuilds nothing that includes a record.

#include "platform/schema/schematables.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

using vls::schema::Column;
using vls::schema::ColumnType;
using vls::schema::Table;

// The plain spelling goes into the column's descriptor, the stored one into the member of Row.
// They differ only for number, date and logical columns that are no key.
struct TypeNames {
  QString plain;   // the value's type
  QString stored;  // how Row holds it
};

// Chooses both spellings from the schema type. An Int column gives int and std::optional<int>, so
// that a null can be told from 0; as a primary key it gives int twice, since a key is held without
// a null state. Texts and byte arrays are never wrapped.
TypeNames TypeOf(const Column& c) {
  const bool key = c.type == ColumnType::Counter || c.primaryKey;
  auto nullable = [&](const char* t) {
    const QString plain = QString::fromLatin1(t);
    return TypeNames{plain, key ? plain : QStringLiteral("std::optional<%1>").arg(plain)};
  };
  switch (c.type) {
    case ColumnType::Counter:
    case ColumnType::BigInt:
      return nullable("qint64");
    case ColumnType::Int:
      return nullable("int");
    case ColumnType::Float:
    case ColumnType::DateTime:  // a day number (daynumber.h)
      return nullable("double");
    case ColumnType::Logical:
      return nullable("bool");
    case ColumnType::Varchar:
    case ColumnType::Memo:
      return {QStringLiteral("QString"), QStringLiteral("QString")};
    case ColumnType::LongBinary:
      return {QStringLiteral("QByteArray"), QStringLiteral("QByteArray")};
  }
  // Reached only by a type value without a case above; a new ColumnType needs its own case, or the
  // generated lines would carry an empty type name.
  return {};
}

// Builds the type of the column's constant: TableColumn<Table, int> for an ordinary Int,
// TableColumn<Table, qint64, false> for a counter. The key test must stay the same as in TypeOf()
// and in the Row loop of Header(), so that the descriptor and the member agree on which columns
// are keys.
QString Descriptor(const Column& c) {
  const bool key = c.type == ColumnType::Counter || c.primaryKey;
  return QStringLiteral("TableColumn<Table, %1%2>").arg(TypeOf(c).plain, key ? QStringLiteral(", false") : QString());
}

// The column's width beside its name, for a text of a set length.
QString Width(const Column& c) {
  return c.type == ColumnType::Varchar && c.size > 0 ? QStringLiteral(", %1").arg(c.size) : QString();
}

// A primary key is marked only for the types that fall to the default, such as Int. An Int that is
// no key gives an empty text, and Header() then writes no comment marks.
QString Comment(const Column& c) {
  switch (c.type) {
    case ColumnType::Counter:
      return QStringLiteral("counter key");
    case ColumnType::Varchar:
      return QStringLiteral("text of at most %1").arg(c.size);
    case ColumnType::Memo:
      return QStringLiteral("long text");
    case ColumnType::DateTime:
      return QStringLiteral("day number");
    case ColumnType::Logical:
      return QStringLiteral("0/1");
    case ColumnType::LongBinary:
      return QStringLiteral("bytes");
    default:
      return c.primaryKey ? QStringLiteral("key") : QString();
  }
}

// A column name must be usable as a C++ name as it stands, and must not take
// the place of what the record header declares itself. A column may share
// its table's name (`statuszak.statuszak`): it is always named qualified.
QString CheckName(const Table& t, const Column& c) {
  // The name is pasted unquoted into the generated code, so the pattern refuses a leading digit, a
  // space or a letter outside ASCII. The result is empty for a usable name, otherwise the reason,
  // which main() prints before it stops.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // Beside C++ keywords this holds macros of Qt's headers (signals, slots, emit, foreach) and
  // names that Header() and Source() write themselves. A declaration added to either template
  // belongs here too, or a column of the same name could clash with it. The comparison is
  // case-sensitive, so `Int` passes where `int` does not.
  static const QSet<QString> taken = {
      QStringLiteral("Row"),      QStringLiteral("Column"),    QStringLiteral("kTable"),
      QStringLiteral("Columns"),  QStringLiteral("Read"),      QStringLiteral("ReadAll"),
      QStringLiteral("Load"),     QStringLiteral("and"),       QStringLiteral("or"),
      QStringLiteral("not"),      QStringLiteral("xor"),       QStringLiteral("class"),
      QStringLiteral("default"),  QStringLiteral("delete"),    QStringLiteral("new"),
      QStringLiteral("int"),      QStringLiteral("float"),     QStringLiteral("double"),
      QStringLiteral("char"),     QStringLiteral("long"),      QStringLiteral("short"),
      QStringLiteral("signed"),   QStringLiteral("unsigned"),  QStringLiteral("bool"),
      QStringLiteral("union"),    QStringLiteral("struct"),    QStringLiteral("enum"),
      QStringLiteral("template"), QStringLiteral("this"),      QStringLiteral("register"),
      QStringLiteral("return"),   QStringLiteral("case"),      QStringLiteral("switch"),
      QStringLiteral("for"),      QStringLiteral("while"),     QStringLiteral("do"),
      QStringLiteral("if"),       QStringLiteral("else"),      QStringLiteral("goto"),
      QStringLiteral("break"),    QStringLiteral("const"),     QStringLiteral("static"),
      QStringLiteral("public"),   QStringLiteral("private"),   QStringLiteral("protected"),
      QStringLiteral("friend"),   QStringLiteral("operator"),  QStringLiteral("typedef"),
      QStringLiteral("using"),    QStringLiteral("namespace"), QStringLiteral("auto"),
      QStringLiteral("void"),     QStringLiteral("signals"),   QStringLiteral("slots"),
      QStringLiteral("emit"),     QStringLiteral("foreach"),   QStringLiteral("Names"),
      QStringLiteral("Places"),   QStringLiteral("RowOf"),     QStringLiteral("kColumnCount"),
      QStringLiteral("Table")};
  const QString name = c.name;
  if (!identifier.match(name).hasMatch()) return QStringLiteral("%1.%2 is not a C++ name").arg(t.name, name);
  if (taken.contains(name)) return QStringLiteral("%1.%2 is a name the record takes itself").arg(t.name, name);
  return {};
}

// Builds the header in an order the generated code depends on: Table comes before the column
// constants, whose types name it. The table's name also becomes a namespace, so equal column names
// of two tables do not collide.
QString Header(const Table& t) {
  const QString table = t.name;
  QString s;
  s += QStringLiteral(
           "#pragma once\n"
           "// Written by platform/schema/recordgen.cpp from the schema table\n"
           "// (platform/schema/schematables.cpp) when the program is built: change the\n"
           "// table there, never this file.\n"
           "//\n"
           "// The columns of `%1` as typed names (platform/schema/tablecolumn.h), and\n"
           "// Row, one whole row of it.\n\n"
           "#include \"platform/schema/tablecolumn.h\"\n\n"
           "#include <QByteArray>\n#include <QString>\n#include <QStringView>\n\n"
           "#include <optional>\n#include <string_view>\n#include <vector>\n\n"
           "namespace vls {\nclass Database;\n}  // namespace vls\n\n"
           "namespace vls::records::%1 {\n\n"
           "inline constexpr std::u16string_view kTable = u\"%1\";\n\n")
           .arg(table);
  // Null for a table without a key; the text below then gets an empty key name and counterKey =
  // false, and neither file gets a Load().
  const Column* key = t.key();
  const bool counter = key && key->type == ColumnType::Counter;
  s += QStringLiteral(
           "// The table as a type, which its columns name: a typed write\n"
           "// (platform/schema/rowwrite.h) takes only columns of the table it writes.\n"
           "struct Table {\n"
           "  static constexpr std::u16string_view name = kTable;\n"
           "  // The key column (empty for none) and whether the database numbers it.\n"
           "  static constexpr std::u16string_view key = u\"%1\";\n"
           "  static constexpr bool counterKey = %2;\n"
           "};\n\n")
           .arg(key ? QString(key->name) : QString(), counter ? QStringLiteral("true") : QStringLiteral("false"));
  for (const Column& c : t.columns) {
    const QString note = Comment(c);
    // A Varchar column `name` of size 50 that is no key gives: inline constexpr TableColumn<Table,
    // QString> name{u"name", 50};  // text of at most 50
    s += QStringLiteral("inline constexpr %1 %2{u\"%2\"%3};%4\n")
             .arg(Descriptor(c), c.name, Width(c), note.isEmpty() ? QString() : QStringLiteral("  // ") + note);
  }
  s += QStringLiteral("\nstruct Row {\n");
  for (const Column& c : t.columns) {
    const TypeNames types = TypeOf(c);
    const bool key = c.type == ColumnType::Counter || c.primaryKey;
    // A key held as a bare number would otherwise start with no set value, while std::optional,
    // QString and QByteArray start empty by themselves.
    s += QStringLiteral("  %1 %2%3;\n").arg(types.stored, c.name, key ? QStringLiteral(" = 0") : QString());
  }
  s += QStringLiteral(
      "\n"
      "  // Every column for a select list, in the table's order; each as\n"
      "  // `alias.column` when an alias is given.\n"
      "  static QString Columns(QStringView alias = {});\n"
      "  // The current row of `rows`, which holds every column (a select of\n"
      "  // Columns()); throws vls::DatabaseError naming a column it lacks. Past\n"
      "  // the last row every column reads null.\n"
      "  static Row Read(const RowSet& rows);\n"
      "  // Every row of `rows`, in their order.\n"
      "  static std::vector<Row> ReadAll(const RowSet& rows);\n");
  // The same test decides the definition in Source(); the two must agree, or Row would declare a
  // Load() that is never defined, or the reverse.
  if (const Column* key = t.key())
    s += QStringLiteral(
             "  // The row whose %1 is `key`; nothing when there is none. Throws\n"
             "  // vls::DatabaseError when the read fails.\n"
             "  static std::optional<Row> Load(Database& db, qint64 key);\n")
             .arg(key->name);
  s += QStringLiteral("};\n\n}  // namespace vls::records::%1\n").arg(table);
  return s;
}

// The generated code looks up where each column stands once per Read() or ReadAll(), then copies
// rows by those positions. A select may therefore list the columns in any order, and a missing one
// is reported by name before a row is read.
QString Source(const Table& t) {
  const QString table = t.name;
  QString names;
  QString reads;
  // Numbers the columns in the loop that also builds the name list, so at[i] in the generated
  // RowOf() is the place of the i-th name. For a first column `id_zakaz` the line is: row.id_zakaz
  // = id_zakaz.StoredOf(values.value(at[0]));
  int i = 0;
  for (const Column& c : t.columns) {
    names += QStringLiteral("    %1.name(),\n").arg(c.name);
    reads += QStringLiteral("  row.%1 = %1.StoredOf(values.value(at[%2]));\n").arg(c.name).arg(i++);
  }
  QString s = QStringLiteral(
                  "// Written by platform/schema/recordgen.cpp; see %1.h.\n\n"
                  "#include \"platform/records/%1.h\"\n\n"
                  "#include \"platform/databaseerror.h\"\n"
                  "#include \"platform/schema/rowwrite.h\"\n\n"
                  "#include <array>\n\n"
                  "namespace vls::records::%1 {\n\n"
                  "namespace {\n\n"
                  "constexpr int kColumnCount = %2;\n\n"
                  "const std::array<QString, kColumnCount>& Names() {\n"
                  "  static const std::array<QString, kColumnCount> names = {\n")
                  .arg(table)
                  .arg(t.columns.size());
  s += names;
  // Added without arg(), because the '%1' in the "not found" message belongs to the generated
  // program and must reach it unfilled.
  s += QStringLiteral(
      "  };\n"
      "  return names;\n"
      "}\n\n"
      "// Where each column stands in `rows`.\n"
      "std::array<int, kColumnCount> Places(const RowSet& rows) {\n"
      "  std::array<int, kColumnCount> at{};\n"
      "  for (int i = 0; i < kColumnCount; ++i) {\n"
      "    at[i] = rows.fieldIndex(Names()[i]);\n"
      "    if (at[i] < 0) throw DatabaseError(QStringLiteral(\"Field '%1' not found\").arg(Names()[i]));\n"
      "  }\n"
      "  return at;\n"
      "}\n\n"
      "Row RowOf(const QVariantList& values, const std::array<int, kColumnCount>& at) {\n"
      "  Row row;\n");
  s += reads;
  // Past the last row the generated Read() still runs Places(), so a missing column throws even
  // then, and hands RowOf() an empty list, whose value() gives an invalid QVariant for each
  // position. ReadAll() goes by row number and leaves the cursor of `rows` alone.
  s += QStringLiteral(
      "  return row;\n"
      "}\n\n"
      "}  // namespace\n\n"
      "QString Row::Columns(QStringView alias) {\n"
      "  QString list;\n"
      "  for (const QString& each : Names()) {\n"
      "    if (!list.isEmpty()) list += QLatin1Char(',');\n"
      "    if (!alias.isEmpty()) {\n"
      "      list += alias;\n"
      "      list += QLatin1Char('.');\n"
      "    }\n"
      "    list += each;\n"
      "  }\n"
      "  return list;\n"
      "}\n\n"
      "Row Row::Read(const RowSet& rows) {\n"
      "  const std::array<int, kColumnCount> at = Places(rows);\n"
      "  if (rows.eof()) return RowOf({}, at);\n"
      "  return RowOf(rows.row(rows.currentRow()), at);\n"
      "}\n\n"
      "std::vector<Row> Row::ReadAll(const RowSet& rows) {\n"
      "  const std::array<int, kColumnCount> at = Places(rows);\n"
      "  std::vector<Row> all;\n"
      "  all.reserve(rows.recordCount());\n"
      "  for (int r = 0; r < rows.recordCount(); ++r) all.push_back(RowOf(rows.row(r), at));\n"
      "  return all;\n"
      "}\n");
  if (t.key())
    s += QStringLiteral(
        "\n"
        "std::optional<Row> Row::Load(Database& db, qint64 key) {\n"
        "  const RowSet rows = vls::records::detail::SelectByKey(db, Table::name, Table::key, Columns(), key);\n"
        "  if (rows.isEmpty()) return std::nullopt;\n"
        "  return Read(rows);\n"
        "}\n");
  s += QStringLiteral("\n}  // namespace vls::records::%1\n").arg(table);
  return s;
}

// A file that does not exist or cannot be read fails the first open and falls through to the
// writing. The comparison is of UTF-8 bytes, since the text is encoded before either use.
bool WriteIfChanged(const QString& path, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
  existing.close();
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "recordgen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: recordgen <output folder> <table>...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "recordgen: cannot make %s\n", argv[1]);
    return 1;
  }
  // Every table the schema has gets its record, so that no read of one has
  // to fall back to a column named by a string.
  QSet<QString> named;
  // Both sides are put in lower case, so the spelling of a table on the command line does not
  // matter for this test.
  for (int i = 2; i < argc; ++i) named.insert(QString::fromLatin1(argv[i]).toLower());
  for (const Table& table : vls::schema::Tables()) {
    if (!named.contains(QString(table.name).toLower())) {
      std::fprintf(stderr, "recordgen: the list leaves out the table %s\n", qPrintable(QString(table.name)));
      return 1;
    }
  }
  // The reverse check: a name on the command line that the schema lacks stops the run. Tables
  // before it in the list have been written by then; a table named twice is built again to the
  // same text and left as it is.
  for (int i = 2; i < argc; ++i) {
    const Table* table = vls::schema::FindTable(QString::fromLatin1(argv[i]));
    if (!table) {
      std::fprintf(stderr, "recordgen: the schema has no table %s\n", argv[i]);
      return 1;
    }
    // The columns are checked before either file of the table is written, so a refused name leaves
    // both as they were.
    for (const Column& c : table->columns) {
      const QString problem = CheckName(*table, c);
      if (!problem.isEmpty()) {
        std::fprintf(stderr, "recordgen: %s\n", qPrintable(problem));
        return 1;
      }
    }
    // The file name takes the schema's spelling, not the argument's, because the generated source
    // includes its header by that name.
    const QString base = folder + QLatin1Char('/') + QString(table->name);
    if (!WriteIfChanged(base + QStringLiteral(".h"), Header(*table)) ||
        !WriteIfChanged(base + QStringLiteral(".cpp"), Source(*table)))
      return 1;
  }
  return 0;
}
