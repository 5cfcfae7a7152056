/*
 * Turns the lines of a .trq file into the texts and records of one order. ReadTarvelFile moves one
 * cursor over the vertices, the skipped measurements, the figure blocks and the seam, so these
 * parts have to be read in that order. A running vertex count goes the same way, from the outline
 * through the figures to the seam, whose line number depends on it. A read past the last line
 * throws in TarvelLines::at and ends in ReadTarvelFile as an empty result, so the functions
 * between them check no lengths. The import reader then shows the seam warning, if there is one,
 * before TarvelOrderValues asks for the film and fills in the order.
 */
#include "files/import/tarvel.h"

#include "files/import/dxforder.h"
#include "geometry/contour.h"
#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace vls::files::import {

namespace {

constexpr int FigureBlockLines = 17;

// "2,5" gives 2.5. An infinity or NaN becomes 0 here, so neither can reach a record or the
// outline.
double TarvelValue(const QString& line) {
  QString copy = line;
  copy.replace(u',', u'.');
  const double v = vls::LeadingNumber(copy);
  return std::isfinite(v) ? v : 0.0;
}

// The header by format version: the line of the four counts and the first
// data line.
struct TarvelLayout {
  int counts;
  int firstData;
};

// The version line has to match exactly; any other text gets the last layout. In each layout the
// data starts five lines after the first count: four counts, then one line that is not read.
TarvelLayout LayoutOf(const QString& version) {
  if (version == QLatin1String("2.34")) return {41, 46};
  if (version == QLatin1String("2.33")) return {39, 44};
  if (version == QLatin1String("2.0")) return {32, 37};
  return {37, 42};
}

// A missing or unreadable date gives no value instead of an exception, so it does not make the
// whole file fail.
std::optional<double> TarvelDate(const TarvelLines& lines) {
  if (lines.size() <= 11) return std::nullopt;
  const QString text = lines.at(11).trimmed();
  for (const QString& format : {QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy")}) {
    const QDate date = QDate::fromString(text, format);
    if (date.isValid()) return vls::toDayNumber(date);
  }
  return std::nullopt;
}

}  // namespace

TarvelLines TarvelLines::FromBytes(const QByteArray& bytes) {
  // The two-character break stands first in the pattern so that it counts as one. Split in two, it
  // would put an empty line after every line and shift all the fixed line numbers.
  QStringList lines = vls::fromCp1251(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // A line break at the end ends the last line; it starts no new one.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return TarvelLines(std::move(lines));
}

// Indexes count from 0. The check is needed because QList's own operator does not report a bad
// index in release builds. The reference points into this object and must not outlive it.
const QString& TarvelLines::at(qint64 index) const {
  if (index < 0 || index >= m_lines.size()) throw TarvelMissingLine{};
  return m_lines[index];
}

int TarvelInt(const QString& line) { return vls::LeadingInt(line); }

QString TarvelNumber(const QString& line) { return vls::FloatToSqlText(TarvelValue(line)); }

// The vertex count is changed in place: a room of 4 corners with a cut-out (+4) and a cut corner
// (+1) leaves here with 9. A count of zero or less writes nothing and leaves the cursor where it
// was.
QString TarvelFigureRecords(const TarvelLines& lines, qint64& cursor, int count, qint64& vertices) {
  QString records;
  for (int i = 0; i < count; ++i) {
    const qint64 c = cursor;
    const int n = i + 1;
    const double side = TarvelValue(lines.at(c + 5));
    const double offset = TarvelValue(lines.at(c + 7));
    const QString t3 = TarvelNumber(lines.at(c + 3));
    const QString t4 = TarvelNumber(lines.at(c + 4));
    const QString t5 = vls::FloatToSqlText(side);
    const QString t7 = vls::FloatToSqlText(offset);
    // A cut-out's offset along the side: the leg of the right triangle
    // of hypotenuse `side` and leg `offset`; none where there is no such
    // triangle.
    double d = 0;
    // With side 5 and offset 3 the result is 4. An offset longer than the side makes asin return
    // NaN, which becomes 0 below; the test for a positive side keeps out the division by zero.
    if (side > 0) {
      d = side * std::cos(std::asin(offset / side));
      if (!std::isfinite(d)) d = 0;
    }
    // This is the block's last line and is read for every kind, so a block that is cut short
    // throws even if its kind needs no such value.
    const qint64 points = TarvelInt(lines.at(c + 16));
    const int kind = TarvelInt(lines.at(c));
    const auto vertex = [&] { return QString::number(TarvelInt(lines.at(c + 1))); };
    const auto position = [&] { return QString::number(TarvelInt(lines.at(c + 6))); };
    switch (kind) {
      case 1:  // a rectangle at a side
        records += QStringLiteral("Form%1(1,%2,4,%3,%4,0,0,%5,%6,0);").arg(n).arg(position(), vertex(), t5, t3, t4);
        vertices += side == 0 ? 3 : 4;
        break;
      case 2:  // a rectangular cut-out
        records += QStringLiteral("Form%1(1,2,4,%2,%3,%4,%4,%5,%6,1);")
                       .arg(n)
                       .arg(vertex(), vls::FloatToSqlTextF(d, 4), t7, t3, t4);
        vertices += 4;
        break;
      case 3:  // an arc segment over a side
        // The record takes the number of pieces, one more than the points between them: 5 points
        // make 6 pieces and add 5 vertices.
        records += QStringLiteral("Form%1(4,%2,%3,%4,0,0,0,%3,%5);")
                       .arg(n)
                       .arg(position(), QString::number(points + 1), vertex(), t3);
        vertices += points;
        break;
      case 4:  // a cut corner
        records += QStringLiteral("Form%1(5,0,2,%2,%3,%4);").arg(n).arg(vertex(), t4, t3);
        vertices += 1;
        break;
      case 5:  // a removed corner
        records += QStringLiteral("Form%1(10,1,0,%2);").arg(n).arg(vertex());
        vertices -= 1;
        break;
      // The block is still stepped over and its number used up, so the figures after it keep their
      // place in the file as their number.
      default:  // no figure of this program
        break;
    }
    cursor += FigureBlockLines;
  }
  return records;
}

qint64 TarvelOutlineLine(qint64 n, qint64 a, qint64 b) {
  if (a >= 0 && b == a + 1 && a <= n - 1) return a;
  // Corner a begins n-2-a such pairs, so the formula adds up the pairs of all corners before a and
  // then the place of b. With n = 5 the sides are 0 to 4, corner 0 has 5 to 7, and the pair 1 and
  // 3 gets 5 + 3 - 0 + 0 = 8.
  if (a >= 0 && b >= a + 2 && b <= n - 1) return n + a * (n - 2) - a * (a - 1) / 2 + (b - a - 2);
  return 0;
}

QString TarvelSeamRecord(const TarvelLines& lines, qint64 cursor, qint64 vertices, bool& warn) {
  const int a = TarvelInt(lines.at(cursor + 1));
  const int b = TarvelInt(lines.at(cursor + 2));
  const qint64 line = TarvelOutlineLine(vertices, a, b);
  const double offset = TarvelValue(lines.at(cursor + 3));
  const int kind = TarvelInt(lines.at(cursor));
  QString start;
  bool withOffset = offset != 0;
  switch (kind) {
    case 1:
      start = QStringLiteral("Shov(0,0,");
      break;  // parallel to the line, from the side
    case 2:
      start = QStringLiteral("Shov(1,0,");
      break;  // across it, from the main point
    case 3:
      start = QStringLiteral("Shov(1,6,");
      break;  // across it, the film from the figure's centre
    case 4:
      start = QStringLiteral("Shov(1,1,");
      break;  // across it, from the side's centre
    // An unknown kind is written like kind 2, but its offset is dropped.
    default:
      start = QStringLiteral("Shov(1,0,");
      withOffset = false;
      break;
  }
  warn = line > vertices;
  return start + QString::number(line) +
         (withOffset ? QStringLiteral(",1,1,%1);").arg(vls::FloatToSqlText(offset)) : QStringLiteral(",1,0,0);"));
}

std::optional<TarvelFile> ReadTarvelFile(const QByteArray& bytes) {
  const TarvelLines lines = TarvelLines::FromBytes(bytes);
  try {
    const TarvelLayout layout = LayoutOf(lines.at(2));
    const qint64 vertexCount = TarvelInt(lines.at(layout.counts));
    const qint64 measured = TarvelInt(lines.at(layout.counts + 1));
    const qint64 rightAngles = TarvelInt(lines.at(layout.counts + 2));
    const int figures = TarvelInt(lines.at(layout.counts + 3));
    // Checked before the loop, so a damaged count cannot start a huge outline, and negative counts
    // cannot move the cursor backwards.
    if (vertexCount < 0 || vertexCount > TarvelMaxVertices || measured < 0 || rightAngles < 0) return std::nullopt;

    TarvelFile file;
    qint64 cursor = layout.firstData;
    CContour outline;
    for (qint64 k = 0; k < vertexCount; ++k) {
      const double x = TarvelValue(lines.at(cursor));
      const double y = TarvelValue(lines.at(cursor + 1));
      outline.AddPoint(QString(), x, y);
      // Only this text is rounded to 4 decimals; the outline is measured from the values as read.
      file.coordinates +=
          vls::FloatToSqlText(vls::RoundHalfEven(x, 4)) + u';' + vls::FloatToSqlText(vls::RoundHalfEven(y, 4)) + u';';
      cursor += 2;
    }
    // The outline is measured from its coordinates; the file's own
    // measurement and right-angle records are passed over.
    file.drawing = outline.MeasureText();
    if (file.drawing.isEmpty()) file.drawing = QStringLiteral("Last=%1;").arg(vertexCount);
    // Four lines per measurement and two per right angle: 3 and 1 skip 14 lines. The 64-bit counts
    // keep the product from overflowing, and a cursor beyond the end throws at the next read.
    cursor += 4 * measured + 2 * rightAngles;

    qint64 vertices = vertexCount;
    file.drawing += TarvelFigureRecords(lines, cursor, figures, vertices);
    // Has to follow the figures, which move the cursor to the seam and complete the vertex count.
    // In a room of 4 corners with one cut corner, the line from 0 to 2 is number 5, not 4.
    file.drawing += TarvelSeamRecord(lines, cursor, vertices, file.seamWarning);

    file.date = TarvelDate(lines);
    file.client = lines.at(12);
    file.street = lines.at(13) + u' ' + lines.at(14);
    file.town = lines.at(16);
    file.phone = lines.at(18);
    file.remark = lines.at(17) + QStringLiteral(" \n") + lines.at(27) + u' ';
    return file;
  } catch (const TarvelMissingLine&) {
    return std::nullopt;
  }
}

std::optional<ImportValueLines> TarvelOrderValues(ImportContext& ctx, const TarvelFile& file) {
  // Asked first, so that a cancelled choice ends the import before any value is built.
  const std::optional<ChosenFilm> film = ChooseImportFilm(ctx, PickTextureRequest(ctx), PickColourRequest(ctx));
  if (!film) return std::nullopt;
  ReaderOrderTexts order;
  order.date = file.date;
  order.drawing = ImportValue::Text(file.drawing);
  order.remark = ImportValue::Text(file.remark);
  order.company = order.nick = ReaderTextOrNull(file.client);
  order.street = ImportValue::Text(file.street);
  order.town = ReaderTextOrNull(file.town);
  order.phone = ReaderTextOrNull(file.phone);
  order.coordinates = ReaderTextOrNull(file.coordinates);
  return ReaderOrderValues(ctx, *film, order);
}

// The returned reader keeps its own copy of the function and calls it only when there is a warning
// to show. The warning does not stop the import; an unreadable file is refused, while a film
// choice without a result counts as cancelled.
ImportReader MakeTarvelImportReader(std::function<vls::Prompt&()> prompt) {
  return [prompt](const QByteArray& bytes, ImportContext& ctx) {
    const std::optional<TarvelFile> file = ReadTarvelFile(bytes);
    if (!file)
      return ReaderResult{
          ReaderResult::Result::Refused,
          {},
          ImportFileKind::Drawing,
          ctx.Text(TextFileCutOrOutOfRange, QStringLiteral("Файл обрезан, или числа в нём вне допустимых пределов."))};
    if (file->seamWarning)
      prompt().warning(QString(), ctx.Text(TextTarvelSeamCheck, QStringLiteral("Проверьте прокладку швов: "
                                                                               "возможны ошибки импорта данных")));
    std::optional<ImportValueLines> values = TarvelOrderValues(ctx, *file);
    if (!values) return ReaderResult{ReaderResult::Result::Cancelled, {}, ImportFileKind::Drawing};
    return ReaderResult{ReaderResult::Result::Values, std::move(*values), ImportFileKind::Drawing};
  };
}

}  // namespace vls::files::import
