/*
 * Fills a multi-part container from a drawing's contours and labels the parts it ends up with.
 * BuildMultiTextureParts clears the container, sets its frame and adds the points; if a form text
 * is there, the container then reads it and FillMultiPartsList writes the names and captions. The
 * text is read last, when the points and their count are in place.
 */
#include "construct/drawing/multiparts.h"

#include "construct/drawing/pointlabels.h"
#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "texts/texttable.h"

#include <cmath>

namespace vls::drawing {

namespace {

constexpr TextId TextNumberSign = txt::NumberSignText;  // "№"
constexpr TextId TextPart = txt::Part;                  // "Часть"

// A shrink fraction as percent, two decimals, general format.
QString PercentText(double fraction) { return vls::FloatToSqlText(vls::RoundHalfEven(fraction * 100.0, 2)); }

}  // namespace

bool BuildMultiTextureParts(CMultiFactory& parts, const DoubleRows& contourX, const DoubleRows& contourY,
                            bool numberLabels, const vls::TextTable& texts, const FilmLookup& films) {
  if (contourX.empty() || contourX[0].size() < 2 || contourY.size() < contourX.size()) return false;
  parts.Clear();
  const auto& x = contourX[0];
  const auto& y = contourY[0];
  // The x difference goes first into atan2, so the angle is measured from the +y axis: a side from
  // (0, 0) to (0, 10) gives 0 and one to (10, 0) gives pi/2. Two equal points have no direction
  // and give 0.
  parts.Angle = x[1] == x[0] && y[1] == y[0] ? 0.0 : std::atan2(x[1] - x[0], y[1] - y[0]);
  parts.OriginX = x[0];
  parts.OriginY = y[0];
  // Counts on through all contours, so labels do not start again: after an outline of four points
  // the next contour begins with number 4.
  int running = 0;
  for (size_t j = 0; j < contourX.size(); ++j) {
    if (j == 0)
      parts.AddBaseContour();
    else
      parts.AddContour();
    CShape* contour = parts.Contours.last();
    const size_t n = std::min(contourX[j].size(), contourY[j].size());
    for (size_t k = 0; k < n; ++k) {
      contour->AddPoint(PointLabel(running, numberLabels), contourX[j][k], contourY[j][k]);
      // The free point takes the container's own running name.
      parts.AddPoint(false, contourX[j][k], contourY[j][k]);
      ++running;
    }
  }
  parts.PointCount = running;
  if (!parts.Text.isEmpty()) {
    parts.ReadFormText();
    FillMultiPartsList(parts, texts, films);
  }
  return true;
}

void FillMultiPartsList(CMultiFactory& parts, const vls::TextTable& texts, const FilmLookup& films) {
  const QString sign = texts.text(TextNumberSign);
  for (qsizetype p = 0; p < parts.Parts.size(); ++p) {
    CShape* part = parts.Parts[p];
    const QString number = QString::number(p + 1);
    part->Text2 = sign + number;
    QString caption = texts.text(TextPart) + sign + number + QStringLiteral(": ");
    // Either look-up may be unset, and calling an empty std::function throws, so it is tested
    // first. The colour is asked for only once the film is known.
    const std::optional<PartFilm> film = films.texture ? films.texture(part->TextureId) : std::nullopt;
    if (film) {
      caption += film->displayName;
      if (const std::optional<QString> colour = films.colourName ? films.colourName(part->ColorId) : std::nullopt)
        caption += QStringLiteral(" - ") + *colour;
      caption += QStringLiteral("  -  ") + PercentText(part->ShrinkAcross) + QStringLiteral("% (") +
                 PercentText(part->ShrinkAlong) + QStringLiteral("%)");
    }
    part->Caption = caption;
  }
}

QColor FillOfCode(std::optional<int> code) {
  if (code && *code >= 1) return vls::ColorFromTColor(static_cast<quint32>(*code));
  return QColor(vls::vcl::White);
}

void DrawPartName(vls::Canvas& canvas, CShape& part, int x0, int y0, double scale) {
  auto* ring = dynamic_cast<CPartContour*>(&part);
  if (!ring || ring->Points.size() < 3) return;
  double x = 0, y = 0;
  ring->CaptionPoint(x, y);
  const QPoint s = vls::geo::ToScreen(x0, y0, scale, x, y);
  // The clear brush keeps the text from painting a background over the part. The caller's style is
  // put back afterwards.
  const vls::BrushStyle before = canvas.Brush.Style;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(s.x(), s.y(), part.Text2);
  canvas.Brush.Style = before;
}

}  // namespace vls::drawing
