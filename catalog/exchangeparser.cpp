/*
 * Turns the bytes of an exchange text into rows of values ready to bind. The text is decoded, cut
 * into lines and then into fields, and a table of section descriptions says which field feeds
 * which column and how it is converted. Separator lines of four asterisks advance a section
 * counter, and that counter alone decides which table a line belongs to. Reading a whole list of
 * lines and reading one row at a time both pass through TakeLine, which also gathers the totals
 * that CheckExchangeFile judges. Problems with values are recorded on the row instead of stopping
 * the read.
 */
#include "catalog/exchangeparser.h"

#include "catalog/blanks.h"
#include "platform/codepage.h"
#include "platform/numtext.h"
#include "platform/schema/valuerange.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace catalog {

namespace {

// How a field of the file becomes a bound value.
enum class Kind {
  Int,           // whole 32-bit number; "null" stores null
  Num,           // decimal number with "."; "null" stores null
  Lenient,       // longest leading number, 0 when none; never fails
  LenientWhole,  // integer part of the leading number; never fails
  Text,          // as written
  Constant,      // not from the file
};

// For a Constant, field stays -1 and fallback carries the value itself.
struct FieldSpec {
  int field = -1;  // 0-based field of the line
  Kind kind = Kind::Int;
  int maxLength = 0;  // Text: characters the column holds
  QVariant fallback;  // value when the line ends before the field (invalid: required)
};

// The two lists are matched by index: ReadStatement takes the range of columns[i] to check the
// value of fields[i]. Adding or moving an entry in one list needs the same change in the other.
struct StatementSpec {
  QStringList columns;
  QList<FieldSpec> fields;  // one per column
};

// insertStatuses are compared with the status field as raw text, so with "0" listed, a field of "
// 0" or "00" does not allow an insert.
struct SectionSpec {
  ExchangeTable table;
  QString tableName;
  QString keyColumn;
  int statusField = 0;  // decides whether a new row is added
  QStringList insertStatuses;
  int minFields = 0;         // fewer fields make every statement fail
  bool emptyIsNull = false;  // components: empty or missing fields store null
  StatementSpec update;
  StatementSpec insert;
};

// These nulls carry a type, so isValid() is true for them while isNull() is also true. That keeps
// them apart from the invalid QVariant that marks a field without a fallback.
QVariant NullInt() { return QVariant(QMetaType::fromType<int>()); }
QVariant NullDouble() { return QVariant(QMetaType::fromType<double>()); }
QVariant NullText() { return QVariant(QMetaType::fromType<QString>()); }

FieldSpec F(int field, Kind kind, QVariant fallback = {}) { return FieldSpec{field, kind, 0, fallback}; }
FieldSpec T(int field, int maxLength) { return FieldSpec{field, Kind::Text, maxLength, {}}; }
FieldSpec C(QVariant value) { return FieldSpec{-1, Kind::Constant, 0, value}; }

// The order of the append calls must follow the numeric values of ExchangeTable, because SpecOf
// uses the enum value as an index into this list.
QList<SectionSpec> BuildSections() {
  QList<SectionSpec> s;

  SectionSpec f;
  f.table = ExchangeTable::Faktura;
  f.tableName = QStringLiteral("faktura");
  f.keyColumn = QStringLiteral("id_server");
  f.statusField = 4;
  f.insertStatuses = {QStringLiteral("0")};
  // Fields 0 to 7 must be there; only the ninth, id_basecatalog, may be absent and then becomes 0.
  f.minFields = 8;
  f.update.columns = {"name", "sfakt", "kpr", "status", "vfakt", "price", "priced", "id_basecatalog"};
  // sfakt comes from field 3 and kpr from field 2, so the column order is not the field order. The
  // update keeps the fraction of sfakt while the insert cuts it: "12.7" is bound as 12.7 for an
  // update and as 12 for an insert. The insert also sets vfakt to 1, where the update takes field
  // 5.
  f.update.fields = {T(1, 50),        F(3, Kind::Num),     F(2, Kind::Num),     F(4, Kind::Int),
                     F(5, Kind::Int), F(6, Kind::Lenient), F(7, Kind::Lenient), F(8, Kind::Int, 0)};
  f.insert.columns = {"id_server", "name", "sfakt", "kpr", "vfakt", "price", "priced", "id_basecatalog", "status"};
  f.insert.fields = {F(0, Kind::Int),
                     T(1, 50),
                     F(3, Kind::LenientWhole),
                     F(2, Kind::Num),
                     C(1),
                     F(6, Kind::Lenient),
                     F(7, Kind::Lenient),
                     F(8, Kind::Int, 0),
                     C(0)};
  s.append(f);

  SectionSpec c;
  c.table = ExchangeTable::Mcolor;
  c.tableName = QStringLiteral("mcolor");
  c.keyColumn = QStringLiteral("id_server");
  c.statusField = 2;
  c.insertStatuses = {QStringLiteral("0")};
  c.update.columns = {"name", "status", "cod"};
  // The fallback serves only a line that ends early. "5;Red;0;" has three fields, so cod becomes
  // 16777215; "5;Red;0;;" has an empty fourth field and is reported as EmptyNumber.
  c.update.fields = {T(1, 50), F(2, Kind::Int), F(3, Kind::Int, 16777215)};
  c.insert.columns = {"id_server", "name", "cod", "status"};
  c.insert.fields = {F(0, Kind::Int), T(1, 50), F(3, Kind::Int, 16777215), C(0)};
  s.append(c);

  SectionSpec l;
  l.table = ExchangeTable::Faktwc;
  l.tableName = QStringLiteral("faktwc");
  l.keyColumn = QStringLiteral("id_server");
  l.statusField = 3;
  l.insertStatuses = {QStringLiteral("0")};
  l.update.columns = {"id_faktura", "id_color", "status"};
  l.update.fields = {F(1, Kind::Int), F(2, Kind::Int), F(3, Kind::Int)};
  l.insert.columns = {"id_server", "id_faktura", "id_color", "status"};
  l.insert.fields = {F(0, Kind::Int), F(1, Kind::Int), F(2, Kind::Int), C(0)};
  s.append(l);

  SectionSpec k;
  k.table = ExchangeTable::Components;
  k.tableName = QStringLiteral("components");
  k.keyColumn = QStringLiteral("id_comp");
  k.statusField = 11;
  // Two statuses allow an insert here, so the insert takes status from field 11 instead of binding
  // the constant 0 as the other sections do.
  k.insertStatuses = {QStringLiteral("0"), QStringLiteral("5")};
  k.emptyIsNull = true;
  const QStringList compColumns = {"id_comp",  "typecomp", "numord",      "postav", "id_faktura", "id_color",
                                   "datepost", "datespis", "lall",        "lbrak",  "lrezerv",    "status",
                                   "lost",     "sost",     "lprezerv",    "lisp",   "lotxod",     "lspisan",
                                   "lobrez",   "namecomp", "edizmer",     "sprice", "sprice1",    "sprice2",
                                   "sprice3",  "sprice4",  "id_compname", "codok",  "typecompl"};
  const QList<FieldSpec> compFields = {
      F(0, Kind::Int),  F(1, Kind::Int),  T(2, 50),         T(3, 80),         F(4, Kind::Int),  F(5, Kind::Int),
      F(6, Kind::Num),  F(7, Kind::Num),  F(8, Kind::Num),  F(9, Kind::Num),  F(10, Kind::Num), F(11, Kind::Int),
      F(12, Kind::Num), F(13, Kind::Num), F(14, Kind::Num), F(15, Kind::Num), F(16, Kind::Num), F(17, Kind::Num),
      F(18, Kind::Num), T(19, 150),       T(20, 20),        F(21, Kind::Num), F(22, Kind::Num), F(23, Kind::Num),
      F(24, Kind::Num), F(25, Kind::Num), F(26, Kind::Int), T(27, 30),        F(28, Kind::Int)};
  k.insert.columns = compColumns;
  k.insert.fields = compFields;
  // Dropping the first entry of both lists removes id_comp from the update and keeps columns and
  // fields aligned; the key is handed to the update separately.
  k.update.columns = compColumns.mid(1);
  k.update.fields = compFields.mid(1);
  s.append(k);

  SectionSpec g;
  g.table = ExchangeTable::Catalog;
  g.tableName = QStringLiteral("catalog");
  g.keyColumn = QStringLiteral("id_server");
  g.statusField = 2;
  g.insertStatuses = {QStringLiteral("0")};
  g.update.columns = {"namecatalog", "status"};
  g.update.fields = {T(1, 50), F(2, Kind::Int)};
  g.insert.columns = {"id_server", "namecatalog", "status"};
  g.insert.fields = {F(0, Kind::Int), T(1, 50), C(0)};
  s.append(g);
  return s;
}

// Built on first use and kept until the program ends, so the references and pointers handed out by
// SpecOf and SpecOfSection stay valid.
const QList<SectionSpec>& Sections() {
  static const QList<SectionSpec> sections = BuildSections();
  return sections;
}

const SectionSpec& SpecOf(ExchangeTable table) { return Sections()[int(table)]; }

// The argument is the number of separators seen so far, 0 before the first. A null result means
// that lines there feed no table; section 8 is among them and is handled by TakeLine itself.
const SectionSpec* SpecOfSection(int section) {
  switch (section) {
    case 1:
      return &SpecOf(ExchangeTable::Faktura);
    case 2:
      return &SpecOf(ExchangeTable::Mcolor);
    case 4:
      return &SpecOf(ExchangeTable::Faktwc);
    case 6:
      return &SpecOf(ExchangeTable::Components);
    case 9:
      return &SpecOf(ExchangeTable::Catalog);
    default:
      return nullptr;
  }
}

constexpr int kOffcutSection = 8;
constexpr int kCatalogSection = 9;

bool IsNullWord(const QString& trimmed) { return trimmed.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0; }

// A number as an SQL literal would take it: blanks around, "." as separator.
// A "," would have split the value, so it is no number here.
std::optional<double> StrictNumber(const QString& trimmed) {
  if (trimmed.contains(QLatin1Char(','))) return std::nullopt;
  return vls::ParseNumberText(trimmed);
}

// A character stored as a surrogate pair counts once: one letter followed by one such character
// has size 3 but counts as 2 against the column's length.
qsizetype CodePoints(const QString& s) {
  qsizetype n = 0;
  for (QChar c : s)
    if (!c.isLowSurrogate()) ++n;
  return n;
}

// Reads one field into a bound value; false with the problem when it cannot.
// A number goes to `column` only within what that column and its use hold.
bool ReadField(const FieldSpec& spec, const QStringList& fields, bool emptyIsNull, QVariant& out,
               ExchangeProblem& problem, const vls::schema::Column* column) {
  // Without a column description there is no range check here; the key is read that way, and the
  // limits of int further down still hold for it.
  const auto fits = [column](double v) { return !column || vls::schema::Fits(*column, v); };
  if (spec.kind == Kind::Constant) {
    out = spec.fallback;
    return true;
  }
  // When the line ends too early, a fallback wins over the null of the components section, and
  // only a field with neither is reported as missing.
  if (spec.field >= fields.size()) {
    if (spec.fallback.isValid()) {
      out = spec.fallback;
      return true;
    }
    if (emptyIsNull) {
      out = spec.kind == Kind::Text ? NullText() : spec.kind == Kind::Int ? NullInt() : NullDouble();
      return true;
    }
    problem = ExchangeProblem::MissingField;
    return false;
  }
  const QString& raw = fields[spec.field];
  switch (spec.kind) {
    case Kind::Text:
      // Outside the components section an empty text field is stored as an empty string, not as
      // null.
      if (raw.isEmpty() && emptyIsNull) {
        out = NullText();
        return true;
      }
      if (CodePoints(raw) > spec.maxLength) {
        problem = ExchangeProblem::TooLong;
        return false;
      }
      if (raw.contains(QChar(0))) {
        problem = ExchangeProblem::BadCharacter;
        return false;
      }
      out = raw;
      return true;
    case Kind::Lenient:
    case Kind::LenientWhole: {
      // Lenient about what follows the number, never about the number
      // itself: "1e999" is no price or width a float column can hold.
      const double v = vls::LeadingNumber(raw);
      // The range is tested on the value that will be stored, after the fraction is cut, while the
      // test for a finite number looks at the value as read.
      const double kept = spec.kind == Kind::LenientWhole ? std::trunc(v) : v;
      if (!std::isfinite(v) || !fits(kept)) {
        problem = ExchangeProblem::OutOfRange;
        return false;
      }
      out = kept;
      return true;
    }
    case Kind::Int:
    case Kind::Num: {
      // Only a truly empty field becomes null here. A field of blanks gets past this test and is
      // reported as EmptyNumber, in the components section too.
      if (raw.isEmpty() && emptyIsNull) {
        out = spec.kind == Kind::Int ? NullInt() : NullDouble();
        return true;
      }
      const QString t = TrimBlanks(raw);
      if (t.isEmpty()) {
        problem = ExchangeProblem::EmptyNumber;
        return false;
      }
      if (IsNullWord(t)) {
        out = spec.kind == Kind::Int ? NullInt() : NullDouble();
        return true;
      }
      const auto v = StrictNumber(t);
      if (!v) {
        problem = ExchangeProblem::NotANumber;
        return false;
      }
      if (!std::isfinite(*v) || !fits(*v)) {
        problem = ExchangeProblem::OutOfRange;
        return false;
      }
      if (spec.kind == Kind::Num) {
        out = *v;
        return true;
      }
      // A value of 3.0 passes and 3.5 does not. The limits must be tested before the cast below,
      // since converting a double outside the range of int is undefined in C++.
      if (*v != std::trunc(*v) || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        problem = ExchangeProblem::OutOfRange;
        return false;
      }
      out = int(*v);
      return true;
    }
    case Kind::Constant:
      break;
  }
  return true;
}

// Stops at the first field that cannot be read and clears the values gathered so far, so a
// statement has either one value per column or an issue with the index of the field at fault.
ExchangeStatement ReadStatement(const SectionSpec& section, const StatementSpec& spec, const QStringList& fields) {
  ExchangeStatement st;
  if (fields.size() < section.minFields) {
    // The index reported is that of the first absent field: a line with 6 fields, 0 to 5, reports
    // 6.
    st.issue = ExchangeIssue{ExchangeProblem::MissingField, int(fields.size())};
    return st;
  }
  st.values.reserve(spec.fields.size());
  const vls::schema::Table* table = vls::schema::FindTable(section.tableName);
  for (qsizetype i = 0; i < spec.fields.size(); ++i) {
    const FieldSpec& f = spec.fields[i];
    const vls::schema::Column* column = table ? table->column(spec.columns.value(i)) : nullptr;
    QVariant v;
    ExchangeProblem problem = ExchangeProblem::None;
    if (!ReadField(f, fields, section.emptyIsNull, v, problem, column)) {
      st.issue = ExchangeIssue{problem, f.field};
      st.values.clear();
      return st;
    }
    st.values.append(v);
  }
  return st;
}

}  // namespace

// The names stand in the same order as the values of the matching ExchangeStatement, so the two
// can be paired by index.
const QStringList& ExchangeUpdateColumns(ExchangeTable table) { return SpecOf(table).update.columns; }
const QStringList& ExchangeInsertColumns(ExchangeTable table) { return SpecOf(table).insert.columns; }
QString ExchangeTableName(ExchangeTable table) { return SpecOf(table).tableName; }
QString ExchangeKeyColumn(ExchangeTable table) { return SpecOf(table).keyColumn; }

// The byte order mark picks the encoding and is dropped; left in, it would become part of the
// first line and spoil its comparison or its key. Bytes without a mark are read as code page 1251,
// even if they are UTF-8.
QString DecodeExchangeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d.decode(QByteArrayView(bytes).sliced(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d.decode(QByteArrayView(bytes).sliced(2));
  }
  return vls::fromCp1251(bytes);
}

// CR, LF and CR LF each end one line. Empty lines are kept so that line numbers match the file,
// but a final line end adds no extra line: "a", CR LF, LF, "b" gives "a", "" and "b".
QStringList SplitExchangeLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

// A field counts only once its ";" is read; what follows the last one is dropped. "1;Oak;0" gives
// two fields, "1" and "Oak", and a line without ";" gives none.
QStringList SplitExchangeFields(const QString& line) {
  QStringList fields;
  qsizetype start = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == QLatin1Char(';')) {
      fields.append(line.mid(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

namespace {

// Takes one line into the file's shape; a data line also becomes `row`
// (only its key when `keyOnly`). True when the line is a data row.
bool TakeLine(ExchangeFile& file, int& section, int lineNumber, const QString& line, bool keyOnly, ExchangeRow& row) {
  // ParseExchangeLines sets the full count beforehand, and the maximum keeps it; with
  // ExchangeReader the count grows line by line.
  file.lineCount = std::max(file.lineCount, lineNumber);
  // The match is exact, so a separator with blanks around it is treated as an ordinary line. A
  // separator counts as properly ended although it has no ";".
  if (line == QLatin1String("****")) {
    ++section;
    ++file.separatorCount;
    ++file.filledLineCount;
    file.lastLineEnded = true;
    return false;
  }
  // Blank lines leave lastLineEnded alone, so empty lines at the end of a file neither hide nor
  // cause a cut-off last line.
  if (!IsBlank(line)) {
    ++file.filledLineCount;
    file.lastLineEnded = TrimBlanks(line).endsWith(QLatin1Char(';'));
  }
  const SectionSpec* spec = SpecOfSection(section);
  if (!spec && section != kOffcutSection) return false;
  const QStringList fields = SplitExchangeFields(line);
  // A line without a first field makes no row and no bad line; it is passed over silently.
  if (fields.isEmpty() || IsBlank(fields[0])) return false;
  if (!spec) {
    OffcutSettings o;
    o.unpaidArea = vls::LeadingNumber(fields[0]);
    o.paidShare = fields.size() > 1 ? vls::LeadingNumber(fields[1]) : 0.0;
    const vls::schema::ValueRange measure = vls::schema::RangeOf(vls::schema::ValueUse::Measure);
    // The last offcut line decides: one out of range discards settings taken earlier, and a good
    // one clears an earlier complaint. With a single field the paid share is 0.
    if (!measure.holds(o.unpaidArea) || !measure.holds(o.paidShare)) {
      file.badOffcutLine = lineNumber;
      file.badOffcutText = line;
      file.offcut.reset();
      return false;
    }
    file.offcut = o;
    file.badOffcutLine = 0;
    file.badOffcutText.clear();
    return false;
  }
  // Callers pass the same row again and again, so it is reset first; otherwise an issue, a text or
  // values of the previous line would stay on it.
  row = ExchangeRow();
  row.line = lineNumber;
  row.table = spec->table;
  ExchangeProblem keyProblem = ExchangeProblem::None;
  // A line with an unreadable key is still a row and is counted, which lets the import list it.
  // The word "null" is a readable key with a null value; the import never matches such a row to an
  // existing one, so it can only be inserted.
  if (!ReadField(F(0, Kind::Int), fields, false, row.key, keyProblem, nullptr))
    row.keyIssue = ExchangeIssue{keyProblem, 0};
  ++file.rowCount;
  if (row.table == ExchangeTable::Faktura && row.keyIssue.ok() && !row.key.isNull()) file.hasTextures = true;
  // Rows made with keyOnly have no text, no statements and insertAllowed unset, so they serve for
  // counting and not for writing.
  if (keyOnly) return true;
  row.text = line;
  row.insertAllowed = spec->statusField < fields.size() && spec->insertStatuses.contains(fields[spec->statusField]);
  row.update = ReadStatement(*spec, spec->update, fields);
  // The insert is read only when the status allows it, so insertAllowed must be checked before the
  // insert's issue or values are used.
  if (row.insertAllowed) row.insert = ReadStatement(*spec, spec->insert, fields);
  return true;
}

}  // namespace

ExchangeFile ParseExchangeLines(const QStringList& lines) {
  ExchangeFile file;
  file.lineCount = int(lines.size());
  int section = 0;
  ExchangeRow row;
  for (int i = 0; i < lines.size(); ++i)
    if (TakeLine(file, section, i + 1, lines[i], false, row)) file.rows.append(std::move(row));
  return file;
}

ExchangeFile ParseExchangeFile(const QByteArray& bytes) {
  return ParseExchangeLines(SplitExchangeLines(DecodeExchangeText(bytes)));
}

// The reader keeps a view and copies no text up front, so the text must outlive the reader.
ExchangeReader::ExchangeReader(QStringView text, bool keysOnly) : m_text(text), m_keysOnly(keysOnly) {}

// Ends lines by the same rule as SplitExchangeLines, so both ways of reading give the same line
// numbers. After a last line without an end, m_pos is one past the size: "ab" leaves it at 3,
// which is why the test above the loop uses >=.
bool ExchangeReader::nextLine(QString& line) {
  const qsizetype n = m_text.size();
  if (m_pos >= n) return false;
  qsizetype i = m_pos;
  while (i < n && m_text[i] != QLatin1Char('\r') && m_text[i] != QLatin1Char('\n')) ++i;
  line = m_text.mid(m_pos, i - m_pos).toString();
  if (i < n && m_text[i] == QLatin1Char('\r') && i + 1 < n && m_text[i + 1] == QLatin1Char('\n')) ++i;
  m_pos = i + 1;
  ++m_line;
  return true;
}

// Separators, blank lines and offcut lines are taken into the shape on the way to the next row.
// The shape is complete only after this has returned false.
bool ExchangeReader::next(ExchangeRow& row) {
  QString line;
  while (nextLine(line))
    if (TakeLine(m_shape, m_section, m_line, line, m_keysOnly, row)) return true;
  return false;
}

// The rows are thrown away as they come, so the result has totals but an empty row list; the loop
// must run to the end for the totals to cover the whole text.
ExchangeFile ScanExchangeText(QStringView text) {
  ExchangeReader reader(text, true);
  ExchangeRow row;
  while (reader.next(row)) {
  }
  return reader.shape();
}

// The tests run from the most general to the most specific, and the first that applies names the
// problem: a file of blank lines is Empty, not NotExchange. More than nine separators are
// accepted. TooLarge is not decided here, since it depends on the size in bytes.
ExchangeFileProblem CheckExchangeFile(const ExchangeFile& file) {
  if (file.filledLineCount == 0) return ExchangeFileProblem::Empty;
  if (file.separatorCount == 0) return ExchangeFileProblem::NotExchange;
  // Catalogs are the last section the import reads (the ninth separator opens
  // it): a file without it was cut off, and so is one whose last line stops
  // before the ";" that ends every field.
  if (file.separatorCount < kCatalogSection || !file.lastLineEnded) return ExchangeFileProblem::CutShort;
  if (!file.hasTextures) return ExchangeFileProblem::NoTextures;
  return ExchangeFileProblem::None;
}

// The switch has no default, so a compiler that warns about unhandled enum values can point at a
// new problem without a text; the return after it covers values outside the enum.
QString ExchangeFileProblemText(ExchangeFileProblem problem) {
  switch (problem) {
    case ExchangeFileProblem::None:
      return QString();
    case ExchangeFileProblem::Empty:
      return QStringLiteral("The catalogue file is empty; the catalogue was not changed.");
    case ExchangeFileProblem::NotExchange:
      return QStringLiteral("The file is not a catalogue exchange file; the catalogue was not changed.");
    case ExchangeFileProblem::CutShort:
      return QStringLiteral(
          "The catalogue file is incomplete (it ends before its last section or in the "
          "middle of a line); the catalogue was not changed.");
    case ExchangeFileProblem::NoTextures:
      return QStringLiteral("The catalogue file holds no textures; the catalogue was not changed.");
    case ExchangeFileProblem::TooLarge:
      return QStringLiteral("The catalogue file is larger than %1 MB; the catalogue was not changed.")
          .arg(kMaxExchangeFileBytes / (1024 * 1024));
  }
  return QString();
}

}  // namespace catalog
