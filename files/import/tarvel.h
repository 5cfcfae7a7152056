#pragma once

// The order files of the Tarvel program (.trq): a text file of lines. Its
// header gives the format version and four counts; the room outline is given
// by its vertices' coordinates, followed by measured sides and diagonals and
// right-angle records (passed over: the outline is measured from the
// coordinates), the figures attached to the outline and one seam. The
// figures become element records, the seam a seam record; the user picks
// texture and colour; client, address and note come from fixed lines.
//
// Every number of the file is read (a decimal comma taken as a point) and
// written anew, so a line never reaches a record as it stands.

#include "files/import/orderfileloader.h"
#include "files/import/textids.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace vls {
class Prompt;
}

namespace vls::files::import {

inline constexpr int TarvelMaxVertices = 1000;
inline constexpr TextId TextTarvelSeamCheck =
    txt::CheckSeamsImportMay;  // "Проверьте прокладку швов: возможны ошибки импорта данных"

// The file's lines, read by index; reading a line the file lacks throws
// TarvelMissingLine.
struct TarvelMissingLine {};
class TarvelLines {
 public:
  explicit TarvelLines(QStringList lines) : m_lines(std::move(lines)) {}
  // The file's text (Windows-1251) split at its line breaks.
  static TarvelLines FromBytes(const QByteArray& bytes);
  const QString& at(qint64 index) const;
  qint64 size() const { return m_lines.size(); }

 private:
  QStringList m_lines;
};

// The integer a line begins with (0 without digits) and the decimal number
// (a comma read as a point; 0 without a number), written back.
int TarvelInt(const QString& line);
QString TarvelNumber(const QString& line);

// The element records of `count` figure blocks of 17 lines from `cursor`;
// `vertices` follows the vertices each figure adds or takes away, `cursor`
// ends behind the last block.
QString TarvelFigureRecords(const TarvelLines& lines, qint64& cursor, int count, qint64& vertices);

// The number of the outline line between corners a and b of a room of n
// corners: the sides, then the pairs two or more apart; 0 for none.
qint64 TarvelOutlineLine(qint64 n, qint64 a, qint64 b);

// The seam record of the four seam lines at `cursor`; `warn` is set when
// the seam's line lies past the vertex count.
QString TarvelSeamRecord(const TarvelLines& lines, qint64 cursor, qint64 vertices, bool& warn);

struct TarvelFile {
  QString drawing;      // "Last=", the outline's measurements, figures, seam
  QString coordinates;  // "x;y;" of every outline vertex
  bool seamWarning = false;
  std::optional<double> date;  // day number of the order date line
  QString client;              // line 12: company and nick
  QString street;              // lines 13 and 14
  QString town;                // line 16
  QString phone;               // line 18
  QString remark;              // lines 17 and 27
};

// Nothing when a line the file must hold is missing, or a count is negative
// or beyond TarvelMaxVertices vertices.
std::optional<TarvelFile> ReadTarvelFile(const QByteArray& bytes);

// The 52 values of the order, after the texture and colour choices; nothing
// when the user chose none.
std::optional<ImportValueLines> TarvelOrderValues(ImportContext& ctx, const TarvelFile& file);

// The reader of .trq files; `prompt` tells the seam warning.
ImportReader MakeTarvelImportReader(std::function<vls::Prompt&()> prompt);

}  // namespace vls::files::import
