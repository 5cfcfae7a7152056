/*
 * Reads a binary order file and turns it into the import's order values. ReadZendarickFile walks
 * the bytes strictly in order through ZendarickCursor and gives up at the first read that doesn't
 * fit. ZendarickOrderValues then has the film chosen and builds the order, with the distance table
 * and the seam written out as drawing text. MakeZendarickImportReader joins both steps and turns a
 * failure of either into a refusal.
 */
#include "files/import/zendarick.h"

#include "files/import/dxforder.h"
#include "platform/codepage.h"
#include "platform/numtext.h"
#include "clients/textids.h"
#include "files/import/textids.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vls::files::import {

namespace {

constexpr TextId TextZdqReplaceTexture = txt::ReplaceBy;  // "Заменить на"
constexpr TextId TextZdqReplaceColour = txt::Replace;     // "Заменить на"
constexpr TextId TextZdqFileTexture = txt::OrderTexture;  // "В загружаемом заказе задана фактура"

// Reads the fields in turn; every read is checked against the bytes left.
class ZendarickCursor {
 public:
  // The cursor holds only a view, so the bytes must outlive it. m_pos never passes the end, which
  // keeps Left() at 0 or more.
  explicit ZendarickCursor(QByteArrayView bytes) : m_bytes(bytes) {}

  qint64 Left() const { return m_bytes.size() - m_pos; }
  bool Skip(qint64 count) {
    // The count is compared with what is left instead of being added to m_pos first, so a huge
    // count can't overflow.
    if (count < 0 || count > Left()) return false;
    m_pos += count;
    return true;
  }
  std::optional<qint32> Int32() {
    if (Left() < 4) return std::nullopt;
    const qint32 v = qFromLittleEndian<qint32>(m_bytes.data() + m_pos);
    m_pos += 4;
    return v;
  }
  std::optional<int> Byte(bool isSigned) {
    if (Left() < 1) return std::nullopt;
    const auto b = static_cast<unsigned char>(m_bytes[m_pos++]);
    // The same byte 0xC8 reads as 200 unsigned and as -56 signed; Text takes the latter as no
    // text.
    return isSigned ? int(static_cast<signed char>(b)) : int(b);
  }
  // `count` characters, or up to the end when `mayEndEarly`.
  std::optional<QString> Text(qint64 count, bool mayEndEarly = false) {
    if (count <= 0) return QString();
    if (count > Left()) {
      if (!mayEndEarly) return std::nullopt;
      count = Left();
    }
    const QString text = vls::fromCp1251(m_bytes.sliced(m_pos, count));
    m_pos += count;
    return text;
  }
  // A text after its length byte (signed: 0 or less is no text).
  std::optional<QString> PrefixedText(bool signedLength, bool mayEndEarly = false) {
    const std::optional<int> length = Byte(signedLength);
    if (!length) return std::nullopt;
    return Text(*length, mayEndEarly);
  }
  bool Floats(qint64 count, std::vector<float>& out) {
    // Dividing the bytes left avoids overflow in count * 4, and checking before the resize means
    // memory is taken only for values that are present.
    if (count < 0 || count > Left() / 4) return false;
    out.resize(std::size_t(count));
    for (qint64 i = 0; i < count; ++i) {
      out[std::size_t(i)] = qFromLittleEndian<float>(m_bytes.data() + m_pos);
      m_pos += 4;
    }
    return true;
  }

 private:
  QByteArrayView m_bytes;
  qint64 m_pos = 0;
};

}  // namespace

std::optional<ZendarickFile> ReadZendarickFile(QByteArrayView bytes) {
  ZendarickCursor in(bytes);
  ZendarickFile file;
  if (!in.Skip(4)) return std::nullopt;
  const std::optional<qint32> n = in.Int32();
  if (!n) return std::nullopt;
  // Widened before adding 1, so the largest 32-bit value can't overflow. The file stores the last
  // index: 3 means 4 vertices, and -1 means none and passes.
  const qint64 vertices = qint64(*n) + 1;
  if (vertices < 0 || vertices > ZendarickMaxVertices) return std::nullopt;
  file.lastVertex = *n;
  if (!in.PrefixedText(false) || !in.Skip(4)) return std::nullopt;
  std::optional<QString> number = in.PrefixedText(false);
  // Each read runs only if the one before succeeded, so testing street alone covers all five. The
  // order of these lines is the order of the fields in the file.
  std::optional<QString> note = number ? in.PrefixedText(false) : std::nullopt;
  std::optional<QString> company = note ? in.PrefixedText(false) : std::nullopt;
  std::optional<QString> nick = company ? in.PrefixedText(false) : std::nullopt;
  std::optional<QString> street = nick ? in.PrefixedText(true) : std::nullopt;
  if (!street || !in.Skip(17)) return std::nullopt;
  file.orderNumber = *number;
  file.note = *note;
  file.company = *company;
  file.nick = *nick;
  file.street = *street;
  const std::optional<qint32> a = in.Int32();
  const std::optional<qint32> b = a ? in.Int32() : std::nullopt;
  if (!b) return std::nullopt;
  file.seamA = *a;
  file.seamB = *b;
  // With 4 vertices this passes over 52 bytes, reads 16 floats and passes over 4 more bytes. The
  // vertex limit checked above keeps the products small.
  if (!in.Skip(12 * vertices + 4) || !in.Floats(vertices * vertices, file.distances) || !in.Skip(4))
    return std::nullopt;
  // The name may be cut short by the end of the file and is then taken as far as it goes, but its
  // length byte must be there.
  const std::optional<QString> texture = in.PrefixedText(true, true);
  if (!texture) return std::nullopt;
  file.textureName = *texture;
  return file;
}

int ZendarickSeamPair(int n, int a, int b) {
  // The pairs two or more apart come last and win; among them the pair
  // (0, n) stands once more.
  // The file's values are any 32-bit numbers: compared in 64 bits.
  const qint64 a64 = a, b64 = b, n64 = n;
  if (a64 >= 0 && b64 >= a64 + 2 && b64 <= n64) {
    // Vertex k starts n - 1 - k such pairs, summed here for k below a. With n = 3 the pairs (0,2),
    // (0,3) and (1,3) get 4, 5 and 6, after the numbers 0 to 3.
    const qint64 before = qint64(a) * (n - 1) - qint64(a) * (a - 1) / 2;  // pairs of the vertices below a
    return int(qint64(n) + 1 + before + (b - a - 2));
  }
  // For n of 2 or more the pair (0, n) has already returned above. With n = 1 the pair (0, 1)
  // gives 1 here, before the next test could give 0.
  if (a == 0 && b == n) return n;
  if (a64 >= 0 && b64 == a64 + 1 && a64 <= n64 - 1) return a;
  return 0;
}

// Goes through the whole table, so a pair measured in both halves is written twice under the same
// key, smaller index first. Entries are scaled by 0.001: 2500 becomes 2.5. Indexes start at 0,
// while Last holds the number of vertices.
QString ZendarickDrawingText(const ZendarickFile& file) {
  const int last = file.lastVertex;
  QString text = QStringLiteral("Last=%1;").arg(last + 1);
  for (int r = 0; r <= last; ++r)
    for (int c = 0; c <= last; ++c) {
      const double entry = file.Distance(r, c);
      // A value that is no number, or below one, measures nothing.
      if (r == c || !std::isfinite(entry) || !(std::trunc(entry) >= 1)) continue;
      text += QStringLiteral("%1_%2=%3;")
                  .arg(std::min(r, c))
                  .arg(std::max(r, c))
                  .arg(vls::FloatToSqlTextF(entry * 0.001, 4));
    }
  text += QStringLiteral("Shov(0,0,%1,1,0,0);").arg(ZendarickSeamPair(last, file.seamA, file.seamB));
  return text;
}

std::optional<ImportValueLines> ZendarickOrderValues(ImportContext& ctx, const ZendarickFile& file) {
  ReplacementRequest texture = PickTextureRequest(ctx);
  texture.heading = ctx.Text(TextZdqFileTexture, QStringLiteral("В загружаемом заказе задана фактура"));
  texture.named = file.textureName;
  texture.replace = ctx.Text(TextZdqReplaceTexture, QStringLiteral("Заменить на"));
  ReplacementRequest colour = PickColourRequest(ctx);
  colour.named = file.textureName;  // the file names no colour
  colour.replace = ctx.Text(TextZdqReplaceColour, QStringLiteral("Заменить на"));
  // The film is settled before any value is built; without one there is no order.
  const std::optional<ChosenFilm> film = ChooseImportFilm(ctx, texture, colour);
  if (!film) return std::nullopt;
  ReaderOrderTexts order;
  order.number = ImportValue::Integer(vls::LeadingInt(file.orderNumber));
  order.drawing = ImportValue::Text(ZendarickDrawingText(file));
  QString note = file.note;
  // Line breaks are dropped without a blank in their place, so the words on either side join.
  note.remove(u'\r').remove(u'\n');
  order.remark = ReaderTextOrNull(note);
  order.company = ReaderTextOrNull(file.company);
  order.nick = ReaderTextOrNull(file.nick);
  order.street = ReaderTextOrNull(file.street);
  return ReaderOrderValues(ctx, *film, order);
}

ImportReader MakeZendarickImportReader() {
  return [](const QByteArray& bytes, ImportContext& ctx) {
    // Used when no film was chosen: it carries no message, unlike the refusal of an unreadable
    // file below.
    const ReaderResult refused{ReaderResult::Result::Refused, {}, ImportFileKind::Drawing, {}};
    const std::optional<ZendarickFile> file = ReadZendarickFile(bytes);
    if (!file)
      return ReaderResult{
          ReaderResult::Result::Refused,
          {},
          ImportFileKind::Drawing,
          ctx.Text(TextFileCutOrOutOfRange, QStringLiteral("Файл обрезан, или числа в нём вне допустимых пределов."))};
    std::optional<ImportValueLines> values = ZendarickOrderValues(ctx, *file);
    if (!values) return refused;
    return ReaderResult{ReaderResult::Result::Values, std::move(*values), ImportFileKind::Drawing};
  };
}

}  // namespace vls::files::import
