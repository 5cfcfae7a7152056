#include "documents/spreadsheet/xlsxworkbook.h"

#include "documents/spreadsheet/typedentry.h"
#include "documents/spreadsheet/xmltree.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <string>
#include <thread>

namespace vls::documents {

using xml::Node;
using Attrs = QList<QPair<QString, QString>>;

namespace {

// Parts larger than this are packed for speed rather than size.
constexpr qsizetype kFastPackBytes = 1024 * 1024;

// The sheet's extent, as spreadsheet programs have it.
constexpr int kMaxSheetRow = 1048576;
constexpr int kMaxSheetColumn = 16384;

const QString kRelDocument = QStringLiteral("/officeDocument");
const QString kRelWorksheet = QStringLiteral("/worksheet");
const QString kRelStyles = QStringLiteral("/styles");
const QString kRelShared = QStringLiteral("/sharedStrings");
const QString kRelCalcChain = QStringLiteral("/calcChain");
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kRelTypeBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kCtSheet = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kCtShared =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");

// Element order of a worksheet and of a workbook: new children go in their place.
const QStringList kSheetOrder = {"sheetPr",
                                 "dimension",
                                 "sheetViews",
                                 "sheetFormatPr",
                                 "cols",
                                 "sheetData",
                                 "sheetCalcPr",
                                 "sheetProtection",
                                 "protectedRanges",
                                 "scenarios",
                                 "autoFilter",
                                 "sortState",
                                 "dataConsolidate",
                                 "customSheetViews",
                                 "mergeCells",
                                 "phoneticPr",
                                 "conditionalFormatting",
                                 "dataValidations",
                                 "hyperlinks",
                                 "printOptions",
                                 "pageMargins",
                                 "pageSetup",
                                 "headerFooter",
                                 "rowBreaks",
                                 "colBreaks",
                                 "customProperties",
                                 "cellWatches",
                                 "ignoredErrors",
                                 "smartTags",
                                 "drawing",
                                 "legacyDrawing",
                                 "legacyDrawingHF",
                                 "picture",
                                 "oleObjects",
                                 "controls",
                                 "webPublishItems",
                                 "tableParts",
                                 "extLst"};
const QStringList kStylesOrder = {"numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
                                  "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
const QStringList kWorkbookOrder = {"fileVersion",    "fileSharing",
                                    "workbookPr",     "workbookProtection",
                                    "bookViews",      "sheets",
                                    "functionGroups", "externalReferences",
                                    "definedNames",   "calcPr",
                                    "oleSize",        "customWorkbookViews",
                                    "pivotCaches",    "smartTagPr",
                                    "smartTagTypes",  "webPublishing",
                                    "fileRecoveryPr", "webPublishObjects",
                                    "extLst"};

QString LocalName(const QString& name) {
  const qsizetype colon = name.indexOf(u':');
  return colon < 0 ? name : name.mid(colon + 1);
}

// The prefix the part uses for its main namespace ("" or "x:").
QString PrefixOf(const Node& root) {
  const qsizetype colon = root.name.indexOf(u':');
  return colon < 0 ? QString() : root.name.left(colon + 1);
}

Node* Find(Node& node, const QString& local) {
  for (auto& c : node.children)
    if (!c.isText && LocalName(c.name) == local) return &c;
  return nullptr;
}

const Node* Find(const Node& node, const QString& local) {
  for (const auto& c : node.children)
    if (!c.isText && LocalName(c.name) == local) return &c;
  return nullptr;
}

std::vector<Node*> Elements(Node& node, const QString& local) {
  std::vector<Node*> out;
  for (auto& c : node.children)
    if (!c.isText && LocalName(c.name) == local) out.push_back(&c);
  return out;
}

std::vector<const Node*> Elements(const Node& node, const QString& local) {
  std::vector<const Node*> out;
  for (const auto& c : node.children)
    if (!c.isText && LocalName(c.name) == local) out.push_back(&c);
  return out;
}

// The child `local` of `parent`, made in its schema place when missing.
Node& Ensure(Node& parent, const QString& local, const QStringList& order) {
  if (Node* n = Find(parent, local)) return *n;
  const int rank = order.indexOf(local);
  auto pos = parent.children.begin();
  for (; pos != parent.children.end(); ++pos) {
    if (pos->isText) continue;
    const int r = order.indexOf(LocalName(pos->name));
    if (r > rank) break;
  }
  return *parent.children.insert(pos, Node::element(PrefixOf(parent) + local));
}

// A number's shortest text that reads back as the same number, as
// QString::number(v, 'g', QLocale::FloatingPointShortest) writes it, into
// `out`; its length. Below 10^15 that is std::to_chars's shortest form
// (decimal unless the exponent form is shorter), made without the locale's
// machinery: a report writes millions. Zero is "0" (Qt drops the sign of
// -0); larger numbers (to_chars writes their integer digits whole) and
// those that are none go the long way.
int NumberChars(double v, char (&out)[32]) {
  if (v == 0) {
    out[0] = '0';
    return 1;
  }
  if (std::fabs(v) < 1e15) return int(std::to_chars(out, out + sizeof out, v).ptr - out);
  const QByteArray text = QString::number(v, 'g', QLocale::FloatingPointShortest).toLatin1();
  const int size = int(std::min<qsizetype>(text.size(), qsizetype(sizeof out)));
  std::memcpy(out, text.constData(), std::size_t(size));
  return size;
}

QString NumberText(double v) {
  char text[32];
  return QString::fromLatin1(text, NumberChars(v, text));
}

QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? QString() : path.left(slash);
}

// A relationship target made a package path.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
  if (target.startsWith(u'/')) return target.mid(1);
  QStringList parts = baseFolder.isEmpty() ? QStringList() : baseFolder.split(u'/');
  for (const QString& p : target.split(u'/')) {
    if (p == QLatin1String(".."))
      parts.removeLast();
    else if (p != QLatin1String("."))
      parts.append(p);
  }
  return parts.join(u'/');
}

QString RelsPathFor(const QString& part) {
  const QString folder = FolderOf(part);
  const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

QString TextOfStringItem(const Node& si) {
  QString out;
  for (const auto& c : si.children) {
    if (c.isText) continue;
    const QString local = LocalName(c.name);
    if (local == QLatin1String("t"))
      out += c.innerText();
    else if (local == QLatin1String("r"))
      if (const Node* t = Find(c, QStringLiteral("t"))) out += t->innerText();
  }
  return out;
}

Node TextElement(const QString& name, const QString& text) {
  Node t = Node::element(name);
  if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n')))
    t.setAttr(QStringLiteral("xml:space"), QStringLiteral("preserve"));
  t.setInnerText(text);
  return t;
}

// One part of a package: its bytes, or for a sheet whose rows went out to a
// file while it was filled, the part's head, the rows' file and the rest.
// One part of a package: its bytes, or for a sheet whose rows went out to a
// file while it was filled, the part already deflated in three pieces (its
// head, the rows' file and the rest) with the whole part's check sum and
// size.
struct PackagePart {
  QString name;
  QByteArray bytes;
  QIODevice* rows = nullptr;
  QByteArray rest;
  quint32 crc = 0;
  quint64 size = 0;
};

// Raw deflate data of `bytes` that another piece may follow (`last`: the
// piece that ends the part), and the bytes' check sum.
QByteArray DeflatePiece(const QByteArray& bytes, bool last, quint32* crc) {
  *crc = quint32(crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
  z_stream z{};
  QByteArray out;
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(qsizetype(deflateBound(&z, uLong(bytes.size())) + 64));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

bool ZipInto(QIODevice& device, const QList<PackagePart>& parts, QString* error) {
  QuaZip zip(&device);
  // A device the caller opened (a file being saved) is the caller's to close.
  if (device.isOpen()) zip.setAutoClose(false);
  // A sheet of millions of rows may unpack beyond 4 GB.
  for (const PackagePart& part : parts)
    if (part.size >= 0xF0000000ull) zip.setZip64Enabled(true);
  if (!zip.open(QuaZip::mdCreate)) {
    if (error) *error = QStringLiteral("cannot write the package (%1)").arg(zip.getZipError());
    return false;
  }
  bool ok = true;
  for (const PackagePart& part : parts) {
    QuaZipFile file(&zip);
    QuaZipNewInfo info(part.name);
    if (part.rows) {
      // Deflated already, as the rows were written out.
      info.uncompressedSize = ulong(part.size);
      ok = file.open(QIODevice::WriteOnly, info, nullptr, part.crc, Z_DEFLATED, Z_BEST_SPEED, true) &&
           file.write(part.bytes) == part.bytes.size() && part.rows->seek(0);
      // The rows come back from their file a few megabytes at a time.
      QByteArray chunk;
      while (ok && !part.rows->atEnd()) {
        chunk = part.rows->read(4 * 1024 * 1024);
        ok = !chunk.isEmpty() && file.write(chunk) == chunk.size();
      }
      ok = ok && file.write(part.rest) == part.rest.size();
    } else {
      // A large part (the sheet of a big report) is packed at zlib's fastest
      // level: four times faster than the default, the file a third larger.
      const bool large = part.bytes.size() > kFastPackBytes;
      ok =
          file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, large ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION) &&
          file.write(part.bytes) == part.bytes.size();
    }
    file.close();
    ok = ok && file.getZipError() == ZIP_OK;
    if (!ok) break;
  }
  zip.close();
  ok = ok && zip.getZipError() == ZIP_OK;
  if (!ok && error)
    *error = device.errorString().isEmpty() ? QStringLiteral("cannot write the package") : device.errorString();
  return ok;
}

QByteArray Zip(const QList<QPair<QString, QByteArray>>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QList<PackagePart> list;
  for (const auto& part : parts) list.append(PackagePart{part.first, part.second});
  ZipInto(buffer, list, nullptr);
  return bytes;
}

// Markup written by hand: text escaped as XML 1.0 has it; characters it
// does not allow (control characters other than tab and line ends) left out.
void AppendEscapedBytes(std::string& out, const char* data, std::size_t size, bool attribute) {
  for (std::size_t i = 0; i < size; ++i) {
    const char ch = data[i];
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      default:
        if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
    }
  }
}

void AppendEscaped(std::string& out, QStringView text, bool attribute) {
  bool plain = true;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    plain = plain && u < 0x80 && u >= 0x20 && u != '&' && u != '<' && u != '>' && u != '"';
  }
  if (plain) {
    // Digits and ASCII words, as nearly every value is.
    for (const QChar ch : text) out += char(ch.unicode());
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  AppendEscapedBytes(out, utf8.constData(), std::size_t(utf8.size()), attribute);
}

void Append(std::string& out, const QByteArray& bytes) { out.append(bytes.constData(), std::size_t(bytes.size())); }

void AppendAttribute(std::string& out, const QString& name, const QString& value) {
  out += ' ';
  Append(out, name.toUtf8());
  out += "=\"";
  AppendEscaped(out, value, true);
  out += '"';
}

void AppendNumber(std::string& out, qint64 value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, std::size_t(end - digits));
}

// "B14" for row 14, column 2.
void AppendCellName(std::string& out, int row, int column) {
  char letters[kMaxColumnLetters];
  out.append(letters, std::size_t(ColumnLettersInto(column, letters)));
  AppendNumber(out, row);
}

QByteArray MinimalStyles() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/><charset "
      "val=\"204\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
      "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
      "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
      "</styleSheet>");
}

}  // namespace

namespace sheetmodel {

// A style attribute's cellXfs index; -1 for one that names none.
int StyleIndex(const QString& text) {
  bool ok = false;
  const int index = text.toInt(&ok);
  return ok && index >= 0 ? index : -1;
}

// The cell types of the format ("t"); Other keeps a type the model does not
// know, its text in the cell's rare part.
enum class CellType : quint8 { None, Shared, String, Inline, Boolean, Error, Number, Date, Other };

CellType TypeOf(QStringView text) {
  if (text.isEmpty()) return CellType::None;
  if (text == u"s") return CellType::Shared;
  if (text == u"str") return CellType::String;
  if (text == u"inlineStr") return CellType::Inline;
  if (text == u"b") return CellType::Boolean;
  if (text == u"e") return CellType::Error;
  if (text == u"n") return CellType::Number;
  if (text == u"d") return CellType::Date;
  return CellType::Other;
}

// What few cells carry beside a value and a style: a formula, an inline
// string, attributes and children the model does not know. It is kept apart
// so that a plain cell stays small: a large report holds millions of them.
struct CellRare {
  std::optional<Node> formula;
  std::optional<Node> inlineString;
  QString otherType;
  Attrs other;
  std::vector<Node> extra;
};

struct CellData {
  int style = -1;  // the cellXfs index; -1: no style of its own
  CellType type = CellType::None;
  // A number set by the program is held as the number, not as its text:
  // a report's millions of figures take no text each, and none is shared
  // between the thread that fills the rows and those that pack them.
  bool numeric = false;
  double number = 0;
  QString value;
  std::unique_ptr<CellRare> rare;

  CellData() = default;
  CellData(CellData&&) noexcept = default;
  CellData& operator=(CellData&&) noexcept = default;
  CellData(const CellData& o) : style(o.style), type(o.type), numeric(o.numeric), number(o.number), value(o.value) {
    if (o.rare) rare = std::make_unique<CellRare>(*o.rare);
  }
  CellData& operator=(const CellData& o) {
    if (this != &o) *this = CellData(o);
    return *this;
  }

  CellRare& Rare() {
    if (!rare) rare = std::make_unique<CellRare>();
    return *rare;
  }
  const Node* formula() const { return rare && rare->formula ? &*rare->formula : nullptr; }
  Node* formula() { return rare && rare->formula ? &*rare->formula : nullptr; }
  void SetFormula(Node f) { Rare().formula = std::move(f); }
  const Node* inlineString() const { return rare && rare->inlineString ? &*rare->inlineString : nullptr; }
  bool HasValue() const { return formula() || inlineString() || numeric || !value.isEmpty(); }
  QString TypeText() const {
    switch (type) {
      case CellType::None:
        return {};
      case CellType::Shared:
        return QStringLiteral("s");
      case CellType::String:
        return QStringLiteral("str");
      case CellType::Inline:
        return QStringLiteral("inlineStr");
      case CellType::Boolean:
        return QStringLiteral("b");
      case CellType::Error:
        return QStringLiteral("e");
      case CellType::Number:
        return QStringLiteral("n");
      case CellType::Date:
        return QStringLiteral("d");
      case CellType::Other:
        return rare ? rare->otherType : QString();
    }
    return {};
  }
  void SetType(const QString& text) {
    type = TypeOf(text);
    if (type == CellType::Other) Rare().otherType = text;
  }
};

// A row's cells by column, kept sorted in one array: cells are written
// left to right, so a new one nearly always goes at the end.
class CellRow {
 public:
  using Entry = std::pair<int, CellData>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  CellData& operator[](int column) {
    if (m_cells.empty()) m_cells.reserve(8);
    if (m_cells.empty() || m_cells.back().first < column) return m_cells.emplace_back(column, CellData()).second;
    // The cell just set, given its style.
    if (m_cells.back().first == column) return m_cells.back().second;
    auto it = LowerBound(column);
    if (it == m_cells.end() || it->first != column) it = m_cells.emplace(it, column, CellData());
    return it->second;
  }
  iterator find(int column) {
    auto it = LowerBound(column);
    return it != m_cells.end() && it->first == column ? it : m_cells.end();
  }
  const_iterator find(int column) const {
    auto it =
        std::lower_bound(m_cells.begin(), m_cells.end(), column, [](const Entry& e, int c) { return e.first < c; });
    return it != m_cells.end() && it->first == column ? it : m_cells.end();
  }
  iterator begin() { return m_cells.begin(); }
  iterator end() { return m_cells.end(); }
  const_iterator begin() const { return m_cells.begin(); }
  const_iterator end() const { return m_cells.end(); }
  const Entry& front() const { return m_cells.front(); }
  const Entry& back() const { return m_cells.back(); }
  bool empty() const { return m_cells.empty(); }
  std::size_t size() const { return m_cells.size(); }
  void reserve(std::size_t cells) { m_cells.reserve(cells); }

 private:
  iterator LowerBound(int column) {
    return std::lower_bound(m_cells.begin(), m_cells.end(), column, [](const Entry& e, int c) { return e.first < c; });
  }
  std::vector<Entry> m_cells;
};

struct RowData {
  Attrs attrs;
  CellRow cells;
};

// A run of rows written out of memory, on their way to the rows' file.
using RowRun = std::vector<std::pair<int, RowData>>;

// One piece of the rows' raw deflate data, ended on a byte boundary so that
// the pieces join one after another, with its markup's check sum and size.
struct PackedRows {
  std::shared_ptr<RowRun> rows;  // the run packed
  std::vector<int> longest;      // by column: the longest value shown
  int usedRow = 0, usedColumn = 0;
  std::string deflated;
  quint32 crc = 0;
  quint64 plainSize = 0;
  bool ok = true;
};

// The rows of a sheet written out of memory while it is filled (a report of
// a million rows): their markup in a file of their own, and what the sheet's
// dimension, column widths and used range need to know of them.
struct SheetSpill {
  // The rows' markup is made and deflated a run of a few thousand rows at a
  // time on threads of their own (markup and deflating take most of a large
  // report's writing), each run into a piece of raw deflate data that needs
  // nothing of the one before; the pieces go into the file in their order,
  // and the part's head and rest are put around them when the package is
  // written.
  QTemporaryFile file;
  RowRun waiting;                               // rows not yet handed to a packing thread
  qsizetype waitingCells = 0;                   // their cells
  std::deque<std::future<PackedRows>> packing;  // in the rows' order
  bool closed = false;                          // no more rows go in
  quint32 crc = 0;
  quint64 plainSize = 0;
  int through = 0;  // the last row written out
  int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
  bool anyRow = false;
  int usedRow = 0, usedColumn = 0;  // of the cells with a value or a border
  std::vector<int> longest;         // by column: the longest value shown
  int textReach = 0;                // the last column a text of the rows written out runs on to
  bool failed = false;
  QString error;

  SheetSpill() = default;
  SheetSpill(const SheetSpill&) = delete;
  SheetSpill& operator=(const SheetSpill&) = delete;
  // A sheet let go half-way (a cancelled report) waits for the runs being
  // packed: they hold nothing of the sheet's.
  ~SheetSpill() = default;

  bool Fail(const QString& why) {
    failed = true;
    error = why;
    return false;
  }
  // Writes the packed pieces into the file, oldest first, until at most
  // `left` are being packed.
  bool WritePacked(std::size_t left) {
    while (packing.size() > left) {
      PackedRows piece = packing.front().get();
      packing.pop_front();
      if (failed) continue;
      if (!piece.ok) return Fail(QStringLiteral("cannot deflate the rows"));
      if (!file.isOpen() && !file.open()) return Fail(file.errorString());
      if (file.write(piece.deflated.data(), qint64(piece.deflated.size())) != qint64(piece.deflated.size()))
        return Fail(file.errorString());
      crc = plainSize == 0 ? piece.crc : quint32(crc32_combine(crc, piece.crc, z_off_t(piece.plainSize)));
      plainSize += piece.plainSize;
      if (longest.size() < piece.longest.size()) longest.resize(piece.longest.size(), 0);
      for (std::size_t c = 0; c < piece.longest.size(); ++c) longest[c] = std::max(longest[c], piece.longest[c]);
      usedRow = std::max(usedRow, piece.usedRow);
      usedColumn = std::max(usedColumn, piece.usedColumn);
    }
    return !failed;
  }
};

// The row of a sheet found last: a report sets row after row, cell after
// cell, and finds it again without a search. A copy of the sheet starts
// without one; erasing or moving rows forgets it (Forget).
struct LastRow {
  int row = 0;
  RowData* data = nullptr;
  LastRow() = default;
  LastRow(int r, RowData* d) : row(r), data(d) {}
  LastRow(const LastRow&) {}
  LastRow& operator=(const LastRow&) {
    data = nullptr;
    return *this;
  }
  void Forget() { data = nullptr; }
};

struct SheetData {
  QString name;
  QString path;
  Node root;
  std::map<int, RowData> rows;
  LastRow lastRow;
  QList<CellRange> merges;
  std::shared_ptr<SheetSpill> spill;
};

}  // namespace sheetmodel
using namespace sheetmodel;

struct XlsxWorkbook::Private {
  QList<QPair<QString, QByteArray>> entries;
  QString workbookPath;
  Node workbook;
  Node contentTypes;
  QString workbookRelsPath;
  Node workbookRels;
  QString stylesPath;
  std::optional<Node> styles;
  QString sharedPath;
  std::vector<Node> sharedItems;
  QStringList sharedText;
  QHash<QString, int> sharedIndex;
  std::vector<SheetData> sheets;
  // Derived styles by base style and change (StyleKey).
  QHash<qint64, int> styleCache;
  // The last derived style: a report's cells take the same one in long runs.
  qint64 lastStyleKey = -1;
  int lastStyle = 0;
  // The number format id of each style looked up (-1: not yet).
  mutable std::vector<int> formatIds;
  // Styles with a number format, by base style and format code.
  QHash<QPair<int, QString>, int> formatCache;

  bool LoadPackage(const QByteArray& bytes, QString* error);
  bool tooLarge = false;  // LoadPackage refused the package by the reading limits
  QByteArray Entry(const QString& path) const;
  bool ParseSheet(SheetData& sheet, const QByteArray& data, QString* error);
  void ExpandSharedFormulas(SheetData& sheet);

  int SharedString(const QString& text);
  Node& Styles();
  int DeriveStyle(int base, std::optional<bool> bold, bool border);
  // The style `base` with its text shrunk to fit its cell (or merge).
  int DeriveShrinkStyle(int base);
  // The style `base` showing its number with the format `code`.
  int FormatStyle(int base, const QString& code);
  // The number format of a style: its id (0 General) and its code.
  int FormatId(int style) const;
  QString FormatCode(int formatId) const;
  bool IsDateFormat(int formatId) const;
  bool StyleBold(int style) const;
  bool StyleBorder(int style) const;

  void ShiftForInsertion(int sheetIndex, int at, int count, int growBlockFirst);
  // The sheet's part: its head and, after the rows written out of memory
  // (when there are), the rest.
  struct SheetPart {
    std::string head, rest;
  };
  SheetPart WriteSheet(const SheetData& sheet) const;
  bool Package(QIODevice& device, QString* error) const;
};

QByteArray XlsxWorkbook::Private::Entry(const QString& path) const {
  for (const auto& e : entries)
    if (e.first == path) return e.second;
  return {};
}

bool XlsxWorkbook::Private::LoadPackage(const QByteArray& bytes, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  auto refuseSize = [&](const QString& why) {
    tooLarge = true;
    return fail(why);
  };
  if (bytes.size() > kMaxPackageBytes)
    return refuseSize(QStringLiteral("the file is larger than %1 MB").arg(kMaxPackageBytes / (1024 * 1024)));
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip))
    return fail(QStringLiteral("not a spreadsheet package (zip error %1)").arg(zip.getZipError()));
  const QString unpackedLimit =
      QStringLiteral("the file unpacks to more than %1 MB").arg(kMaxUnpackedBytes / (1024 * 1024));
  qint64 unpacked = 0;
  int parts = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    if (++parts > kMaxPackageParts)
      return refuseSize(QStringLiteral("the file has more than %1 parts").arg(kMaxPackageParts));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
      return fail(QStringLiteral("unreadable part %1").arg(zip.getCurrentFileName()));
    // The size the directory states may lie: the part is read in pieces
    // and given up at the limit, whatever it claims.
    if (file.usize() > kMaxUnpackedBytes - unpacked) return refuseSize(unpackedLimit);
    QByteArray data;
    char piece[64 * 1024];
    for (;;) {
      const qint64 n = file.read(piece, sizeof piece);
      if (n < 0) return fail(QStringLiteral("unreadable part %1").arg(zip.getCurrentFileName()));
      if (n == 0) break;
      unpacked += n;
      if (unpacked > kMaxUnpackedBytes) return refuseSize(unpackedLimit);
      data.append(piece, n);
    }
    entries.append({zip.getCurrentFileName(), data});
    file.close();
  }
  zip.close();

  QString why;
  auto parse = [&](const QString& path) -> std::optional<Node> {
    const QByteArray data = Entry(path);
    if (data.isEmpty()) {
      why = QStringLiteral("missing part %1").arg(path);
      return std::nullopt;
    }
    auto n = xml::Parse(data, &why);
    if (!n) why = path + QStringLiteral(": ") + why;
    return n;
  };
  auto ct = parse(QStringLiteral("[Content_Types].xml"));
  auto rootRels = parse(QStringLiteral("_rels/.rels"));
  if (!ct || !rootRels) return fail(why);
  contentTypes = *ct;
  for (const Node* rel : Elements(*rootRels, QStringLiteral("Relationship")))
    if (rel->attr(QStringLiteral("Type")).endsWith(kRelDocument))
      workbookPath = ResolveTarget(QString(), rel->attr(QStringLiteral("Target")));
  if (workbookPath.isEmpty()) return fail(QStringLiteral("the package names no workbook"));
  auto wb = parse(workbookPath);
  if (!wb) return fail(why);
  workbook = *wb;
  workbookRelsPath = RelsPathFor(workbookPath);
  auto rels = parse(workbookRelsPath);
  if (!rels) return fail(why);
  workbookRels = *rels;
  const QString base = FolderOf(workbookPath);
  QHash<QString, QString> targets;
  for (const Node* rel : Elements(workbookRels, QStringLiteral("Relationship"))) {
    const QString type = rel->attr(QStringLiteral("Type"));
    const QString target = ResolveTarget(base, rel->attr(QStringLiteral("Target")));
    targets.insert(rel->attr(QStringLiteral("Id")), target);
    if (type.endsWith(kRelStyles))
      stylesPath = target;
    else if (type.endsWith(kRelShared))
      sharedPath = target;
  }
  if (!stylesPath.isEmpty()) {
    auto st = parse(stylesPath);
    if (!st) return fail(why);
    styles = *st;
  }
  if (!sharedPath.isEmpty()) {
    auto sst = parse(sharedPath);
    if (!sst) return fail(why);
    for (const Node* si : Elements(*sst, QStringLiteral("si"))) {
      sharedItems.push_back(*si);
      sharedText.append(TextOfStringItem(*si));
    }
  }
  const Node* sheetList = Find(workbook, QStringLiteral("sheets"));
  if (!sheetList) return fail(QStringLiteral("the workbook lists no sheets"));
  for (const Node* s : Elements(*sheetList, QStringLiteral("sheet"))) {
    QString rid;
    for (const auto& a : s->attrs)
      if (LocalName(a.first) == QLatin1String("id") && a.first.contains(u':')) rid = a.second;
    SheetData sheet;
    sheet.name = s->attr(QStringLiteral("name"));
    sheet.path = targets.value(rid);
    const QByteArray data = Entry(sheet.path);
    if (data.isEmpty()) return fail(QStringLiteral("sheet %1 has no part").arg(sheet.name));
    if (!ParseSheet(sheet, data, &why)) return fail(why);
    sheets.push_back(std::move(sheet));
  }
  if (sheets.empty()) return fail(QStringLiteral("the workbook has no sheet"));
  return true;
}

bool XlsxWorkbook::Private::ParseSheet(SheetData& sheet, const QByteArray& data, QString* error) {
  auto root = xml::Parse(data, error);
  if (!root) {
    if (error) *error = sheet.path + QStringLiteral(": ") + *error;
    return false;
  }
  sheet.root = std::move(*root);
  Node& sheetData = Ensure(sheet.root, QStringLiteral("sheetData"), kSheetOrder);
  int lastRow = 0;
  for (Node& rowNode : sheetData.children) {
    if (rowNode.isText || LocalName(rowNode.name) != QLatin1String("row")) continue;
    const int r = rowNode.hasAttr(QStringLiteral("r")) ? rowNode.attr(QStringLiteral("r")).toInt() : lastRow + 1;
    if (r < 1 || r > kMaxSheetRow) {
      if (error) *error = sheet.path + QStringLiteral(": a row number outside the sheet (%1)").arg(r);
      return false;
    }
    lastRow = r;
    RowData& row = sheet.rows[r];
    for (const auto& a : rowNode.attrs)
      if (a.first != QLatin1String("r") && a.first != QLatin1String("spans")) row.attrs.append(a);
    int lastColumn = 0;
    for (Node& c : rowNode.children) {
      if (c.isText || LocalName(c.name) != QLatin1String("c")) continue;
      int column = lastColumn + 1;
      if (c.hasAttr(QStringLiteral("r")))
        if (auto a = ParseCellName(c.attr(QStringLiteral("r")))) column = a->column;
      if (column > kMaxSheetColumn) {
        if (error) *error = sheet.path + QStringLiteral(": a cell beyond the last column in row %1").arg(r);
        return false;
      }
      lastColumn = column;
      CellData cell;
      for (const auto& a : c.attrs) {
        if (a.first == QLatin1String("s"))
          cell.style = StyleIndex(a.second);
        else if (a.first == QLatin1String("t"))
          cell.SetType(a.second);
        else if (a.first != QLatin1String("r"))
          cell.Rare().other.append(a);
      }
      for (Node& k : c.children) {
        if (k.isText) continue;
        const QString local = LocalName(k.name);
        if (local == QLatin1String("v"))
          cell.value = k.innerText();
        else if (local == QLatin1String("f"))
          cell.SetFormula(std::move(k));
        else if (local == QLatin1String("is"))
          cell.Rare().inlineString = std::move(k);
        else
          cell.Rare().extra.push_back(std::move(k));
      }
      row.cells[column] = std::move(cell);
    }
  }
  sheetData.children.clear();
  if (Node* mc = Find(sheet.root, QStringLiteral("mergeCells"))) {
    for (const Node* m : Elements(*mc, QStringLiteral("mergeCell")))
      if (auto range = ParseRange(m->attr(QStringLiteral("ref")))) sheet.merges.append(*range);
    sheet.root.children.erase(sheet.root.children.begin() + (mc - sheet.root.children.data()));
  }
  ExpandSharedFormulas(sheet);
  return true;
}

// A shared formula is written once and used by a range of cells; each user
// gets its own formula here so that rows can move freely.
void XlsxWorkbook::Private::ExpandSharedFormulas(SheetData& sheet) {
  struct Master {
    int row, column;
    QString text;
  };
  QHash<QString, Master> masters;
  for (auto& [r, row] : sheet.rows)
    for (auto& [c, cell] : row.cells)
      if (const Node* f = cell.formula();
          f && f->attr(QStringLiteral("t")) == QLatin1String("shared") && f->hasAttr(QStringLiteral("ref")))
        masters.insert(f->attr(QStringLiteral("si")), Master{r, c, f->innerText()});
  for (auto& [r, row] : sheet.rows)
    for (auto& [c, cell] : row.cells) {
      const Node* shared = cell.formula();
      if (!shared || shared->attr(QStringLiteral("t")) != QLatin1String("shared")) continue;
      const auto it = masters.constFind(shared->attr(QStringLiteral("si")));
      Node f = Node::element(shared->name);
      if (it != masters.cend()) f.setInnerText(OffsetRelative(it->text, r - it->row, c - it->column));
      cell.SetFormula(std::move(f));
    }
}

int XlsxWorkbook::Private::SharedString(const QString& text) {
  if (sharedIndex.isEmpty())
    for (int i = 0; i < int(sharedItems.size()); ++i)
      if (Elements(sharedItems[i], QStringLiteral("r")).empty()) sharedIndex.insert(sharedText[i], i);
  if (auto it = sharedIndex.constFind(text); it != sharedIndex.cend()) return *it;
  Node si = Node::element(QStringLiteral("si"));
  si.children.push_back(TextElement(QStringLiteral("t"), text));
  sharedItems.push_back(std::move(si));
  sharedText.append(text);
  const int index = int(sharedItems.size()) - 1;
  sharedIndex.insert(text, index);
  return index;
}

Node& XlsxWorkbook::Private::Styles() {
  if (!styles) {
    styles = xml::Parse(MinimalStyles());
    stylesPath = FolderOf(workbookPath) + QStringLiteral("/styles.xml");
    Node& rel = workbookRels.addChild(QStringLiteral("Relationship"));
    rel.setAttr(QStringLiteral("Id"), QStringLiteral("rIdStyles"));
    rel.setAttr(QStringLiteral("Type"), kRelTypeBase + kRelStyles);
    rel.setAttr(QStringLiteral("Target"), QStringLiteral("styles.xml"));
    Node& o = contentTypes.addChild(QStringLiteral("Override"));
    o.setAttr(QStringLiteral("PartName"), u'/' + stylesPath);
    o.setAttr(QStringLiteral("ContentType"),
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
  }
  return *styles;
}

namespace {

// The index of `item` among the `local` children of `list`, appended when new.
int FindOrAppend(Node& list, const QString& local, const Node& item) {
  const QByteArray wanted = xml::WriteFragment(item);
  auto items = Elements(list, local);
  for (int i = 0; i < int(items.size()); ++i)
    if (xml::WriteFragment(*items[i]) == wanted) return i;
  list.children.push_back(item);
  list.setAttr(QStringLiteral("count"), QString::number(items.size() + 1));
  return int(items.size());
}

// The key of a derived style in the style cache: the base style and the
// change, 0..5 for the bold (unchanged, off, on) and border choices.
qint64 StyleKey(int base, int change) { return qint64(base) * 8 + change; }

const Node* Nth(const Node* list, const QString& local, int index) {
  if (!list || index < 0) return nullptr;
  auto items = Elements(*list, local);
  return index < int(items.size()) ? items[index] : nullptr;
}

}  // namespace

namespace {

// A copy of the cell style `base` of `xfs` to derive another from; a style
// the book lacks is the plain one.
Node XfToDerive(Node& xfs, int base, const QString& prefix) {
  const Node* baseXf = Nth(&xfs, QStringLiteral("xf"), base);
  Node xf = baseXf ? *baseXf : Node::element(prefix + QStringLiteral("xf"));
  if (!baseXf)
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
      xf.setAttr(QString::fromLatin1(a), QStringLiteral("0"));
  return xf;
}

}  // namespace

int XlsxWorkbook::Private::DeriveShrinkStyle(int base) {
  const qint64 key = StyleKey(base, 6);  // beside the bold and border changes (0-5)
  if (auto it = styleCache.constFind(key); it != styleCache.cend()) return *it;
  Node& st = Styles();
  const QString p = PrefixOf(st);
  Node& xfs = Ensure(st, QStringLiteral("cellXfs"), kStylesOrder);
  Node xf = XfToDerive(xfs, base, p);
  // The alignment the style has keeps its other attributes.
  auto alignment = std::find_if(xf.children.begin(), xf.children.end(), [](const Node& c) {
    return !c.isText && LocalName(c.name) == QLatin1String("alignment");
  });
  if (alignment == xf.children.end()) {
    xf.children.insert(xf.children.begin(), Node::element(p + QStringLiteral("alignment")));
    alignment = xf.children.begin();
  }
  alignment->setAttr(QStringLiteral("shrinkToFit"), QStringLiteral("1"));
  xf.setAttr(QStringLiteral("applyAlignment"), QStringLiteral("1"));
  const int index = FindOrAppend(xfs, QStringLiteral("xf"), xf);
  styleCache.insert(key, index);
  return index;
}

int XlsxWorkbook::Private::DeriveStyle(int base, std::optional<bool> bold, bool border) {
  const qint64 key = StyleKey(base, (bold ? (*bold ? 2 : 1) : 0) * 2 + int(border));
  if (key == lastStyleKey) return lastStyle;
  if (auto it = styleCache.constFind(key); it != styleCache.cend()) {
    lastStyleKey = key;
    lastStyle = *it;
    return *it;
  }
  Node& st = Styles();
  const QString p = PrefixOf(st);
  Node& xfs = Ensure(st, QStringLiteral("cellXfs"), kStylesOrder);
  Node xf = XfToDerive(xfs, base, p);
  if (bold) {
    Node& fonts = Ensure(st, QStringLiteral("fonts"), kStylesOrder);
    const Node* baseFont = Nth(&fonts, QStringLiteral("font"), xf.attr(QStringLiteral("fontId")).toInt());
    Node font = baseFont ? *baseFont : Node::element(p + QStringLiteral("font"));
    std::erase_if(font.children, [](const Node& c) { return !c.isText && LocalName(c.name) == QLatin1String("b"); });
    if (*bold) font.children.insert(font.children.begin(), Node::element(p + QStringLiteral("b")));
    xf.setAttr(QStringLiteral("fontId"), QString::number(FindOrAppend(fonts, QStringLiteral("font"), font)));
    xf.setAttr(QStringLiteral("applyFont"), QStringLiteral("1"));
  }
  if (border) {
    Node& borders = Ensure(st, QStringLiteral("borders"), kStylesOrder);
    const Node* baseBorder = Nth(&borders, QStringLiteral("border"), xf.attr(QStringLiteral("borderId")).toInt());
    Node b = Node::element(p + QStringLiteral("border"));
    for (const char* edge : {"left", "right", "top", "bottom"}) {
      Node& e = b.addChild(p + QString::fromLatin1(edge));
      e.setAttr(QStringLiteral("style"), QStringLiteral("thin"));
      e.addChild(p + QStringLiteral("color")).setAttr(QStringLiteral("indexed"), QStringLiteral("64"));
    }
    if (const Node* diag = baseBorder ? Find(*baseBorder, QStringLiteral("diagonal")) : nullptr)
      b.children.push_back(*diag);
    else
      b.addChild(p + QStringLiteral("diagonal"));
    xf.setAttr(QStringLiteral("borderId"), QString::number(FindOrAppend(borders, QStringLiteral("border"), b)));
    xf.setAttr(QStringLiteral("applyBorder"), QStringLiteral("1"));
  }
  const int index = FindOrAppend(xfs, QStringLiteral("xf"), xf);
  styleCache.insert(key, index);
  lastStyleKey = key;
  lastStyle = index;
  return index;
}

namespace {

// The number formats every reading program knows by their id.
struct BuiltInFormat {
  int id;
  const char16_t* code;
};
constexpr BuiltInFormat kBuiltInFormats[] = {{0, u"General"},      {1, u"0"},  {2, u"0.00"},   {3, u"#,##0"},
                                             {4, u"#,##0.00"},     {9, u"0%"}, {10, u"0.00%"}, {14, u"mm-dd-yy"},
                                             {22, u"m/d/yy h:mm"}, {49, u"@"}};

// The first id of the formats a workbook defines itself.
constexpr int kFirstCustomFormat = 164;

// Whether a format code shows a date or a time: a day, month, year, hour or
// second placeholder outside quotes, escapes and colour brackets.
bool DateCode(const QString& code) {
  bool quoted = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'[') {
      const qsizetype end = code.indexOf(u']', i);
      if (end < 0) return false;
      i = end;
    } else if (QStringLiteral("dDmMyYhHsS").contains(c)) {
      return true;
    }
  }
  return false;
}

}  // namespace

int XlsxWorkbook::Private::FormatId(int style) const {
  if (!styles) return 0;
  // A style never changes once made (a changed one is a new style): its
  // format is looked up once, not in the style list for every cell.
  if (style >= 0 && std::size_t(style) < formatIds.size() && formatIds[std::size_t(style)] >= 0)
    return formatIds[std::size_t(style)];
  const Node* xf = Nth(Find(*styles, QStringLiteral("cellXfs")), QStringLiteral("xf"), style);
  if (!xf) return 0;
  const int id = xf->attr(QStringLiteral("numFmtId")).toInt();
  if (style >= 0) {
    if (std::size_t(style) >= formatIds.size()) formatIds.resize(std::size_t(style) + 1, -1);
    formatIds[std::size_t(style)] = id;
  }
  return id;
}

QString XlsxWorkbook::Private::FormatCode(int formatId) const {
  for (const BuiltInFormat& f : kBuiltInFormats)
    if (f.id == formatId) return QString::fromUtf16(f.code);
  if (styles)
    if (const Node* list = Find(*styles, QStringLiteral("numFmts")))
      for (const Node* f : Elements(*list, QStringLiteral("numFmt")))
        if (f->attr(QStringLiteral("numFmtId")).toInt() == formatId) return f->attr(QStringLiteral("formatCode"));
  return {};
}

bool XlsxWorkbook::Private::IsDateFormat(int formatId) const {
  // The built-in dates and times.
  if ((formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47)) return true;
  return formatId >= kFirstCustomFormat && DateCode(FormatCode(formatId));
}

int XlsxWorkbook::Private::FormatStyle(int base, const QString& code) {
  const QPair<int, QString> key(base, code);
  if (auto it = formatCache.constFind(key); it != formatCache.cend()) return *it;
  Node& st = Styles();
  const QString p = PrefixOf(st);
  int id = -1;
  for (const BuiltInFormat& f : kBuiltInFormats)
    if (code == QStringView(f.code)) id = f.id;
  if (id < 0) {
    Node& list = Ensure(st, QStringLiteral("numFmts"), kStylesOrder);
    int next = kFirstCustomFormat;
    for (const Node* f : Elements(list, QStringLiteral("numFmt"))) {
      const int n = f->attr(QStringLiteral("numFmtId")).toInt();
      if (f->attr(QStringLiteral("formatCode")) == code) id = n;
      next = std::max(next, n + 1);
    }
    if (id < 0) {
      id = next;
      Node& f = list.addChild(p + QStringLiteral("numFmt"));
      f.setAttr(QStringLiteral("numFmtId"), QString::number(id));
      f.setAttr(QStringLiteral("formatCode"), code);
      list.setAttr(QStringLiteral("count"), QString::number(Elements(list, QStringLiteral("numFmt")).size()));
    }
  }
  Node& xfs = Ensure(st, QStringLiteral("cellXfs"), kStylesOrder);
  const Node* baseXf = Nth(&xfs, QStringLiteral("xf"), base);
  Node xf = baseXf ? *baseXf : Node::element(p + QStringLiteral("xf"));
  if (!baseXf)
    for (const char* a : {"fontId", "fillId", "borderId", "xfId"})
      xf.setAttr(QString::fromLatin1(a), QStringLiteral("0"));
  xf.setAttr(QStringLiteral("numFmtId"), QString::number(id));
  xf.setAttr(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
  const int index = FindOrAppend(xfs, QStringLiteral("xf"), xf);
  formatCache.insert(key, index);
  return index;
}

bool XlsxWorkbook::Private::StyleBold(int style) const {
  if (!styles) return false;
  const Node* xf = Nth(Find(*styles, QStringLiteral("cellXfs")), QStringLiteral("xf"), style);
  const Node* font = xf ? Nth(Find(*styles, QStringLiteral("fonts")), QStringLiteral("font"),
                              xf->attr(QStringLiteral("fontId")).toInt())
                        : nullptr;
  const Node* b = font ? Find(*font, QStringLiteral("b")) : nullptr;
  return b && b->attr(QStringLiteral("val")) != QLatin1String("0") &&
         b->attr(QStringLiteral("val")) != QLatin1String("false");
}

bool XlsxWorkbook::Private::StyleBorder(int style) const {
  if (!styles) return false;
  const Node* xf = Nth(Find(*styles, QStringLiteral("cellXfs")), QStringLiteral("xf"), style);
  const Node* b = xf ? Nth(Find(*styles, QStringLiteral("borders")), QStringLiteral("border"),
                           xf->attr(QStringLiteral("borderId")).toInt())
                     : nullptr;
  if (!b) return false;
  for (const char* edge : {"left", "right", "top", "bottom"}) {
    const Node* e = Find(*b, QString::fromLatin1(edge));
    if (!e || e->attr(QStringLiteral("style")).isEmpty() || e->attr(QStringLiteral("style")) == QLatin1String("none"))
      return false;
  }
  return true;
}

void XlsxWorkbook::Private::ShiftForInsertion(int sheetIndex, int at, int count, int growBlockFirst) {
  SheetData& target = sheets[sheetIndex];
  const RowInsertion plain{target.name, at, count, 0};
  const RowInsertion growing{target.name, at, count, growBlockFirst};

  for (int s = 0; s < int(sheets.size()); ++s) {
    SheetData& sheet = sheets[s];
    for (auto& [r, row] : sheet.rows)
      for (auto& [c, cell] : row.cells) {
        Node* f = cell.formula();
        if (!f) continue;
        // Formulas inside the copied block speak of their own line; they never grow.
        const bool inBlock = s == sheetIndex && growBlockFirst > 0 && r >= growBlockFirst && r < at;
        f->setInnerText(ShiftRows(f->innerText(), sheet.name, inBlock ? plain : growing));
        if (f->hasAttr(QStringLiteral("ref")))
          f->setAttr(QStringLiteral("ref"), ShiftRows(f->attr(QStringLiteral("ref")), sheet.name, plain));
      }
  }

  std::map<int, RowData> moved;
  for (auto& [r, row] : target.rows) moved[r >= at ? r + count : r] = std::move(row);
  target.rows = std::move(moved);
  target.lastRow.Forget();

  for (CellRange& m : target.merges) {
    if (m.firstRow >= at) {
      m.firstRow += count;
      m.lastRow += count;
    } else if (m.lastRow >= at) {
      m.lastRow += count;
    }
  }

  // Range lists of the sheet's own elements (conditional formats, validations,
  // selections, hyperlinks), the block growing as formulas do.
  std::function<void(Node&)> walk = [&](Node& n) {
    for (auto& a : n.attrs)
      if (a.first == QLatin1String("sqref") ||
          (a.first == QLatin1String("ref") && LocalName(n.name) != QLatin1String("dimension"))) {
        QStringList parts = a.second.split(u' ', Qt::SkipEmptyParts);
        for (QString& p : parts) p = ShiftRows(p, target.name, growing);
        a.second = parts.join(u' ');
      }
    for (auto& c : n.children)
      if (!c.isText) walk(c);
  };
  walk(target.root);

  if (Node* names = Find(workbook, QStringLiteral("definedNames")))
    for (Node* dn : Elements(*names, QStringLiteral("definedName")))
      dn->setInnerText(ShiftRows(dn->innerText(), QString(), growing));
}

namespace {

// The element names of a sheet's rows with the sheet's prefix.
struct RowMarkupNames {
  std::string row, cell, value, inlineString, text;
  explicit RowMarkupNames(const QString& prefix)
      : row((prefix + QStringLiteral("row")).toStdString()),
        cell((prefix + QStringLiteral("c")).toStdString()),
        value((prefix + QStringLiteral("v")).toStdString()),
        inlineString((prefix + QStringLiteral("is")).toStdString()),
        text((prefix + QStringLiteral("t")).toStdString()) {}
};

bool NeedsPreserve(const QString& v) { return v.front().isSpace() || v.back().isSpace() || v.contains(u'\n'); }

// One row's markup, as UTF-8 straight into the part, without an element tree
// or the stream writer's checks per name and value: a report of millions of
// cells goes out several times faster.
void AppendRowMarkup(std::string& part, int r, const RowData& row, const RowMarkupNames& n) {
  part += '<';
  part += n.row;
  part += " r=\"";
  AppendNumber(part, r);
  part += '"';
  for (const auto& a : row.attrs) AppendAttribute(part, a.first, a.second);
  if (row.cells.empty()) {
    part += "/>";
    return;
  }
  part += '>';
  for (const auto& [c, cell] : row.cells) {
    // A formula's stored result is left out: the reading program
    // recalculates every formula on load.
    const Node* formula = cell.formula();
    const Node* inlineString = formula ? nullptr : cell.inlineString();
    // A text of a sheet filled through a window of rows is held in its cell.
    const bool ownText = !formula && !inlineString && cell.type == CellType::Inline && !cell.value.isEmpty();
    const bool value = !formula && !ownText && (cell.numeric || !cell.value.isEmpty());
    const bool extra = cell.rare && !cell.rare->extra.empty();
    part += '<';
    part += n.cell;
    part += " r=\"";
    AppendCellName(part, r, c);
    part += '"';
    if (cell.style >= 0) {
      part += " s=\"";
      AppendNumber(part, cell.style);
      part += '"';
    }
    if (cell.type != CellType::None && !formula) AppendAttribute(part, QStringLiteral("t"), cell.TypeText());
    if (cell.rare)
      for (const auto& a : cell.rare->other) AppendAttribute(part, a.first, a.second);
    if (!formula && !value && !inlineString && !ownText && !extra) {
      part += "/>";
      continue;
    }
    part += '>';
    if (formula) {
      Append(part, xml::WriteFragment(*formula));
    } else if (cell.numeric) {
      char digits[32];
      part += '<';
      part += n.value;
      part += '>';
      part.append(digits, std::size_t(NumberChars(cell.number, digits)));
      part += "</";
      part += n.value;
      part += '>';
    } else if (value || ownText) {
      const QString& v = cell.value;
      if (ownText) {
        part += '<';
        part += n.inlineString;
        part += '>';
      }
      const std::string& name = ownText ? n.text : n.value;
      part += '<';
      part += name;
      if (NeedsPreserve(v)) part += " xml:space=\"preserve\"";
      part += '>';
      AppendEscaped(part, v, false);
      part += "</";
      part += name;
      part += '>';
      if (ownText) {
        part += "</";
        part += n.inlineString;
        part += '>';
      }
    }
    if (inlineString) Append(part, xml::WriteFragment(*inlineString));
    if (extra)
      for (const auto& e : cell.rare->extra) Append(part, xml::WriteFragment(e));
    part += "</";
    part += n.cell;
    part += '>';
  }
  part += "</";
  part += n.row;
  part += '>';
}

// Hands the rows of `sheet` waiting to be packed to a packing thread;
// with `all`, also waits for every run and ends the rows' data, for the
// package to be written (below).
bool PackWaitingRows(const XlsxWorkbook::Private& book, const SheetData& sheet, bool all);

// Whether a row is written: rows that are neither empty nor already written
// out of memory (a cell set there afterwards is left out).
bool RowWritten(const SheetData& sheet, int r, const RowData& row) {
  if (row.cells.empty() && row.attrs.isEmpty()) return false;
  return !sheet.spill || r > sheet.spill->through;
}

}  // namespace

XlsxWorkbook::Private::SheetPart XlsxWorkbook::Private::WriteSheet(const SheetData& sheet) const {
  Node root = sheet.root;
  const QString p = PrefixOf(root);
  Ensure(root, QStringLiteral("sheetData"), kSheetOrder);
  int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
  bool anyRow = false;
  if (const SheetSpill* spill = sheet.spill.get()) {
    anyRow = spill->anyRow;
    minRow = spill->minRow;
    maxRow = spill->maxRow;
    minCol = spill->minColumn;
    maxCol = spill->maxColumn;
  }
  for (const auto& [r, row] : sheet.rows) {
    if (!RowWritten(sheet, r, row)) continue;
    anyRow = true;
    if (row.cells.empty()) continue;
    if (minRow == 0 || r < minRow) minRow = r;
    maxRow = std::max(maxRow, r);
    const int first = row.cells.begin()->first;
    const int last = row.cells.back().first;
    if (minCol == 0 || first < minCol) minCol = first;
    maxCol = std::max(maxCol, last);
  }
  Node& dim = Ensure(root, QStringLiteral("dimension"), kSheetOrder);
  dim.attrs.clear();
  dim.setAttr(QStringLiteral("ref"),
              maxRow == 0 ? QStringLiteral("A1") : CellRange{minRow, minCol, maxRow, maxCol}.name());
  if (!sheet.merges.isEmpty()) {
    Node& mc = Ensure(root, QStringLiteral("mergeCells"), kSheetOrder);
    mc.setAttr(QStringLiteral("count"), QString::number(sheet.merges.size()));
    for (const CellRange& m : sheet.merges)
      mc.addChild(p + QStringLiteral("mergeCell")).setAttr(QStringLiteral("ref"), m.name());
  }
  // Found after the other elements are in place, which moves it.
  const Node* sheetData = Find(std::as_const(root), QStringLiteral("sheetData"));
  if (!anyRow) return SheetPart{xml::Write(root).toStdString(), {}};
  // The rest of the part is written as usual, the rows in place of a marker.
  static const QString marker = QStringLiteral("vls-sheet-rows");
  const QByteArray frame = xml::Write(root, sheetData, [](QXmlStreamWriter& w) { w.writeComment(marker); });
  const QByteArray written = "<!--" + marker.toUtf8() + "-->";
  const qsizetype at = frame.indexOf(written);
  const RowMarkupNames names(p);
  SheetPart out;
  out.head.assign(frame.constData(), std::size_t(at));
  // Without rows written out of memory the part is one piece.
  std::string& part = sheet.spill ? out.rest : out.head;
  for (const auto& [r, row] : sheet.rows)
    if (RowWritten(sheet, r, row)) AppendRowMarkup(part, r, row, names);
  part.append(frame.constData() + at + written.size(), std::size_t(frame.size() - at - written.size()));
  return out;
}

bool XlsxWorkbook::Private::Package(QIODevice& device, QString* error) const {
  Node wb = workbook;
  Node ct = contentTypes;
  Node rels = workbookRels;
  QList<QPair<QString, QByteArray>> out;

  // The stored calculation order goes; the reading program recalculates.
  QString calcChainPath;
  for (const Node* rel : Elements(rels, QStringLiteral("Relationship")))
    if (rel->attr(QStringLiteral("Type")).endsWith(kRelCalcChain))
      calcChainPath = ResolveTarget(FolderOf(workbookPath), rel->attr(QStringLiteral("Target")));
  std::erase_if(rels.children, [](const Node& n) { return n.attr(QStringLiteral("Type")).endsWith(kRelCalcChain); });
  if (!calcChainPath.isEmpty())
    std::erase_if(ct.children,
                  [&](const Node& n) { return n.attr(QStringLiteral("PartName")) == u'/' + calcChainPath; });
  Node& calc = Ensure(wb, QStringLiteral("calcPr"), kWorkbookOrder);
  calc.setAttr(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
  if (Node* names = Find(wb, QStringLiteral("definedNames"));
      names && Elements(*names, QStringLiteral("definedName")).empty())
    std::erase_if(wb.children, [](const Node& n) { return LocalName(n.name) == QLatin1String("definedNames"); });

  QString sharedTarget = sharedPath;
  if (sharedTarget.isEmpty() && !sharedItems.empty()) {
    sharedTarget = FolderOf(workbookPath) + QStringLiteral("/sharedStrings.xml");
    Node& rel = rels.addChild(QStringLiteral("Relationship"));
    rel.setAttr(QStringLiteral("Id"), QStringLiteral("rIdShared"));
    rel.setAttr(QStringLiteral("Type"), kRelTypeBase + kRelShared);
    rel.setAttr(QStringLiteral("Target"), QStringLiteral("sharedStrings.xml"));
    Node& o = ct.addChild(QStringLiteral("Override"));
    o.setAttr(QStringLiteral("PartName"), u'/' + sharedTarget);
    o.setAttr(QStringLiteral("ContentType"), kCtShared);
  }

  QHash<QString, QByteArray> written;
  written.insert(QStringLiteral("[Content_Types].xml"), xml::Write(ct));
  written.insert(workbookPath, xml::Write(wb));
  written.insert(workbookRelsPath, xml::Write(rels));
  if (styles) written.insert(stylesPath, xml::Write(*styles));
  if (!sharedTarget.isEmpty()) {
    Node sst = Node::element(QStringLiteral("sst"));
    sst.setAttr(QStringLiteral("xmlns"), kMainNs);
    sst.setAttr(QStringLiteral("count"), QString::number(sharedItems.size()));
    sst.setAttr(QStringLiteral("uniqueCount"), QString::number(sharedItems.size()));
    for (const Node& si : sharedItems) {
      Node item = si;
      item.name = QStringLiteral("si");
      sst.children.push_back(std::move(item));
    }
    written.insert(sharedTarget, xml::Write(sst));
  }
  // The sheets, by far the largest parts, are packed from where they were
  // written, not copied once more; rows written out of memory come from
  // their file.
  std::list<std::string> sheetParts;
  QHash<QString, std::pair<SheetSpill*, const std::string*>> spilled;
  for (const SheetData& s : sheets) {
    SheetPart part = WriteSheet(s);
    sheetParts.push_back(std::move(part.head));
    written.insert(s.path, QByteArray::fromRawData(sheetParts.back().data(), qsizetype(sheetParts.back().size())));
    if (s.spill) {
      if (!PackWaitingRows(*this, s, true)) {
        if (error) *error = s.spill->error;
        return false;
      }
      sheetParts.push_back(std::move(part.rest));
      spilled.insert(s.path, {s.spill.get(), &sheetParts.back()});
    }
  }

  QStringList order;
  for (const auto& e : entries)
    if (e.first != calcChainPath) order.append(e.first);
  for (auto it = written.cbegin(); it != written.cend(); ++it)
    if (!order.contains(it.key())) order.append(it.key());

  QList<PackagePart> parts;
  for (const QString& name : order) {
    PackagePart part{name, written.contains(name) ? written.value(name) : Entry(name)};
    if (const auto it = spilled.constFind(name); it != spilled.cend()) {
      SheetSpill* spill = it->first;
      const QByteArray rest = QByteArray::fromRawData(it->second->data(), qsizetype(it->second->size()));
      if (spill->file.isOpen() && spill->plainSize > 0) {
        // The head and the rest deflated around the rows' deflate data.
        quint32 headCrc = 0, restCrc = 0;
        const QByteArray head = part.bytes;
        part.bytes = DeflatePiece(head, false, &headCrc);
        part.rest = DeflatePiece(rest, true, &restCrc);
        part.rows = &spill->file;
        part.crc = quint32(crc32_combine(crc32_combine(headCrc, spill->crc, z_off_t(spill->plainSize)), restCrc,
                                         z_off_t(rest.size())));
        part.size = quint64(head.size()) + spill->plainSize + quint64(rest.size());
      } else {
        part.bytes += rest;  // no row went out
      }
    }
    parts.append(part);
  }
  return ZipInto(device, parts, error);
}

// ---------------------------------------------------------------- workbook

XlsxWorkbook::XlsxWorkbook() = default;
XlsxWorkbook::~XlsxWorkbook() = default;
XlsxWorkbook::XlsxWorkbook(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook& XlsxWorkbook::operator=(XlsxWorkbook&&) noexcept = default;

XlsxWorkbook XlsxWorkbook::Create(const QStringList& sheetNames) {
  const QStringList names = sheetNames.isEmpty() ? QStringList{QStringLiteral("Sheet1")} : sheetNames;
  QString ct = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
  QString wbSheets;
  QString rels = QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"%1\">"
                     "<Relationship Id=\"rIdStyles\" Type=\"%2/styles\" Target=\"styles.xml\"/>")
                     .arg(kPackageRelNs, kRelTypeBase);
  QList<QPair<QString, QByteArray>> parts;
  for (int i = 0; i < names.size(); ++i) {
    const QString n = QString::number(i + 1);
    ct += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"%2\"/>").arg(n, kCtSheet);
    wbSheets += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(names[i].toHtmlEscaped(), n);
    rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                .arg(n, kRelTypeBase);
    parts.append(
        {QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
         QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
             "<worksheet xmlns=\"%1\" xmlns:r=\"%2\"><dimension ref=\"A1\"/><sheetData/>"
             "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
             "</worksheet>")
             .arg(kMainNs, kRelNs)
             .toUtf8()});
  }
  ct += QStringLiteral("</Types>");
  rels += QStringLiteral("</Relationships>");
  const QString wb =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
          "<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>%3</sheets><calcPr fullCalcOnLoad=\"1\"/></workbook>")
          .arg(kMainNs, kRelNs, wbSheets);
  const QString rootRels =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"%1\">"
          "<Relationship Id=\"rId1\" Type=\"%2/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
          .arg(kPackageRelNs, kRelTypeBase);
  QList<QPair<QString, QByteArray>> entries = {{QStringLiteral("[Content_Types].xml"), ct.toUtf8()},
                                               {QStringLiteral("_rels/.rels"), rootRels.toUtf8()},
                                               {QStringLiteral("xl/workbook.xml"), wb.toUtf8()},
                                               {QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8()},
                                               {QStringLiteral("xl/styles.xml"), MinimalStyles()}};
  entries.append(parts);
  XlsxWorkbook book;
  book.Load(Zip(entries));
  return book;
}

bool XlsxWorkbook::Open(const QString& path, QString* error) {
  m_tooLarge = false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    d.reset();
    return false;
  }
  // Read one byte past the limit: a file that reports no size is caught too.
  const QByteArray bytes = f.read(kMaxPackageBytes + 1);
  if (bytes.size() > kMaxPackageBytes) {
    if (error) *error = QStringLiteral("the file is larger than %1 MB").arg(kMaxPackageBytes / (1024 * 1024));
    m_tooLarge = true;
    d.reset();
    return false;
  }
  return Load(bytes, error);
}

bool XlsxWorkbook::Load(const QByteArray& package, QString* error) {
  m_tooLarge = false;
  auto p = std::make_unique<Private>();
  if (!p->LoadPackage(package, error)) {
    m_tooLarge = p->tooLarge;
    d.reset();
    return false;
  }
  d = std::move(p);
  return true;
}

QByteArray XlsxWorkbook::ToBytes() const {
  QByteArray bytes;
  if (!d) return bytes;
  QBuffer buffer(&bytes);
  if (!d->Package(buffer, nullptr)) return QByteArray();
  return bytes;
}

bool XlsxWorkbook::Save(const QString& path, QString* error) const {
  if (!d) {
    if (error) *error = QStringLiteral("no workbook");
    return false;
  }
  // The package goes straight into the file, never whole into memory.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  QString why;
  if (!d->Package(f, &why)) {
    f.cancelWriting();
    if (error) *error = why.isEmpty() ? f.errorString() : why;
    return false;
  }
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

bool XlsxWorkbook::IsOpen() const { return d != nullptr; }

int XlsxWorkbook::SheetCount() const { return d ? int(d->sheets.size()) : 0; }

QString XlsxWorkbook::SheetName(int index) const {
  return index >= 0 && index < SheetCount() ? d->sheets[index].name : QString();
}

int XlsxWorkbook::SheetIndex(const QString& name) const {
  for (int i = 0; i < SheetCount(); ++i)
    if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

XlsxSheet XlsxWorkbook::Sheet(int index) { return XlsxSheet(this, index); }

QString XlsxWorkbook::DefinedName(const QString& name) const {
  if (!d) return {};
  if (const Node* names = Find(d->workbook, QStringLiteral("definedNames")))
    for (const Node* dn : Elements(*names, QStringLiteral("definedName")))
      if (dn->attr(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0) return dn->innerText();
  return {};
}

void XlsxWorkbook::SetSheetHidden(int index, bool hidden) {
  if (!d || index < 0 || index >= SheetCount()) return;
  Node* sheetList = Find(d->workbook, QStringLiteral("sheets"));
  if (!sheetList) return;
  const std::vector<Node*> entries = Elements(*sheetList, QStringLiteral("sheet"));
  if (std::size_t(index) >= entries.size()) return;
  Node& entry = *entries[std::size_t(index)];
  if (hidden) {
    entry.setAttr(QStringLiteral("state"), QStringLiteral("hidden"));
  } else {
    entry.attrs.removeIf([](const auto& a) { return a.first == QLatin1String("state"); });
  }
}

bool XlsxWorkbook::SheetHidden(int index) const {
  if (!d || index < 0 || index >= SheetCount()) return false;
  const Node* sheetList = Find(d->workbook, QStringLiteral("sheets"));
  if (!sheetList) return false;
  const std::vector<const Node*> entries = Elements(*sheetList, QStringLiteral("sheet"));
  return std::size_t(index) < entries.size() && entries[std::size_t(index)]->attr(QStringLiteral("state")) == u"hidden";
}

namespace {

constexpr char16_t kPrintAreaName[] = u"_xlnm.Print_Area";
constexpr char16_t kPrintTitlesName[] = u"_xlnm.Print_Titles";

// A sheet name as a reference writes it: quoted, inner quotes doubled.
QString QuotedSheet(const QString& name) {
  return u'\'' + QString(name).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
}

// Column widths in characters, as a reading program draws them: seven
// pixels a character and five of padding a column (at 96 dpi). A sheet wider
// than a portrait A4 page's printable width by more than a sixth goes
// landscape: fitted to portrait it would print too small.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double ColumnPixels(double width) { return width * 7 + 5; }
constexpr double kPortraitPixels = 660;
constexpr double kLandscapeFrom = kPortraitPixels * 7 / 6;

}  // namespace

namespace {

// The reference of a sheet's own built-in name (print area, print titles)
// less its sheet and its dollar signs ("A1:L40", "3:3"); nothing when the
// sheet has none.
std::optional<QString> LocalName(const XlsxWorkbook::Private& p, QStringView name, int index) {
  if (const Node* names = Find(p.workbook, QStringLiteral("definedNames")))
    for (const Node* dn : Elements(*names, QStringLiteral("definedName")))
      if (dn->attr(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0 &&
          dn->attr(QStringLiteral("localSheetId")).toInt() == index) {
        QString ref = dn->innerText();
        const qsizetype bang = ref.lastIndexOf(u'!');
        if (bang >= 0) ref = ref.mid(bang + 1);
        return ref.remove(u'$');
      }
  return std::nullopt;
}

void SetLocalName(XlsxWorkbook::Private& p, QStringView name, int index, const QString& reference) {
  Node& names = Ensure(p.workbook, QStringLiteral("definedNames"), kWorkbookOrder);
  for (Node* dn : Elements(names, QStringLiteral("definedName")))
    if (dn->attr(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0 &&
        dn->attr(QStringLiteral("localSheetId")).toInt() == index) {
      dn->setInnerText(reference);
      return;
    }
  Node& dn = names.addChild(PrefixOf(p.workbook) + QStringLiteral("definedName"));
  dn.setAttr(QStringLiteral("name"), name.toString());
  dn.setAttr(QStringLiteral("localSheetId"), QString::number(index));
  dn.setInnerText(reference);
}

}  // namespace

std::optional<CellRange> XlsxWorkbook::PrintArea(int index) const {
  if (!d) return std::nullopt;
  if (const std::optional<QString> ref = LocalName(*d, kPrintAreaName, index)) return ParseRange(*ref);
  return std::nullopt;
}

void XlsxWorkbook::SetPrintArea(int index, const CellRange& range) {
  if (!d || index < 0 || index >= SheetCount()) return;
  SetLocalName(*d, kPrintAreaName, index,
               QuotedSheet(SheetName(index)) + QStringLiteral("!$%1$%2:$%3$%4")
                                                   .arg(ColumnLetters(range.firstColumn))
                                                   .arg(range.firstRow)
                                                   .arg(ColumnLetters(range.lastColumn))
                                                   .arg(range.lastRow));
}

std::optional<std::pair<int, int>> XlsxWorkbook::TitleRows(int index) const {
  if (!d) return std::nullopt;
  const std::optional<QString> ref = LocalName(*d, kPrintTitlesName, index);
  if (!ref) return std::nullopt;
  // Rows only ("3:4"); a reference that also repeats columns ("A:A,3:4")
  // gives its rows part.
  for (const QString& part : ref->split(u',')) {
    const QStringList rows = part.split(u':');
    bool first = false, last = false;
    const int from = rows.value(0).toInt(&first), to = rows.value(1).toInt(&last);
    if (rows.size() == 2 && first && last && from >= 1 && to >= from) return std::pair{from, to};
  }
  return std::nullopt;
}

namespace {
void WidenNumberColumns(const XlsxWorkbook::Private& book, XlsxSheet& sheet, const SheetData& data);
int TextReach(const XlsxWorkbook::Private& book, const XlsxSheet& sheet, const SheetData& data, int r,
              const RowData& row);
}  // namespace

void XlsxWorkbook::SetTitleRows(int index, int firstRow, int lastRow) {
  if (!d || index < 0 || index >= SheetCount() || firstRow < 1 || lastRow < firstRow) return;
  SetLocalName(*d, kPrintTitlesName, index,
               QuotedSheet(SheetName(index)) + QStringLiteral("!$%1:$%2").arg(firstRow).arg(lastRow));
}

void XlsxWorkbook::FitSheetsToPage() {
  for (int i = 0; i < SheetCount(); ++i) {
    if (SheetHidden(i)) continue;
    XlsxSheet sheet = Sheet(i);
    WidenNumberColumns(*d, sheet, d->sheets.at(std::size_t(i)));
    std::optional<CellRange> used = sheet.UsedRange();
    if (!used) continue;
    if (!PrintArea(i)) {
      // A text that runs on beyond the last column holding a value prints whole.
      const SheetData& data = d->sheets.at(std::size_t(i));
      int reach = data.spill ? data.spill->textReach : 0;
      for (const auto& [r, row] : data.rows)
        if (RowWritten(data, r, row)) reach = std::max(reach, TextReach(*d, sheet, data, r, row));
      used->lastColumn = std::max(used->lastColumn, reach);
      SetPrintArea(i, *used);
    }
    if (sheet.PageSetupOf()) continue;
    double pixels = 0;
    for (int c = used->firstColumn; c <= used->lastColumn; ++c)
      pixels += ColumnPixels(sheet.ColumnWidth(c).value_or(kDefaultColumnWidth));
    sheet.SetPageSetup(PageSetup{pixels > kLandscapeFrom, 1, 0});
  }
}

void XlsxWorkbook::SetDefinedName(const QString& name, const QString& reference) {
  if (!d) return;
  Node& names = Ensure(d->workbook, QStringLiteral("definedNames"), kWorkbookOrder);
  for (Node* dn : Elements(names, QStringLiteral("definedName")))
    if (dn->attr(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0) {
      dn->setInnerText(reference);
      return;
    }
  Node& dn = names.addChild(PrefixOf(d->workbook) + QStringLiteral("definedName"));
  dn.setAttr(QStringLiteral("name"), name);
  dn.setInnerText(reference);
}

// ---------------------------------------------------------------- sheet

namespace {

SheetData& SheetOf(XlsxWorkbook::Private& p, int index) { return p.sheets.at(std::size_t(index)); }

// Reports write row after row: the last row is found without a search.
RowData& RowAt(SheetData& s, int row) {
  if (s.lastRow.data && s.lastRow.row == row) return *s.lastRow.data;
  RowData* found = nullptr;
  if (!s.rows.empty() && s.rows.rbegin()->first == row)
    found = &s.rows.rbegin()->second;
  else if (s.rows.empty() || s.rows.rbegin()->first < row)
    found = &s.rows.emplace_hint(s.rows.end(), row, RowData())->second;
  else
    found = &s.rows[row];
  s.lastRow = LastRow(row, found);
  return *found;
}

CellData& CellAt(SheetData& s, int row, int column) { return RowAt(s, row).cells[column]; }

void DropValue(CellData& c) {
  c.type = CellType::None;
  c.numeric = false;
  c.value.clear();
  if (c.rare) {
    c.rare->formula.reset();
    c.rare->inlineString.reset();
  }
}

}  // namespace

// The engine of a sheet handle is its workbook's private part.
#define VLS_SHEET SheetOf(*m_book->d, m_index)

QString XlsxSheet::Name() const { return VLS_SHEET.name; }

namespace {

// A cell without a style of its own takes its row's.
void TakeRowStyle(CellData& c, const RowData& r) {
  if (c.style >= 0) return;
  for (const auto& a : r.attrs)
    if (a.first == QLatin1String("s")) c.style = StyleIndex(a.second);
}

const QDate kEpoch(1899, 12, 30);

}  // namespace

double XlsxSheet::SerialOf(const QDate& date) { return double(kEpoch.daysTo(date)); }

double XlsxSheet::SerialOf(const QDateTime& at) {
  // To the whole second, as the program shows a time: a spreadsheet program
  // rounds a moment to the second before it takes its day, so a moment in the
  // last half second of a day would print as the next day at 00:00.
  return double(kEpoch.daysTo(at.date())) + at.time().msecsSinceStartOfDay() / 1000 / 86400.0;
}

void XlsxSheet::SetMoment(RowValue& value, const QDateTime& at) {
  const bool midnight = at.time() == QTime(0, 0);
  value.kind = midnight ? RowValue::Kind::Date : RowValue::Kind::DateTime;
  value.number = midnight ? SerialOf(at.date()) : SerialOf(at);
}

namespace {

// A number in cell `c` of row `r`; `format` taken where the cell shows
// numbers in General.
void PutNumber(XlsxWorkbook::Private& book, const RowData& r, CellData& c, double value, const QString& format) {
  DropValue(c);
  c.numeric = true;
  c.number = value;
  if (format.isEmpty()) return;
  TakeRowStyle(c, r);
  const int base = std::max(0, c.style);
  if (book.FormatId(base) == 0) c.style = book.FormatStyle(base, format);
}

// A serial day number in `c` with a date format: `format` unless the cell
// shows dates in a format of its own.
void PutDate(XlsxWorkbook::Private& book, const RowData& r, CellData& c, double serial, const QString& format) {
  DropValue(c);
  c.numeric = true;
  c.number = serial;
  TakeRowStyle(c, r);
  const int base = std::max(0, c.style);
  if (!book.IsDateFormat(book.FormatId(base))) c.style = book.FormatStyle(base, format);
}

void PutText(XlsxWorkbook::Private& book, const SheetData& s, CellData& c, const QString& text) {
  DropValue(c);
  if (text.isEmpty()) return;
  if (s.spill) {
    // A sheet filled through a window of rows keeps each text in its cell:
    // the workbook's shared table would hold every text of the report.
    c.type = CellType::Inline;
    c.value = text;
    return;
  }
  c.type = CellType::Shared;
  c.value = QString::number(book.SharedString(text));
}

// A text as read by ReadTypedEntry.
void PutTyped(XlsxWorkbook::Private& book, const SheetData& s, const RowData& r, CellData& c, const QString& text,
              const TypedEntry& entry) {
  switch (entry.kind) {
    case TypedEntry::Kind::Number:
      PutNumber(book, r, c, entry.value, entry.format);
      return;
    case TypedEntry::Kind::Date:
      PutDate(book, r, c, entry.value, entry.format);
      return;
    case TypedEntry::Kind::Text:
      PutText(book, s, c, text);
      return;
  }
}

}  // namespace

void XlsxSheet::SetNumber(int row, int column, double value, const QString& format) {
  SheetData& s = VLS_SHEET;
  RowData& r = RowAt(s, row);
  PutNumber(*m_book->d, r, r.cells[column], value, format);
}

void XlsxSheet::SetText(int row, int column, const QString& text) {
  SheetData& s = VLS_SHEET;
  PutText(*m_book->d, s, CellAt(s, row, column), text);
}

void XlsxSheet::FillRow(int row, const RowValue* values, int count) {
  XlsxWorkbook::Private& book = *m_book->d;
  SheetData& s = VLS_SHEET;
  RowData& r = RowAt(s, row);
  r.cells.reserve(r.cells.size() + std::size_t(std::max(0, count)));
  static const QString date = QString::fromUtf16(kDateFormat), dateTime = QString::fromUtf16(kDateTimeFormat);
  for (int i = 0; i < count; ++i) {
    const RowValue& v = values[i];
    CellData& c = r.cells[i + 1];
    switch (v.kind) {
      case RowValue::Kind::None:
        break;
      case RowValue::Kind::Number:
        PutNumber(book, r, c, v.number, QString());
        break;
      case RowValue::Kind::Date:
        PutDate(book, r, c, v.number, date);
        break;
      case RowValue::Kind::DateTime:
        PutDate(book, r, c, v.number, dateTime);
        break;
      case RowValue::Kind::Typed:
        PutTyped(book, s, r, c, *v.text, *v.entry);
        break;
    }
    if (v.border) {
      TakeRowStyle(c, r);
      c.style = book.DeriveStyle(std::max(0, c.style), std::nullopt, true);
    }
  }
}

void XlsxSheet::SetDate(int row, int column, const QDate& date) {
  SheetData& s = VLS_SHEET;
  RowData& r = RowAt(s, row);
  PutDate(*m_book->d, r, r.cells[column], double(kEpoch.daysTo(date)), QString::fromUtf16(kDateFormat));
}

void XlsxSheet::SetDateTime(int row, int column, const QDateTime& at) {
  RowValue moment;
  SetMoment(moment, at);
  SheetData& s = VLS_SHEET;
  RowData& r = RowAt(s, row);
  PutDate(*m_book->d, r, r.cells[column], moment.number,
          QString::fromUtf16(moment.kind == RowValue::Kind::Date ? kDateFormat : kDateTimeFormat));
}

void XlsxSheet::SetTyped(int row, int column, const QString& text, const QString& currency) {
  SheetData& s = VLS_SHEET;
  RowData& r = RowAt(s, row);
  PutTyped(*m_book->d, s, r, r.cells[column], text, ReadTypedEntry(text, currency));
}

void XlsxSheet::SetFormula(int row, int column, const QString& formula) {
  CellData& c = CellAt(VLS_SHEET, row, column);
  DropValue(c);
  Node f = Node::element(PrefixOf(VLS_SHEET.root) + QStringLiteral("f"));
  f.setInnerText(formula.startsWith(u'=') ? formula.mid(1) : formula);
  c.SetFormula(std::move(f));
}

void XlsxSheet::Clear(int row, int column) {
  SheetData& s = VLS_SHEET;
  auto r = s.rows.find(row);
  if (r == s.rows.end()) return;
  auto c = r->second.cells.find(column);
  if (c != r->second.cells.end()) DropValue(c->second);
}

namespace {

// The kind and value of a stored cell, its style left out; `sharedText`
// the workbook's shared texts.
XlsxCell CellValueIn(const QStringList& sharedText, const CellData& c) {
  XlsxCell out;
  if (const Node* f = c.formula()) {
    out.kind = XlsxCell::Kind::Formula;
    out.text = f->innerText();
    out.number = c.value.toDouble();
  } else if (c.numeric) {
    out.kind = XlsxCell::Kind::Number;
    out.number = c.number;
  } else if (c.type == CellType::Shared) {
    out.kind = XlsxCell::Kind::Text;
    out.text = sharedText.value(c.value.toInt());
  } else if (c.type == CellType::Inline) {
    out.kind = XlsxCell::Kind::Text;
    out.text = c.inlineString() ? TextOfStringItem(*c.inlineString()) : c.value;
  } else if (c.type == CellType::String) {
    out.kind = XlsxCell::Kind::Text;
    out.text = c.value;
  } else if (c.type == CellType::Boolean) {
    out.kind = XlsxCell::Kind::Boolean;
    out.number = c.value.toDouble();
  } else if (c.type == CellType::Error) {
    out.kind = XlsxCell::Kind::Error;
    out.text = c.value;
  } else if (!c.value.isEmpty()) {
    out.kind = XlsxCell::Kind::Number;
    out.number = c.value.toDouble();
  }
  return out;
}

XlsxCell CellValue(const XlsxWorkbook::Private& book, const CellData& c) { return CellValueIn(book.sharedText, c); }

}  // namespace

XlsxCell XlsxSheet::Cell(int row, int column) const {
  const SheetData& s = VLS_SHEET;
  const auto r = s.rows.find(row);
  if (r == s.rows.end()) return XlsxCell{};
  const auto it = r->second.cells.find(column);
  if (it == r->second.cells.end()) return XlsxCell{};
  const CellData& c = it->second;
  XlsxCell out = CellValue(*m_book->d, c);
  const int style = std::max(0, c.style);
  out.bold = m_book->d->StyleBold(style);
  out.border = m_book->d->StyleBorder(style);
  out.format = m_book->d->FormatCode(m_book->d->FormatId(style));
  return out;
}

void XlsxSheet::SetStyle(int row, int column, std::optional<bool> bold, bool border) {
  if (!bold && !border) return;
  CellData& c = CellAt(VLS_SHEET, row, column);
  TakeRowStyle(c, RowAt(VLS_SHEET, row));
  c.style = m_book->d->DeriveStyle(std::max(0, c.style), bold, border);
}

void XlsxSheet::SetShrinkToFit(int row, int column) {
  CellData& c = CellAt(VLS_SHEET, row, column);
  TakeRowStyle(c, RowAt(VLS_SHEET, row));
  c.style = m_book->d->DeriveShrinkStyle(std::max(0, c.style));
}

void XlsxSheet::SetBold(int row, int column, bool bold) { SetStyle(row, column, bold, false); }

void XlsxSheet::SetBorder(int row, int column) { SetStyle(row, column, std::nullopt, true); }

void XlsxSheet::InsertRows(int at, int count) {
  if (at >= 1 && count > 0) m_book->d->ShiftForInsertion(m_index, at, count, 0);
}

namespace {

// Rows first..first+count-1 of `from` copied into `to` from `destination`
// (the room made already), formulas moved by the distance, merges along.
void CopyRowBlock(const SheetData& from, int first, int count, SheetData& to, int destination) {
  const int offset = destination - first;
  for (int k = 0; k < count; ++k) {
    const auto it = from.rows.find(first + k);
    if (it == from.rows.end()) {
      to.rows.erase(destination + k);
      to.lastRow.Forget();
      continue;
    }
    RowData copy = it->second;
    for (auto& [c, cell] : copy.cells)
      if (Node* f = cell.formula()) {
        f->setInnerText(OffsetRelative(f->innerText(), offset, 0));
        f->removeAttr(QStringLiteral("ref"));
        f->removeAttr(QStringLiteral("t"));
      }
    to.rows[destination + k] = std::move(copy);
  }
  const QList<CellRange> merges = from.merges;
  for (const CellRange& m : merges)
    if (m.firstRow >= first && m.lastRow < first + count)
      to.merges.append(CellRange{m.firstRow + offset, m.firstColumn, m.lastRow + offset, m.lastColumn});
}

}  // namespace

void XlsxSheet::CopyRows(int first, int count, int destination) {
  if (first < 1 || count < 1 || destination < 1) return;
  SheetData& s = VLS_SHEET;
  const bool below = destination == first + count;
  m_book->d->ShiftForInsertion(m_index, destination, count, below ? first : 0);
  const int source = first >= destination ? first + count : first;
  CopyRowBlock(s, source, count, s, destination);
}

void XlsxSheet::CopyRowsFrom(const XlsxSheet& source, int first, int count, int destination) {
  if (source.m_book != m_book || first < 1 || count < 1 || destination < 1) return;
  if (source.m_index == m_index) {
    CopyRows(first, count, destination);
    return;
  }
  m_book->d->ShiftForInsertion(m_index, destination, count, 0);
  CopyRowBlock(SheetOf(*m_book->d, source.m_index), first, count, VLS_SHEET, destination);
}

QList<CellRange> XlsxSheet::Merges() const { return VLS_SHEET.merges; }

void XlsxSheet::Merge(const CellRange& range) {
  SheetData& s = VLS_SHEET;
  s.merges.removeIf([&](const CellRange& m) {
    return !(m.lastRow < range.firstRow || m.firstRow > range.lastRow || m.lastColumn < range.firstColumn ||
             m.firstColumn > range.lastColumn);
  });
  s.merges.append(range);
}

std::optional<double> XlsxSheet::RowHeight(int row) const {
  const SheetData& s = VLS_SHEET;
  const auto it = s.rows.find(row);
  if (it == s.rows.end()) return std::nullopt;
  for (const auto& a : it->second.attrs)
    if (a.first == QLatin1String("ht")) return a.second.toDouble();
  return std::nullopt;
}

namespace {

// The <cols> entries split so that `column` has an entry of its own.
Node& ColumnEntry(Node& root, int column) {
  const QString p = PrefixOf(root);
  Node& cols = Ensure(root, QStringLiteral("cols"), kSheetOrder);
  for (std::size_t i = 0; i < cols.children.size(); ++i) {
    Node& col = cols.children[i];
    if (col.isText) continue;
    const int lo = col.attr(QStringLiteral("min")).toInt();
    const int hi = col.attr(QStringLiteral("max")).toInt();
    if (column < lo || column > hi) continue;
    Node mid = col;
    mid.setAttr(QStringLiteral("min"), QString::number(column));
    mid.setAttr(QStringLiteral("max"), QString::number(column));
    std::vector<Node> pieces;
    if (lo < column) {
      Node left = col;
      left.setAttr(QStringLiteral("max"), QString::number(column - 1));
      pieces.push_back(left);
    }
    pieces.push_back(mid);
    if (hi > column) {
      Node right = col;
      right.setAttr(QStringLiteral("min"), QString::number(column + 1));
      pieces.push_back(right);
    }
    const std::size_t midIndex = i + (lo < column ? 1 : 0);
    cols.children.erase(cols.children.begin() + i);
    cols.children.insert(cols.children.begin() + i, pieces.begin(), pieces.end());
    return cols.children[midIndex];
  }
  auto pos = cols.children.begin();
  while (pos != cols.children.end() && (pos->isText || pos->attr(QStringLiteral("min")).toInt() < column)) ++pos;
  Node col = Node::element(p + QStringLiteral("col"));
  col.setAttr(QStringLiteral("min"), QString::number(column));
  col.setAttr(QStringLiteral("max"), QString::number(column));
  return *cols.children.insert(pos, col);
}

}  // namespace

void XlsxSheet::SetColumnWidth(int column, double width) {
  Node& col = ColumnEntry(VLS_SHEET.root, column);
  col.setAttr(QStringLiteral("width"), NumberText(width));
  col.setAttr(QStringLiteral("customWidth"), QStringLiteral("1"));
}

std::optional<double> XlsxSheet::ColumnWidth(int column) const {
  if (const Node* cols = Find(VLS_SHEET.root, QStringLiteral("cols")))
    for (const Node* col : Elements(*cols, QStringLiteral("col")))
      if (column >= col->attr(QStringLiteral("min")).toInt() && column <= col->attr(QStringLiteral("max")).toInt() &&
          col->hasAttr(QStringLiteral("width")))
        return col->attr(QStringLiteral("width")).toDouble();
  return std::nullopt;
}

namespace {

// The length of the longest line of a text.
int LongestLine(const QString& text) {
  int length = 0;
  for (qsizetype from = 0; from <= text.size();) {
    qsizetype end = text.indexOf(u'\n', from);
    if (end < 0) end = text.size();
    length = std::max(length, int(end - from));
    from = end + 1;
  }
  return length;
}

// The last column the last cell of row `r` shows over: a text with empty
// cells to its right (a title, the filter lines above a report's table) runs
// on over them as far as it reaches, and a print area that ends at the last
// column holding a value would cut it there. Only the row's last cell can
// run on beyond every value. A letter is taken as a little wider than the
// digit the column widths count in (wider still in bold).
int TextReach(const XlsxWorkbook::Private& book, const XlsxSheet& sheet, const SheetData& data, int r,
              const RowData& row) {
  if (row.cells.empty()) return 0;
  const auto& [c, cell] = row.cells.back();
  const bool ownText = cell.type == CellType::Inline && !cell.inlineString();
  if (cell.type != CellType::Shared && !ownText) return c;
  const int rowNumber = r, column = c;
  if (std::any_of(data.merges.cbegin(), data.merges.cend(),
                  [&](const CellRange& m) { return m.contains(rowNumber, column); }))
    return c;
  QString text = cell.value;
  if (!ownText) {
    const int index = cell.value.toInt();
    text = index >= 0 && index < book.sharedText.size() ? book.sharedText[index] : QString();
  }
  const double wants = LongestLine(text) * (cell.style >= 0 && book.StyleBold(cell.style) ? 1.25 : 1.15);
  double width = 0;
  int last = c;
  // A text of a few hundred characters reaches some dozens of columns at most.
  for (; last < c + 200; ++last) {
    width += sheet.ColumnWidth(last).value_or(kDefaultColumnWidth);
    if (width >= wants) break;
  }
  return last;
}

}  // namespace

namespace {

// How a style's number format shows a number: a date (its length), or a
// number with a fixed count of decimals (-1: as stored), grouped or not.
struct ShownFormat {
  int dateLength = 0;
  int decimals = -1;
  bool grouped = false;
};

ShownFormat ShownBy(const XlsxWorkbook::Private& book, int style) {
  ShownFormat out;
  const int id = book.FormatId(style);
  if (id == 0) return out;
  QString code = book.FormatCode(id);
  if (book.IsDateFormat(id)) {
    code.remove(u'\\');
    code.remove(u'"');
    // The built-in short date shows at most "dd.mm.yyyy".
    out.dateLength = std::max(10, int(code.size()));
    return out;
  }
  const qsizetype semicolon = code.indexOf(u';');
  if (semicolon >= 0) code.truncate(semicolon);
  const qsizetype point = code.indexOf(u'.');
  if (!code.contains(u'0') && !code.contains(u'#')) return out;
  out.decimals = 0;
  if (point >= 0)
    while (point + 1 + out.decimals < code.size() && code[point + 1 + out.decimals] == u'0') ++out.decimals;
  out.grouped = code.contains(u',');
  return out;
}

}  // namespace

namespace {

// A number as stored is as long as it shows; a longer text may be a binary
// artefact (0.30000000000000004) that shows shorter, and is measured as
// a text.
bool ShownAsNumber(const CellData& cell) {
  return cell.numeric || (cell.type == CellType::None && !cell.value.isEmpty() && cell.value.size() <= 15);
}

// The characters a number cell shows in its format `f`: a date as its
// format, a number with the format's decimals and grouping, else as stored
// (a number held as such is in its shortest text already).
int ShownNumberLength(const CellData& cell, const ShownFormat& f) {
  char digits[32];
  int size = 0;
  qsizetype point = -1;
  if (cell.numeric) {
    size = NumberChars(cell.number, digits);
    const char* dot = std::find(digits, digits + size, '.');
    point = dot == digits + size ? -1 : dot - digits;
  } else {
    size = int(cell.value.size());
    point = cell.value.indexOf(u'.');
  }
  if (size > 15) return size;
  if (f.dateLength > 0) return f.dateLength;
  if (f.decimals >= 0) {
    const int whole = int(point < 0 ? size : point);
    return whole + (f.decimals > 0 ? 1 + f.decimals : 0) + (f.grouped ? whole / 3 : 0);
  }
  return size;
}

// What measuring rows needs to know of their workbook (its styles' lines
// and number formats, its shared texts) and of their sheet (its merges
// across columns), taken at once for a run of rows measured on a packing
// thread, away from the workbook.
struct MeasureFacts {
  std::vector<bool> bordered;      // by style
  std::vector<ShownFormat> shown;  // by style
  QStringList sharedText;
  QList<CellRange> across;  // merges across columns
};

// What measuring the columns of a sheet needs beside its rows: the facts
// looked up in the workbook as they are needed, or given whole.
struct ColumnMeasure {
  const XlsxWorkbook::Private* book = nullptr;
  MeasureFacts own;
  std::vector<bool> known;  // by style: the workbook's facts looked up
  const MeasureFacts& facts;
  std::vector<int>& longest;  // by column

  ColumnMeasure(const XlsxWorkbook::Private& b, const SheetData& sheet, std::vector<int>& into)
      : book(&b), facts(own), longest(into) {
    // A cell of a merge across columns leaves its columns as they are.
    for (const CellRange& m : sheet.merges)
      if (m.firstColumn != m.lastColumn) own.across.append(m);
    own.sharedText = b.sharedText;
  }
  ColumnMeasure(const MeasureFacts& given, std::vector<int>& into) : facts(given), longest(into) {}
  // Whether the facts of `style` are there, looked up when they can be.
  bool Know(int style) {
    if (style < 0) return false;
    const std::size_t at = std::size_t(style);
    if (book && (at >= known.size() || !known[at])) {
      if (at >= known.size()) {
        known.resize(at + 1, false);
        own.bordered.resize(at + 1, false);
        own.shown.resize(at + 1);
      }
      own.bordered[at] = book->StyleBorder(style);
      own.shown[at] = ShownBy(*book, style);
      known[at] = true;
    }
    return at < facts.bordered.size();
  }
  bool Bordered(int style) { return Know(style) && facts.bordered[std::size_t(style)]; }
  ShownFormat Shown(int style) { return Know(style) ? facts.shown[std::size_t(style)] : ShownFormat{}; }

  // The longest value of each column of one row, as it shows.
  void Row(int r, const RowData& row) {
    for (auto it = row.cells.begin(); it != row.cells.end(); ++it) {
      const auto& [c, cell] = *it;
      // Most cells of a large report are empty ones that only carry lines.
      if (!cell.HasValue() || cell.formula()) continue;
      const int rowNumber = r, column = c;  // a lambda cannot take structured bindings
      if (std::any_of(facts.across.cbegin(), facts.across.cend(),
                      [&](const CellRange& m) { return m.contains(rowNumber, column); }))
        continue;
      int length = 0;
      const bool ownText = cell.type == CellType::Inline && !cell.inlineString();
      if (cell.type == CellType::Shared || ownText) {
        // A text outside the table (a title, the filter of a report) runs on
        // over the empty cells beside it: it sets no width.
        const auto next = std::next(it);
        const bool neighbour = next != row.cells.end() && next->first == c + 1 && next->second.HasValue();
        if (!neighbour && !Bordered(cell.style)) continue;
        if (ownText) {
          length = LongestLine(cell.value);
        } else {
          const int index = cell.value.toInt();
          if (index >= 0 && index < facts.sharedText.size()) length = LongestLine(facts.sharedText[index]);
        }
      } else if (ShownAsNumber(cell)) {
        length = ShownNumberLength(cell, cell.style >= 0 ? Shown(cell.style) : ShownFormat{});
      } else {
        const XlsxCell v = CellValueIn(facts.sharedText, cell);
        if (v.kind == XlsxCell::Kind::Text)
          length = LongestLine(v.text);
        else if (v.kind == XlsxCell::Kind::Number)
          length = int(NumberText(v.number).size());
      }
      if (std::size_t(c) >= longest.size()) longest.resize(std::size_t(c) + 1, 0);
      longest[std::size_t(c)] = std::max(longest[std::size_t(c)], length);
    }
  }
};

// The last row and column of one row's cells that hold a value or a border.
void UsedInRow(ColumnMeasure& measure, int r, const RowData& row, int& lastRow, int& lastColumn) {
  for (const auto& [c, cell] : row.cells) {
    if (!cell.HasValue() && !(cell.style >= 0 && measure.Bordered(cell.style))) continue;
    lastRow = std::max(lastRow, r);
    lastColumn = std::max(lastColumn, c);
  }
}

}  // namespace

namespace {

// The cells of a run of rows handed to a packing thread at once: a few
// megabytes of markup, a few thousand of a report's rows.
constexpr qsizetype kPackedRunCells = 64 * 1024;

// Runs packed at once beside the thread that fills the sheet.
std::size_t PackingThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

// The markup of a run of rows, deflated at zlib's fastest level into raw
// deflate data ended by a sync flush: on a byte boundary and not the last
// block, so that further pieces may follow it.
PackedRows PackRowRun(const RowRun& rows, const RowMarkupNames& names, const MeasureFacts& facts) {
  PackedRows out;
  // The columns' widths and the used range of the run, measured here too.
  ColumnMeasure measure(facts, out.longest);
  std::string markup;
  for (const auto& [r, row] : rows) {
    measure.Row(r, row);
    UsedInRow(measure, r, row, out.usedRow, out.usedColumn);
    AppendRowMarkup(markup, r, row, names);
  }
  out.plainSize = markup.size();
  out.crc = quint32(crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(markup.data()), markup.size()));
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    out.ok = false;
    return out;
  }
  out.deflated.resize(std::size_t(deflateBound(&z, uLong(markup.size()))) + 64);
  z.next_in = reinterpret_cast<Bytef*>(markup.data());
  z.avail_in = uInt(markup.size());
  z.next_out = reinterpret_cast<Bytef*>(out.deflated.data());
  z.avail_out = uInt(out.deflated.size());
  out.ok = deflate(&z, Z_SYNC_FLUSH) == Z_OK && z.avail_in == 0;
  out.deflated.resize(std::size_t(z.total_out));
  deflateEnd(&z);
  return out;
}

}  // namespace

namespace {

bool PackWaitingRows(const XlsxWorkbook::Private& book, const SheetData& sheet, bool all) {
  SheetSpill& spill = *sheet.spill;
  if (spill.failed) return false;
  if (spill.closed)
    return spill.waiting.empty() || spill.Fail(QStringLiteral("rows written out after the workbook was saved"));
  if (!spill.waiting.empty()) {
    // The thread owns its rows and a copy of the names: a sheet let go
    // while it packs takes nothing from under it.
    auto run = std::make_shared<RowRun>(std::move(spill.waiting));
    spill.waiting = RowRun();
    spill.waitingCells = 0;
    // What the thread needs of the workbook to measure its rows, looked up
    // here for every style they use.
    auto facts = std::make_shared<MeasureFacts>();
    {
      ColumnMeasure lookup(book, sheet, spill.longest);
      int most = -1;
      for (const auto& [r, row] : *run)
        for (const auto& [c, cell] : row.cells) most = std::max(most, cell.style);
      for (int style = 0; style <= most; ++style) lookup.Know(style);
      *facts = std::move(lookup.own);
    }
    const RowMarkupNames names(PrefixOf(sheet.root));
    spill.packing.push_back(std::async(std::launch::async, [run = std::move(run), names, facts]() mutable {
      PackedRows packed = PackRowRun(*run, names, *facts);
      // The rows go back to the filling thread to be let go there: the
      // texts they share with the rows being filled (every "0" of a report)
      // and the memory they were made in are that thread's.
      packed.rows = std::move(run);
      return packed;
    }));
  }
  if (!spill.WritePacked(all ? 0 : PackingThreads())) return false;
  if (all) {
    spill.closed = true;
    if (spill.file.isOpen() && !spill.file.flush()) return spill.Fail(spill.file.errorString());
  }
  return true;
}

// Every run handed to a packing thread measured and in: what the sheet
// knows of the rows out of memory is whole.
void SettleSpill(const XlsxWorkbook::Private& book, const SheetData& sheet) {
  if (!sheet.spill || sheet.spill->closed) return;
  if (PackWaitingRows(book, sheet, false)) sheet.spill->WritePacked(0);
}

}  // namespace

void XlsxSheet::FitColumns() {
  const SheetData& sheet = VLS_SHEET;
  SettleSpill(*m_book->d, sheet);
  std::vector<int> longest = sheet.spill ? sheet.spill->longest : std::vector<int>();
  ColumnMeasure measure(*m_book->d, sheet, longest);
  for (const auto& [r, row] : sheet.rows)
    if (RowWritten(sheet, r, row)) measure.Row(r, row);
  for (std::size_t c = 1; c < longest.size(); ++c)
    if (longest[c] > 0) SetColumnWidth(int(c), std::clamp(longest[c] * 1.1 + 2.0, 8.0, 100.0));
}

namespace {

// The width (in characters of the sheet's digits) a number of `length`
// characters takes with its cell's margins, bold or not: a spreadsheet
// program shows "###" in a narrower column. A date's dots, blank and colon
// are narrower than its digits.
double ShownWidth(int length, bool date) { return date ? length * 0.9 + 1.5 : length + 1.0; }

// Every date, moment and number of the rows in memory gets a column wide
// enough for it (a cell merged across columns: the last of them takes what
// is missing); a formula's result is not known here. Rows written out of
// memory were measured by FitColumns, which every writer of a long sheet
// calls.
void WidenNumberColumns(const XlsxWorkbook::Private& book, XlsxSheet& sheet, const SheetData& data) {
  std::map<int, ShownFormat> shownByStyle;
  auto shown = [&](int style) {
    auto it = shownByStyle.find(style);
    if (it == shownByStyle.end()) it = shownByStyle.emplace(style, ShownBy(book, style)).first;
    return it->second;
  };
  auto width = [&](int column) { return sheet.ColumnWidth(column).value_or(kDefaultColumnWidth); };
  std::map<int, double> needed;                      // by column
  std::vector<std::pair<CellRange, double>> merged;  // merges across columns
  for (const auto& [r, row] : data.rows) {
    if (!RowWritten(data, r, row)) continue;
    for (const auto& [c, cell] : row.cells) {
      if (cell.formula() || cell.inlineString() || !ShownAsNumber(cell)) continue;
      const ShownFormat f = cell.style >= 0 ? shown(cell.style) : ShownFormat{};
      const double want = ShownWidth(ShownNumberLength(cell, f), f.dateLength > 0);
      const int rowNumber = r, column = c;
      const auto across = std::find_if(data.merges.cbegin(), data.merges.cend(), [&](const CellRange& m) {
        return m.firstColumn != m.lastColumn && m.contains(rowNumber, column);
      });
      if (across != data.merges.cend())
        merged.emplace_back(*across, want);
      else
        needed[c] = std::max(needed[c], want);
    }
  }
  for (const auto& [c, want] : needed)
    if (width(c) < want) sheet.SetColumnWidth(c, want);
  for (const auto& [m, want] : merged) {
    double total = 0;
    for (int c = m.firstColumn; c <= m.lastColumn; ++c) total += width(c);
    if (total < want) sheet.SetColumnWidth(m.lastColumn, width(m.lastColumn) + want - total);
  }
}

}  // namespace

bool XlsxSheet::WriteOutRowsBefore(int row, QString* error) {
  SheetData& sheet = VLS_SHEET;
  if (!sheet.spill) sheet.spill = std::make_shared<SheetSpill>();
  SheetSpill& spill = *sheet.spill;
  auto it = sheet.rows.begin();
  while (it != sheet.rows.end() && it->first < row) {
    const auto& [r, data] = *it;
    if (RowWritten(sheet, r, data)) {
      spill.anyRow = true;
      if (!data.cells.empty()) {
        if (spill.minRow == 0 || r < spill.minRow) spill.minRow = r;
        spill.maxRow = std::max(spill.maxRow, r);
        if (spill.minColumn == 0 || data.cells.front().first < spill.minColumn)
          spill.minColumn = data.cells.front().first;
        spill.maxColumn = std::max(spill.maxColumn, data.cells.back().first);
      }
      spill.through = r;
      spill.textReach = std::max(spill.textReach, TextReach(*m_book->d, *this, sheet, r, data));
      spill.waitingCells += qsizetype(data.cells.size()) + 1;
      spill.waiting.emplace_back(r, std::move(it->second));
    }
    it = sheet.rows.erase(it);
    sheet.lastRow.Forget();
  }
  spill.through = std::max(spill.through, row - 1);
  if (spill.waitingCells >= kPackedRunCells && !PackWaitingRows(*m_book->d, sheet, false)) {
    if (error) *error = spill.error;
    return false;
  }
  if (spill.failed && error) *error = spill.error;
  return !spill.failed;
}

void XlsxSheet::ForEachValue(const std::function<void(int row, int column, const XlsxCell& cell)>& visit) const {
  const SheetData& s = VLS_SHEET;
  for (const auto& [r, row] : s.rows)
    for (const auto& [c, cell] : row.cells)
      if (cell.HasValue()) visit(r, c, CellValue(*m_book->d, cell));
}

int XlsxSheet::LastRow() const {
  int last = 0;
  for (const auto& [r, row] : VLS_SHEET.rows)
    for (const auto& [c, cell] : row.cells)
      if (cell.HasValue()) last = std::max(last, r);
  return last;
}

int XlsxSheet::LastColumn() const {
  int last = 0;
  for (const auto& [r, row] : VLS_SHEET.rows)
    for (const auto& [c, cell] : row.cells)
      if (cell.HasValue()) last = std::max(last, c);
  return last;
}

std::optional<CellRange> XlsxSheet::UsedRange() const {
  const SheetData& s = VLS_SHEET;
  SettleSpill(*m_book->d, s);
  int lastRow = s.spill ? s.spill->usedRow : 0, lastColumn = s.spill ? s.spill->usedColumn : 0;
  std::vector<int> unused;
  ColumnMeasure measure(*m_book->d, s, unused);
  for (const auto& [r, row] : s.rows)
    if (RowWritten(s, r, row)) UsedInRow(measure, r, row, lastRow, lastColumn);
  for (const CellRange& m : s.merges) {
    lastRow = std::max(lastRow, m.lastRow);
    lastColumn = std::max(lastColumn, m.lastColumn);
  }
  if (lastRow == 0) return std::nullopt;
  return CellRange{1, 1, lastRow, lastColumn};
}

void XlsxSheet::SetPageSetup(const PageSetup& setup) {
  Node& root = VLS_SHEET.root;
  const QString p = PrefixOf(root);
  Node& pr = Ensure(root, QStringLiteral("sheetPr"), kSheetOrder);
  // The children of sheetPr in their order.
  Ensure(pr, QStringLiteral("pageSetUpPr"),
         {QStringLiteral("tabColor"), QStringLiteral("outlinePr"), QStringLiteral("pageSetUpPr")})
      .setAttr(QStringLiteral("fitToPage"), QStringLiteral("1"));
  if (!Find(root, QStringLiteral("pageMargins"))) {
    Node& m = Ensure(root, QStringLiteral("pageMargins"), kSheetOrder);
    const QList<QPair<QString, QString>> margins = {{"left", "0.6"},   {"right", "0.4"},  {"top", "0.6"},
                                                    {"bottom", "0.6"}, {"header", "0.3"}, {"footer", "0.3"}};
    for (const auto& [name, value] : margins) m.setAttr(name, value);
  }
  Node& page = Ensure(root, QStringLiteral("pageSetup"), kSheetOrder);
  page.setAttr(QStringLiteral("paperSize"), QStringLiteral("9"));
  page.setAttr(QStringLiteral("orientation"),
               setup.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
  page.setAttr(QStringLiteral("fitToWidth"), QString::number(setup.fitToWidth));
  page.setAttr(QStringLiteral("fitToHeight"), QString::number(setup.fitToHeight));
}

std::optional<PageSetup> XlsxSheet::PageSetupOf() const {
  const Node& root = VLS_SHEET.root;
  const Node* pr = Find(root, QStringLiteral("sheetPr"));
  const Node* fit = pr ? Find(*pr, QStringLiteral("pageSetUpPr")) : nullptr;
  const QString fitToPage = fit ? fit->attr(QStringLiteral("fitToPage")) : QString();
  if (fitToPage != QLatin1String("1") && fitToPage != QLatin1String("true")) return std::nullopt;
  PageSetup out;
  if (const Node* page = Find(root, QStringLiteral("pageSetup"))) {
    out.landscape = page->attr(QStringLiteral("orientation")) == QLatin1String("landscape");
    // Absent counts are 1, as the format has them.
    out.fitToWidth = page->hasAttr(QStringLiteral("fitToWidth")) ? page->attr(QStringLiteral("fitToWidth")).toInt() : 1;
    out.fitToHeight =
        page->hasAttr(QStringLiteral("fitToHeight")) ? page->attr(QStringLiteral("fitToHeight")).toInt() : 1;
  } else {
    out.fitToHeight = 1;
  }
  return out;
}

#undef VLS_SHEET

}  // namespace vls::documents
