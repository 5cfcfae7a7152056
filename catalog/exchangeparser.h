#pragma once
// Reader of the catalogue exchange text (*.xkr): lines of fields each ended by
// ";", in numbered sections separated by lines that are exactly "****".
//
//   section 1 textures (faktura), 2 colours (mcolor), 4 texture-colour links
//   (faktwc), 6 price-list articles and stock batches (components), 8 the two
//   offcut settings, 9 catalogs (catalog); 0, 3, 5, 7 and 10 onwards are read over.
//
// The reader only turns text into typed values; it touches no database, so it
// can be fed any bytes. Each data line becomes a row with the values its update
// and its insert would bind (or the field that makes that statement fail).
// Whether the line updates, inserts or does nothing is decided by the importer,
// which knows whether its key already exists.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace catalog {

enum class ExchangeTable { Faktura, Mcolor, Faktwc, Components, Catalog };

// Why a statement of a line cannot run.
enum class ExchangeProblem {
  None,
  NotANumber,    // a numeric field holds something else
  EmptyNumber,   // a numeric field is empty (outside the components section)
  OutOfRange,    // a number beyond what its column and its use hold (schema::Fits): an integer
                 // field that is no whole 32-bit number, a shrink of 1 or more, a price of 1e308
  TooLong,       // a text is longer than its column
  MissingField,  // the line ends before a field the statement needs
  BadCharacter,  // a text holds a NUL character, which no column can store
  NotAdded,      // the status field adds no row (a deleted or hidden entry) and no row of its key was written
};

struct ExchangeIssue {
  ExchangeProblem problem = ExchangeProblem::None;
  int field = -1;  // 0-based field of the line
  bool ok() const { return problem == ExchangeProblem::None; }
};

// The values one statement binds, in the order of its table's column list
// (see ExchangeColumns), or the field that makes it fail.
struct ExchangeStatement {
  QVariantList values;
  ExchangeIssue issue;
};

struct ExchangeRow {
  int line = 0;  // 1-based line number in the file
  QString text;  // the line as read, for reports
  ExchangeTable table = ExchangeTable::Faktura;
  QVariant key;  // id_server (id_comp for components); null for "null"
  ExchangeIssue keyIssue;
  bool insertAllowed = false;  // the status field is "0" (components: "0" or "5")
  ExchangeStatement update;
  ExchangeStatement insert;  // meaningful only when insertAllowed
};

struct OffcutSettings {
  double unpaidArea = 0;  // m2: SObr
  double paidShare = 0;   // fraction: KSObr / 100
};

struct ExchangeFile {
  QList<ExchangeRow> rows;               // in file order (empty from ScanExchangeText)
  std::optional<OffcutSettings> offcut;  // the last offcut line
  int badOffcutLine = 0;                 // the last offcut line holds a number no column takes (1e999)
  QString badOffcutText;
  int lineCount = 0;
  int separatorCount = 0;     // "****" lines
  int filledLineCount = 0;    // lines holding anything but blanks
  bool lastLineEnded = true;  // the last filled line is a separator or ends its last field with ";"
  int rowCount = 0;           // data rows
  bool hasTextures = false;   // a textures row with a key
};

// The largest exchange file read. A full catalogue of textures, colours, links,
// components and catalogs is a few megabytes at most; anything far larger is
// not a catalogue and is refused before it is read into memory.
constexpr qint64 kMaxExchangeFileBytes = 32 * 1024 * 1024;

// Why a file cannot replace the catalogue. The import empties the catalogue
// tables first, so a file that is not a whole catalogue exchange text would
// leave the user without textures, colours, links or catalogs.
enum class ExchangeFileProblem {
  None,
  Empty,        // no bytes, or only blanks and line ends
  NotExchange,  // no "****" separator: some other kind of file (a web page, a table)
  CutShort,     // the file ends before the catalogs section, or in the middle of a line
  NoTextures,   // the textures section holds no row with a key
  TooLarge,     // larger than kMaxExchangeFileBytes
};

// Checks the sections and rows of a parsed file before anything is deleted.
ExchangeFileProblem CheckExchangeFile(const ExchangeFile& file);
// A message for the user naming what is wrong with the file.
QString ExchangeFileProblemText(ExchangeFileProblem problem);

// Columns an update of the table sets and an insert writes, in binding order.
// The names come from this fixed list only.
const QStringList& ExchangeUpdateColumns(ExchangeTable table);
const QStringList& ExchangeInsertColumns(ExchangeTable table);
// The table's name and its lookup key column.
QString ExchangeTableName(ExchangeTable table);
QString ExchangeKeyColumn(ExchangeTable table);

// Decodes the bytes: a UTF-8 or UTF-16 (LE/BE) byte-order mark decides, else
// Windows-1251.
QString DecodeExchangeText(const QByteArray& bytes);
// Lines ended by CR LF, LF or CR; a final line end opens no extra line.
QStringList SplitExchangeLines(const QString& text);
// Fields each ended by ";"; text after the last ";" is dropped.
QStringList SplitExchangeFields(const QString& line);

ExchangeFile ParseExchangeLines(const QStringList& lines);
ExchangeFile ParseExchangeFile(const QByteArray& bytes);

// Reads a decoded exchange text one line at a time, making each data row only
// when it is reached: a large file never has all its rows in memory at once.
// The text must outlive the reader.
class ExchangeReader {
 public:
  // `keysOnly`: rows carry their line, table and key but no statements.
  explicit ExchangeReader(QStringView text, bool keysOnly = false);
  // The next data row; false at the end of the text.
  bool next(ExchangeRow& row);
  // What the lines read so far hold (rows stay empty).
  const ExchangeFile& shape() const { return m_shape; }

 private:
  bool nextLine(QString& line);

  QStringView m_text;
  bool m_keysOnly;
  qsizetype m_pos = 0;
  int m_line = 0;
  int m_section = 0;
  ExchangeFile m_shape;
};

// The shape of a whole text (counts, offcut, whether it has textures), its
// rows left out: what CheckExchangeFile needs before anything is deleted.
ExchangeFile ScanExchangeText(QStringView text);

}  // namespace catalog
