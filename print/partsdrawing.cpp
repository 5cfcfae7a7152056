/*
 * Works in two passes joined by SheetData::parts. LoadPartsSheet builds the parts, reads their
 * orders from the database and leaves captions, colours, seam lines and the grid as plain values;
 * DrawPartsDrawing, which gets no database, builds the parts again and paints from those values.
 * The passes are tied by index: entry p of captions and seams belongs to part p of the build, so
 * the parts text and contours must not change in between.
 */
#include "print/partsdrawing.h"

#include "construct/drawing/multiparts.h"
#include "construct/vlsconstructunit.h"
#include "construct/drawing/partorders.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "images/artprint.h"
#include "platform/canvas.h"
#include "platform/schema/ordersteps.h"
#include "print/dealerblock.h"
#include "print/printstore.h"
#include "print/sheetlines.h"
#include "construct/textids.h"
#include "orders/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <cmath>

namespace vls::print {

namespace {

constexpr TextId PartsTextTitle = txt::Parts;                // "Части"
constexpr TextId PartsTextNumberSign = txt::NumberSignText;  // "№"
constexpr TextId PartsTextPart = txt::Part;                  // "Часть"
constexpr TextId PartsTextOrderNumber = txt::OrdersNumber;   // "Номер потолка"
constexpr TextId PartsTextFilm = txt::TextureColor;          // "Фактура/Цвет"
constexpr vls::TextId PartsTextViewMirrored{929};
constexpr vls::TextId PartsTextViewFace{930};
constexpr double PartsLeftEdge = 2.0;  // cm
constexpr double PartsTableRow = 0.6;  // cm

// Where a part's first side starts and how far it is turned, in radians. valid stays false for a
// part of fewer than two points, which has no side to lay seams on.
struct PartPlacement {
  double x0 = 0, y0 = 0, angle = 0;
  bool valid = false;
};

PartPlacement PartFirstSide(const QList<pointdata>& points) {
  PartPlacement p;
  if (points.size() < 2) return p;
  p = {points[0].x, points[0].y, ReferenceAngle(points[0].x, points[0].y, points[1].x, points[1].y), true};
  return p;
}

}  // namespace

// Passing dx before dy to atan2 measures from +y instead of +x: a side from (0, 0) to (0, 100)
// gives 0, one to (100, 0) gives pi/2.
double ReferenceAngle(double x0, double y0, double x1, double y1) {
  if (x0 == x1 && y0 == y1) return 0.0;
  return std::atan2(x1 - x0, y1 - y0);
}

PartsBox BoxOfContours(const Rows& x, const Rows& y) {
  double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0;
  bool any = false;
  // Lists of uneven length are read only as far as both have a value, so an x without its y is
  // ignored.
  for (std::size_t k = 0; k < x.size() && k < y.size(); ++k)
    for (std::size_t i = 0; i < x[k].size() && i < y[k].size(); ++i) {
      any = true;
      minX = std::min(minX, x[k][i]);
      maxX = std::max(maxX, x[k][i]);
      minY = std::min(minY, y[k][i]);
      maxY = std::max(maxY, y[k][i]);
    }
  // No point at all is an empty box, not one of -2000000 cm.
  if (!any) return {};
  return {maxX - minX, maxY - minY};
}

// Both branches use the horizontal resolution, so one scale serves both axes. A box of 400 x 300
// with 16 cm available at 40 pixels per cm gives 16 * 40 / 400 = 1.6 pixels per drawing cm.
double PartsScale(const PartsBox& box, double available, double pixelsPerCmX, double previous) {
  if (box.width > box.height) {
    if (box.width > 0) return available * pixelsPerCmX / box.width;
  } else if (box.height > 0) {
    return available * pixelsPerCmX / box.height;
  }
  return previous;
}

void LoadPartsSheet(SheetData& d, vls::Database& db, const vls::TextTable& texts, const vls::drawing::FilmLookup& films,
                    const QList<QStringList>& grid, bool crossCheck) {
  PartsSheet& out = d.parts;
  // Cleared before any return, so a sheet that loads no parts keeps nothing of an earlier load;
  // the grid is set even then.
  out.captions.clear();
  out.seams.clear();
  out.colourCodes.clear();
  out.grid = grid;
  if (!d.spayk || out.fpoint.isEmpty()) return;
  CMultiFactory parts;
  parts.Text = out.fpoint;
  if (!vls::drawing::BuildMultiTextureParts(parts, d.contourX, d.contourY, false, texts, films)) return;

  // The first row of a colour wins, as a locate on the colours table finds it.
  for (const auto& [id, code] : ColourCodesByKey(db))
    if (!out.colourCodes.contains(id)) out.colourCodes.insert(id, code);

  QList<vls::drawing::PartOrderKey> keys;
  for (const CShape* part : parts.Parts) keys.append({part->PartAttr1, part->PartAttr2});
  const std::vector<vls::drawing::PartOrderRow> rows = vls::drawing::ReadPartOrders(db, keys);
  CVLSConstruct engine;
  for (qsizetype p = 0; p < parts.Parts.size(); ++p) {
    const CShape* part = parts.Parts[p];
    // Each turn adds one caption and one PartSeams, even for a part without an order; leaving one
    // out would shift the seams of the later parts onto their neighbours.
    out.captions << part->Caption;
    PartSeams seams;
    const vls::drawing::PartOrderRow* row = vls::drawing::FindPartOrder(rows, keys[p], true);
    seams.orderFound = row != nullptr;
    // Seams are built only for an order with its CutAccepted step set, and only for a part that
    // has a first side to turn them onto.
    if (row && (row->steps & OrderSteps::CutAccepted) && part->Points.size() >= 2) {
      const auto film = films.texture ? films.texture(part->TextureId) : std::nullopt;
      // One engine serves all the parts, so these values are set anew before each build; a part
      // whose film is not found gets the wide roll, not the previous part's width.
      engine.RollWidth = film ? film->rollWidth : UnknownFilmRollWidth;
      engine.ShrinkX = row->kusad;
      engine.ShrinkY = row->kusady;
      engine.SeamShift = row->shovshift;
      // Only a drawing that builds gives seam lines.
      if (engine.BuildDrawing(row->bform, QString(), row->dkoord, row->steps, crossCheck))
        for (const auto& seam : engine.SeamShapes)
          if (seam && seam->Points.size() >= 2)
            seams.lines.push_back({seam->Points[0].x, seam->Points[0].y, seam->Points[1].x, seam->Points[1].y});
    }
    out.seams.push_back(std::move(seams));
  }
}

void DrawPartsDrawing(Canvas& c, const SheetGeometry& g, const SheetData& d, const vls::TextTable& texts, double top,
                      DrawingFit& fit) {
  const PartsSheet& sheet = d.parts;
  if (sheet.fpoint.isEmpty()) return;
  const SheetOptions& o = d.options;

  // Box and scale of the whole drawing, unshrunk.
  const PartsBox box = BoxOfContours(d.contourX, d.contourY);
  const double available = fit.available > 0 ? fit.available : 1.0;
  // fit.scale still holds the earlier scale here, the fallback for an empty box, and is
  // overwritten only afterwards.
  const double s = PartsScale(box, available, g.PixelsPerCmX, fit.scale);
  const double W = box.width, H = box.height;
  fit.kx = fit.ky = 1.0;
  fit.width = W;
  fit.height = H;
  fit.scale = s;
  fit.x0 = double(int((PartsLeftEdge + 1.0) * g.Scale * g.PixelsPerCmX - g.OriginX));
  // H * s is the drawn height in pixels, and PixelsPerCmY turns it into cm on the sheet: 300 cm at
  // 1.6 is 480 pixels, or 12 cm at 40 pixels per cm. The origin thus lies at the drawing's lower
  // edge.
  fit.y0 = double(int((top + H * s / g.PixelsPerCmY) * g.Scale * g.PixelsPerCmY - g.OriginY));
  const int X0 = int(fit.x0), Y0 = int(fit.y0);

  // The painter's own container: mirroring it changes nothing shared.
  CMultiFactory parts;
  parts.Text = sheet.fpoint;
  // No films are passed here, so the captions the loader made with its film lookup replace those
  // of this build.
  vls::drawing::BuildMultiTextureParts(parts, d.contourX, d.contourY, false, texts, {});
  for (qsizetype p = 0; p < parts.Parts.size() && p < sheet.captions.size(); ++p)
    parts.Parts[p]->Caption = sheet.captions[p];
  // Where every part's seams and the measuring lines land, taken before the
  // mirror from the drawing as it is.
  std::vector<PartPlacement> partPlaces;
  for (const CShape* part : parts.Parts) partPlaces.push_back(PartFirstSide(part->Points));
  PartPlacement reference;
  if (!d.contourX.empty() && !d.contourY.empty() && d.contourX[0].size() >= 2 && d.contourY[0].size() >= 2)
    reference = {d.contourX[0][0], d.contourY[0][0],
                 ReferenceAngle(d.contourX[0][0], d.contourY[0][0], d.contourX[0][1], d.contourY[0][1]), true};
  if (o.mirrored) {
    for (ShapeList* list : {&parts.Parts, &parts.Contours, &parts.Shapes})
      for (CShape* shape : *list) shape->Mirror(W);
  }

  c.TextOut(g.MapX(PartsLeftEdge + 5.0), g.MapY(top - 2.0),
            texts.text(o.mirrored ? PartsTextViewMirrored : PartsTextViewFace));

  const int thin = ParameterPen(g, d.par.line[1], 1);
  const int thick = ParameterPen(g, d.par.line[0], 2);
  // Parts.
  c.Pen = {QColor(vcl::Black), thin, PenStyle::Solid};
  for (CShape* shape : parts.Parts) {
    auto* part = static_cast<CPartContour*>(shape);
    if (o.colorView) {
      // White is set first for each part, so a colour that is missing or has a code of 0 or less
      // does not inherit the previous part's fill.
      c.Brush.Color = QColor(vcl::White);
      const auto code = sheet.colourCodes.constFind(part->ColorId);
      if (code != sheet.colourCodes.cend() && *code > 0) c.Brush.Color = ColorFromTColor(quint32(*code));
      part->Draw(c, X0, Y0, s);  // the caption with it
    } else {
      part->DrawOutline(c, X0, Y0, s);
      part->DrawCaption(c, X0, Y0, s);
    }
  }
  c.Brush.Color = QColor(vcl::White);

  // Contours with their point names, then the markers of the extra points
  // the parts meet at. An arc or a curve is drawn by the parts' outlines:
  // the customer's drawing letters none of its many points.
  c.Pen = {QColor(vcl::Black), thick, PenStyle::Solid};
  for (CShape* contour : parts.Contours) {
    contour->DrawOutline(c, X0, Y0, s);
    contour->DrawPointNames(c, X0, Y0, s);
  }
  c.Pen.Color = QColor(vcl::Black);
  for (CShape* shape : parts.Shapes)
    if (shape->Kind < 3) shape->DrawMarkers(c, X0, Y0, s);

  // Every part's seams, turned from its order's frame onto its first side.
  c.Brush.Style = BrushStyle::Clear;
  c.Pen = {QColor(vcl::Black), thin, PenStyle::Solid};
  for (std::size_t p = 0; p < partPlaces.size() && p < sheet.seams.size(); ++p) {
    const PartPlacement& at = partPlaces[p];
    if (!at.valid) continue;
    for (const auto& l : sheet.seams[p].lines) {
      CLineShape line(l[0], l[1], l[2], l[3]);
      // The placement was taken before the mirror, so the line must be turned first and mirrored
      // second; swapped, it would miss its part.
      line.Rotate(at.x0, at.y0, at.angle);
      if (o.mirrored) line.Mirror(W);
      line.DrawDashed(c, X0, Y0, s, g.PixelsPerCmY);
    }
  }

  // The art prints, laid into the drawing's own outline (the parts are not
  // shrunk), gathered on a bitmap and cut to it.
  if (o.flFotoprint) {
    c.Pen.Style = PenStyle::Solid;
    vls::drawing::PaintView view;
    view.viaBitmap = true;
    view.scale = s;
    view.extentWidth = W;
    view.extentHeight = H;
    view.originX = X0;
    // Y0 is the lower edge, so the picture view starts the drawn height above it.
    view.originY = Y0 - int(s * H);
    vls::images::ArtPrintSettings options;
    options.mirrored = o.mirrored;
    vls::images::PaintPictures(c, view, d.drawingText, d.contourX, d.contourY, options);
  }

  // Measuring and picture-offset lines with their lengths.
  c.Pen.Style = PenStyle::Solid;
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Size = int(d.par.fstyle[1] * g.Scale);
  c.Pen = {QColor(128, 128, 128), thin, PenStyle::Solid};
  for (const auto& l : d.lineFigures) {
    CLineShape line(l[0], l[1], l[2], l[3]);
    // The turned ends go into the Copy fields, so the mirror is applied there: with W = 400 an end
    // at 30 moves to 370.
    line.RotateCopy(reference.x0, reference.y0, reference.angle);
    if (o.mirrored) {
      line.CopyX1 = W - line.CopyX1;
      line.CopyX2 = W - line.CopyX2;
    }
    line.DrawWithLength(c, X0, Y0, s);
  }

  // The table of the parts below the drawing box.
  c.Pen = {QColor(vcl::Black), c.Pen.Width, PenStyle::Solid};
  c.Brush.Style = BrushStyle::Solid;
  c.Font.Size = int(d.par.fstyle[0] * g.Scale);
  // Table rows are counted from top as if the drawing had no height; this shifts them all past it.
  const double below = H * s / g.PixelsPerCmY;
  double y = top + 1.0;
  auto at = [&](double x, const QString& text) { c.TextOut(g.MapX(x), g.MapY(y + below), text); };
  at(PartsLeftEdge + 7.0, texts.text(PartsTextTitle));
  y += PartsTableRow;
  at(PartsLeftEdge + 1.0, texts.text(PartsTextNumberSign) + u' ' + texts.text(PartsTextPart));
  at(PartsLeftEdge + 3.0, texts.text(PartsTextOrderNumber));
  at(PartsLeftEdge + 8.0, texts.text(PartsTextFilm));
  y += PartsTableRow;
  // The grid's first and last rows are left out: of five rows, 1 to 3 are written, and two or
  // fewer give none. value() yields an empty text for a missing cell.
  for (qsizetype r = 1; r + 1 < sheet.grid.size(); ++r) {
    const QStringList& cells = sheet.grid[r];
    at(PartsLeftEdge + 1.0, cells.value(0));
    at(PartsLeftEdge + 3.0, cells.value(1));
    at(PartsLeftEdge + 8.0, cells.value(2));
    y += PartsTableRow;
  }
}

}  // namespace vls::print
