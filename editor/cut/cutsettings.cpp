/*
 * Translates between what the cutting tab shows and what the cut layout works with: typed numbers,
 * shrink in percent and as a fraction, names of seam pairs and their positions, and the caption of
 * the chosen seam. Typed numbers go through FieldNumber, so a decimal comma works like a point.
 * Pair names and captions rest on the rows SeamRows takes from the drawing, and a pair position
 * holds only for the row list it was found in.
 */
#include "editor/cut/cutsettings.h"

#include "construct/drawing/drawingstate.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "files/import/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <cstdlib>

namespace vls::editor::cut {

// SeamCaption uses seam.reference as an index into this list, so a changed order would give
// existing references another meaning.
QList<int> ReferenceTexts(bool perpendicular) {
  return perpendicular ? QList<int>{28, 29, 30, 31, 32, 33, 34} : QList<int>{37, 38, 39};
}

double FieldNumber(const QString& text) {
  QString t = text;
  t.replace(u',', u'.');
  return vls::LeadingNumber(t);
}

// Both values must lie in [0, 100) or neither is returned: 7 and 10 give 0.07 and 0.1, while 7 and
// 100 give nothing.
std::optional<std::pair<double, double>> ShrinkFromPercent(const QString& across, const QString& along) {
  const double a = FieldNumber(across), b = FieldNumber(along);
  if (a < 0 || a >= 100 || b < 0 || b >= 100) return std::nullopt;
  return std::pair{a * 0.01, b * 0.01};
}

// Zero is a valid allowance; only a negative number is refused.
std::optional<double> SeamAllowanceFrom(const QString& text) {
  const double v = FieldNumber(text);
  if (v < 0) return std::nullopt;
  return v;
}

// The way back from ShrinkFromPercent. Rounding to two decimals drops the binary remainder of the
// multiplication, so 0.07 gives 7.
QString ShrinkPercentText(double fraction) { return vls::FloatToSqlText(vls::RoundHalfEven(fraction * 100.0, 2)); }

// The pair matches in either order, so "ab" finds the pair of B and A. Labels are joined without a
// separator: 1 with 12 and 11 with 2 would both read 112, so several positions can match.
std::vector<long long> PairPositionsOfName(const std::vector<vls::cut::SeamRefRow>& rows, const QString& name,
                                           bool numberLabels) {
  const long long n = static_cast<long long>(rows.size());
  const QString wanted = name.trimmed().toUpper();
  std::vector<long long> found;
  for (long long r = 0; r < vls::cut::SeamPairCount(n); ++r) {
    const auto pair = vls::cut::SeamPairAt(n, r);
    if (!pair) continue;
    const QString a = vls::cut::VertexLabel(rows[static_cast<size_t>(pair->a)].label, numberLabels);
    const QString b = vls::cut::VertexLabel(rows[static_cast<size_t>(pair->b)].label, numberLabels);
    if (wanted == a + b || wanted == b + a) found.push_back(r);
  }
  return found;
}

std::optional<long long> PairPositionOfName(const std::vector<vls::cut::SeamRefRow>& rows, const QString& name,
                                            bool numberLabels) {
  const std::vector<long long> found = PairPositionsOfName(rows, name, numberLabels);
  if (found.empty()) return std::nullopt;
  // Of several matches the last position counts.
  return found.back();
}

// The rows keep the order of ContourPointIndex, so a row number is also the index of its point
// there.
std::vector<vls::cut::SeamRefRow> SeamRows(const vls::drawing::DrawingState& d) {
  std::vector<vls::cut::SeamRefRow> rows;
  rows.reserve(d.ContourPointIndex.size());
  for (const auto& p : d.ContourPointIndex) rows.push_back({p.number, {p.contour, p.point}});
  return rows;
}

QString SeamCaption(const vls::cut::SeamSettings& seam, const vls::cut::SeamChoice& choice,
                    const std::vector<vls::cut::SeamRefRow>& rows, bool numberLabels, const vls::TextTable& texts) {
  if (!choice.found) return {};
  const QList<int> references = ReferenceTexts(seam.perpendicular());
  // A reference outside the list gives an empty text instead of reading past its end.
  const QString reference = seam.reference >= 0 && seam.reference < references.size()
                                ? texts.text(vls::TextId::FromNumber(references[seam.reference]))
                                : QString();
  // Words one blank apart in every language ("Параллельно AB. Шов от стороны.
  // Отступ вправо 12.5 см"), whether a text brings its own blanks or not.
  QString caption = texts.text(seam.perpendicular() ? vls::txt::Perpendicular : vls::txt::ParallelImport).trimmed() +
                    u' ' + choice.name + QStringLiteral(". ") + reference.trimmed();
  if (seam.perpendicular() && seam.reference == 0) {
    // Seams from the main point name it: the pair's far row for a diagonal,
    // its first row for neighbours.
    const int row = std::abs(choice.captionU - choice.captionV) != 1 ? choice.captionV : choice.captionU;
    // Rows 2 and 3 are neighbours and give row 2; rows 1 and 4 give row 4. A row outside the list
    // falls back to label 0.
    const int label = row >= 0 && std::size_t(row) < rows.size() ? rows[std::size_t(row)].label : 0;
    caption += u'(' + vls::cut::VertexLabel(label, numberLabels) + QStringLiteral(").");
  } else {
    caption += u'.';
  }
  // An offset that is not above 0 is left out of the caption. Otherwise it appears as typed, comma
  // included, because only the test converts it.
  if (FieldNumber(seam.offsetText) > 0)
    caption += u' ' + texts.text(seam.side == 1 ? txt::Right : txt::Left).trimmed() + u' ' + seam.offsetText.trimmed() +
               u' ' + texts.text(txt::Cm).trimmed();
  return caption;
}

}  // namespace vls::editor::cut
