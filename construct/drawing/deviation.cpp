/*
 * Compares a solved outline with its measured distances and turns the difference into percentages,
 * captions and colour flags. MeasureDeviationReport goes over the measured pairs, settles the
 * figure to report and then has DeviationCaption word it, so the caption depends on fields set
 * before that call. PairDeviationText handles a single pair and shares the Measured lookup.
 * Nothing is kept between calls.
 */
#include "construct/drawing/deviation.h"

#include "construct/drawing/pointlabels.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

namespace {
constexpr TextId TextDeviationTitle = txt::ConstructionError;  // "Ошибка построения:"

// Gives 0, the mark of an unmeasured pair, for an index outside the rows, so short rows need no
// check by the caller.
double Measured(const DoubleRows& measured, int i, int j) {
  if (i < 0 || j < 0 || static_cast<size_t>(i) >= measured.size()) return 0;
  const auto& row = measured[static_cast<size_t>(i)];
  return static_cast<size_t>(j) < row.size() ? row[static_cast<size_t>(j)] : 0;
}
}  // namespace

DeviationReport MeasureDeviationReport(const DoubleRows& measured, const std::vector<double>& x,
                                       const std::vector<double>& y, int deviationMode, double deviationLimit,
                                       int digits, const vls::TextTable& texts) {
  DeviationReport r;
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double d = Measured(measured, i, j);
      // The negated test skips a NaN distance as well as zero and negative ones; the division by d
      // below relies on it.
      if (!(d > 0)) continue;
      const double layout = std::hypot(x[static_cast<size_t>(i)] - x[static_cast<size_t>(j)],
                                       y[static_cast<size_t>(i)] - y[static_cast<size_t>(j)]);
      const double p = std::fabs(layout - d) * 100.0 / d;
      r.sum += p;
      r.largest = std::max(r.largest, p);
      if (p > 0.01) ++r.significant;
    }
  if (r.significant == 0) {
    r.caption = DeviationCaption(r, digits, texts);
    return r;
  }
  // The sum also holds deviations too small to count: 1.5, 0.5 and 0.004 percent give 2.004 over 2
  // pairs, a mean of 1.002.
  r.reported = deviationMode != 0 ? r.largest : r.sum / r.significant;
  r.caption = DeviationCaption(r, digits, texts);
  r.canvasLine = true;
  r.canvasRed = r.reported >= 1.0;
  r.labelRed = r.reported > deviationLimit;
  return r;
}

QString DeviationCaption(const DeviationReport& report, int digits, const vls::TextTable& texts) {
  const QString title = texts.text(TextDeviationTitle);
  if (report.significant == 0) return title + QStringLiteral(" 0 %");
  return title + u' ' + vls::FloatToSqlTextF(report.reported, digits, 16) + QStringLiteral(" %");
}

std::optional<QString> PairDeviationText(const DoubleRows& measured, const std::vector<double>& x,
                                         const std::vector<double>& y, int i, int j, int digits, bool numberLabels) {
  const double d = Measured(measured, i, j);
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (!(d > 0) || i >= n || j >= n) return std::nullopt;
  const double layout = std::hypot(x[static_cast<size_t>(i)] - x[static_cast<size_t>(j)],
                                   y[static_cast<size_t>(i)] - y[static_cast<size_t>(j)]);
  // Its sign is opposite to that of q: for d 200 and layout 198, e is 2 and q is -1, which brings
  // its own minus; layout 202 gives q 1, so the plus is written out.
  const double e = d - layout;
  auto fmt = [digits](double v) { return vls::FloatToSqlTextF(v, digits, 16); };
  QString text = PointLabel(i, numberLabels) + PointLabel(j, numberLabels) + u':' + fmt(d);
  if (std::fabs(e) <= 0.01) return text + QString(44, u' ');
  const double q = (layout - d) * 100.0 / d;
  if (e > 0.01)
    return text + QStringLiteral("=> ") + fmt(layout) + QStringLiteral(" [") + fmt(q) + QStringLiteral(" %]") +
           QString(14, u' ');
  return text + QStringLiteral("=> ") + fmt(layout) + QStringLiteral(" [+") + fmt(q) + QStringLiteral(" %]") +
         QString(13, u' ');
}

}  // namespace vls::drawing
