/*
 * Paints the page of a ceiling divided into parts and fills its grid. Paint builds the parts from
 * the order's part text and the drawing's contours, draws them, and lets FillRows add a row per
 * part and a total from the stored part orders. The built parts stay in the caller's DrawingState,
 * and the later steps read them there. Painting stores nothing; StorePartSums builds parts of its
 * own and writes the ceiling's sums.
 */
#include "editor/views/multitexture.h"

#include "construct/drawing/drawingviews.h"
#include "construct/vlsconstructunit.h"
#include "files/ordernumbertext.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/shape.h"
#include "orders/ordernumbering.h"
#include "platform/canvas.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "stock/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <cmath>

namespace vls::editor {

namespace {

// Column titles of the parts grid.
constexpr int TitleTexts[7] = {201, 184, 189, 205, 468, 206, 208};
constexpr TextId TextTotal = txt::TotalReports;             // "Итого"
constexpr TextId TextPartsUndefined = txt::PartsUndefined;  // "Не все части определены"
constexpr int NoFilmRollWidth = 10000;                      // cm: one sheet covers a part of unknown film

}  // namespace

namespace {

// With dx as the first argument of atan2 the angle is measured from the y axis: a side along +y
// gives 0, one along +x gives π/2. Fewer than two points, or a side without length, give 0.
double BearingOfFirstSide(const QList<pointdata>& points) {
  if (points.size() < 2) return 0.0;
  const double dx = points[1].x - points[0].x, dy = points[1].y - points[0].y;
  return dx == 0 && dy == 0 ? 0.0 : std::atan2(dx, dy);
}

}  // namespace

// Finds each part's order by its attribute pair and adds the figures stored there. A part without
// an order adds nothing and sets `missing`, so the sums are then partial.
PartSums SumsOfParts(const CMultiFactory& parts, const std::vector<PartOrderRow>& children) {
  PartSums sums;
  for (const CShape* part : parts.Parts) {
    const PartOrderRow* child = FindPartOrder(children, {part->PartAttr1, part->PartAttr2}, true);
    if (!child) {
      sums.missing = true;
      continue;
    }
    sums.sopl += child->sopl;
    sums.susad += child->susad;
    sums.splen += child->splen;
    sums.splenm += child->splenm;
    sums.dang += child->dang;
  }
  // Taken from the geometry of the parts, not from their orders, so a missing part order does not
  // lower it. A SidesLength of 1234 gives 12.34.
  sums.lspayk = vls::RoundHalfEven(parts.SidesLength * 0.01, 2);
  return sums;
}

void StorePartSums(vls::Database& db, qint64 orderId, const vls::drawing::DrawingState& drawing, const QString& fpoint,
                   const vls::TextTable& texts, const vls::drawing::FilmLookup& films) {
  CMultiFactory parts;
  parts.Text = fpoint;
  // A failed build or one without parts leaves the stored sums as they are instead of overwriting
  // them with zeros.
  if (!vls::drawing::BuildMultiTextureParts(parts, drawing.ContourX, drawing.ContourY, false, texts, films) ||
      parts.Parts.isEmpty())
    return;
  // Build, shared sides, sums: the same sequence as on the painted page, so that stored and shown
  // sums come about the same way.
  parts.FindSharedSides();
  QList<PartOrderKey> keys;
  for (const CShape* part : parts.Parts) keys.append({part->PartAttr1, part->PartAttr2});
  const PartSums sums = SumsOfParts(parts, ReadPartOrders(db, keys));
  // Only what changed: a build of what is stored writes nothing.
  vls::orders::OrderStore(db).SetPanelSumsIfChanged(orderId, sums.sopl, sums.lspayk);
}

MultiTextureView::MultiTextureView(vls::Database& db, const vls::TextTable& texts, vls::drawing::FilmLookup films)
    : m_db(db), m_texts(texts), m_films(std::move(films)), m_engine(std::make_unique<CVLSConstruct>()) {}

MultiTextureView::~MultiTextureView() = default;

QStringList MultiTextureView::Titles() const {
  QStringList titles;
  for (int t : TitleTexts) titles << m_texts.text(vls::TextId::FromNumber(t));
  return titles;
}

// Ends in one of three states: without a loaded drawing, a cleared canvas and an unpainted page;
// without glued parts or part text, the titles over one blank row; otherwise the full picture and
// grid.
MultiPage MultiTextureView::Paint(vls::Canvas& canvas, int width, int height, bool drawingLoaded,
                                  vls::drawing::DrawingState& drawing, const MultiOrder& order) {
  MultiPage page;
  // The drawing's origin lies 50 pixels in from the left and bottom edges. Canvas y grows
  // downwards, so heights are subtracted from y0.
  const int x0 = 50, y0 = height - 50;
  canvas.ImageMode = vls::CopyMode::SrcAnd;
  canvas.Brush = {vls::drawing::ButtonFaceColour(), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  if (!drawingLoaded) return page;
  page.painted = true;
  page.rows = {Titles(), QStringList(7, QString())};
  // One flag per grid row, the title row included; wherever rows are added, `pending` has to grow
  // with them.
  page.pending = {false, false};
  if (!order.spayk || order.fpoint.isEmpty()) return page;

  // The scale of the outline on this picture.
  const vls::drawing::Box box = vls::drawing::BoxOfRows(drawing.ContourX, drawing.ContourY);
  const double w = box.empty() ? 0 : box.maxX - box.minX, h = box.empty() ? 0 : box.maxY - box.minY;
  const double extent = std::max(w, h);
  // The 100 pixels are the two margins of 50. The shorter picture side is set against the longer
  // outline side, so the outline fits both ways: 400 by 300 in a picture of 600 by 500 gives (500
  // - 100) / 400 = 1. An outline without extent takes scale 1, which avoids a division by zero.
  page.scale = extent > 0 ? (std::min(width, height) - 100) / extent : 1.0;
  CMultiFactory& parts = drawing.MultiDrawing;
  parts.Scale = page.scale;
  parts.Text = order.fpoint;
  vls::drawing::BuildMultiTextureParts(parts, drawing.ContourX, drawing.ContourY, NumberLabels, m_texts, m_films);
  parts.FindSharedSides();

  canvas.FillRect(0, 0, width, height);
  parts.FitToView(width, height);
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen = {QColor(vls::vcl::Blue), 2, vls::PenStyle::Solid};
  for (qsizetype c = 0; c < parts.Contours.size(); ++c) {
    // The first contour is filled white and the later ones in the background colour, so they look
    // like openings in it. They must be drawn after it, or its fill would cover them.
    canvas.Brush.Color = c == 0 ? QColor(vls::vcl::White) : vls::drawing::ButtonFaceColour();
    parts.Contours[c]->Draw(canvas, x0, y0, parts.Scale);
  }
  for (CShape* shape : parts.Shapes)
    if (shape->Kind < 5) shape->Draw(canvas, x0, y0, parts.Scale);
  if (GridOn) PaintNet(canvas, parts, x0, y0, page);
  if (ArtPrint) {
    vls::drawing::PaintView view;
    view.originX = x0;
    view.originY = y0;
    view.scale = parts.Scale;
    view.extentWidth = parts.BoxWidth;
    view.extentHeight = parts.BoxHeight;
    ArtPrint(canvas, view, order);
    // Set again because the callback had the canvas and the drawing below relies on this mode.
    canvas.ImageMode = vls::CopyMode::SrcAnd;
  }

  canvas.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Dot};
  canvas.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
  for (CShape* part : parts.Parts) {
    part->DrawOutline(canvas, x0, y0, parts.Scale);
    vls::drawing::DrawPartName(canvas, *part, x0, y0, parts.Scale);
  }
  // The pen for the seams, which FillRows draws while it fills the grid.
  canvas.Pen = {QColor(vls::vcl::Red), 1, vls::PenStyle::Dot};
  if (!parts.Parts.isEmpty()) FillRows(canvas, x0, y0, drawing, order, page);
  return page;
}

void MultiTextureView::PaintNet(vls::Canvas& canvas, const CMultiFactory& parts, int x0, int y0, MultiPage& page) {
  using vls::geo::TruncToInt;
  const double s = parts.Scale;
  canvas.Pen = {QColor(vls::vcl::Gray), 1, vls::PenStyle::Dot};
  canvas.Font.Size = 7;
  canvas.Font.Color = QColor(vls::vcl::Black);
  double step = 50.0;
  // A positive number typed as the step wins; otherwise the step follows from the size of the
  // drawing.
  const int typed = vls::LeadingInt(StepText);
  if (typed > 0) {
    step = typed;
  } else {
    const double l = parts.BoxHeight > parts.BoxWidth ? parts.BoxHeight : parts.BoxWidth;
    if (l > 0) {
      // For a longer side of 430, m is 100 and the ceiling of 4.3 is 5, so the step is 0.05 * 100
      // * 5 = 25. The logarithm needs a length above zero; without one the step stays 50.
      const double m = std::pow(10.0, std::floor(std::log10(l)));
      step = 0.05 * m * std::ceil(l / m);
    }
  }
  GridFigures& g = page.grid;
  g.step = step;
  // Rounded up so that the net covers the whole box: 430 at step 25 gives 18 cells and, as the
  // loops include both ends, 19 lines.
  g.countY = static_cast<int>(std::ceil(std::max(0.0, parts.BoxHeight) / step));
  g.countX = static_cast<int>(std::ceil(std::max(0.0, parts.BoxWidth) / step));
  const vls::BrushStyle brush = canvas.Brush.Style;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  for (int i = 0; i <= g.countX; ++i) {
    // Each position is computed from the index and truncated once, so rounding does not add up
    // from line to line.
    const int x = x0 + TruncToInt(i * step * s);
    canvas.MoveTo(x, y0 - TruncToInt(g.countY * step * s));
    canvas.LineTo(x, y0);
    canvas.TextOut(x, y0 + 15, vls::FloatToSqlTextF(i * step, 2));
  }
  for (int j = 0; j <= g.countY; ++j) {
    const int y = y0 - TruncToInt(j * step * s);
    const int right = x0 + TruncToInt(g.countX * step * s);
    canvas.MoveTo(x0, y);
    canvas.LineTo(right, y);
    canvas.TextOut(right, y, vls::FloatToSqlTextF(j * step, 2));
  }
  canvas.Brush.Style = brush;
  canvas.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Solid};
}

void MultiTextureView::FillRows(vls::Canvas& canvas, int x0, int y0, vls::drawing::DrawingState& drawing,
                                const MultiOrder& order, MultiPage& page) {
  CMultiFactory& parts = drawing.MultiDrawing;
  const auto n = parts.Parts.size();
  QList<PartOrderKey> keys;
  for (CShape* part : parts.Parts) keys.append({part->PartAttr1, part->PartAttr2});
  // One read fetches the orders of all parts; the loop and the totals below then search this list.
  const std::vector<PartOrderRow> children = ReadPartOrders(m_db, keys);

  page.rows = {Titles()};
  page.pending = {false};
  auto fixed = [this](double v) { return vls::FloatToSqlTextF(v, LengthDecimals); };
  for (qsizetype p = 0; p < n; ++p) {
    CShape* part = parts.Parts[p];
    QStringList cells(7);
    cells[0] = part->Text2;
    QString film;
    double rollWidth = NoFilmRollWidth;
    if (const auto f = m_films.texture ? m_films.texture(part->TextureId) : std::nullopt) {
      film = f->displayName;
      rollWidth = f->rollWidth;
      if (const auto colour = m_films.colourName ? m_films.colourName(part->ColorId) : std::nullopt)
        film += QStringLiteral(" / ") + *colour;
    }
    const PartOrderKey key = keys[p];
    // Keys have no entry for the title row: part p has key p but stands in grid row p + 1.
    page.keys.push_back(key);
    const PartOrderRow* any = FindPartOrder(children, key, false);
    // The flag rests on the search with `false`, the cells below on the one with `true`. A part
    // that neither finds is not pending and keeps its order cells blank.
    page.pending.push_back(any && !(any->steps & OrderSteps::CutAccepted));
    if (const PartOrderRow* child = FindPartOrder(children, key, true)) {
      // The part order's number: its own number text (the ceiling's) and its place.
      cells[1] = vls::orders::OrderNumberText(QString(), child->numzaks.isEmpty() ? child->numzak : child->numzaks,
                                              child->dvers);
      cells[2] = film;
      if (child->steps & OrderSteps::CutAccepted) {
        cells[3] = QString::number(child->dang);
        cells[4] = fixed(child->pform);
        cells[5] = fixed(child->sopl);
        // The turn below needs a first side, hence two points.
        if (part->Points.size() >= 2) {
          // The part order's own seams, turned into this drawing's frame.
          const double angle = BearingOfFirstSide(part->Points);
          CVLSConstruct& engine = *m_engine;
          // The engine is a member used again for each part, so roll width, shrink and seam shift
          // are set before every build; otherwise a part would be built with the figures of the
          // one before.
          engine.RollWidth = rollWidth;
          engine.ShrinkX = child->kusad;
          engine.ShrinkY = child->kusady;
          engine.SeamShift = child->shovshift;
          if (engine.BuildDrawing(child->bform, QString(), child->dkoord, child->steps, NoSelfCrossing))
            for (const auto& seam : engine.SeamShapes) {
              // Turned about the part's first point by the bearing of its first side: a side from
              // (0, 0) to (100, 0) gives π/2, one to (0, 100) gives 0 and leaves the seams
              // unturned.
              seam->Rotate(part->Points[0].x, part->Points[0].y, angle);
              seam->DrawOutline(canvas, x0, y0, page.scale);
            }
        }
      }
    }
    // Comes from the geometry, so it is filled for a part without an order too.
    cells[6] = part->SharedSides;
    page.rows.append(cells);
  }

  // The totals run over every part order found, cut or not: the orders'
  // stored figures, which the rows show only once a cut is accepted.
  const PartSums sums = SumsOfParts(parts, children);
  // Shown, never stored: the build stores the ceiling's sums with the edit
  // that changed its parts (StorePartSums), and a paint writes nothing.
  page.sopl = sums.sopl;
  page.lspayk = sums.lspayk;

  QStringList total(7);
  total[0] = m_texts.text(TextTotal);
  if (sums.missing) total[1] = m_texts.text(TextPartsUndefined);
  // The total row does not add up the cells above it in each column: cells 4 and 5 hold susad and
  // splen with splenm, where the part rows show pform and sopl.
  total[3] = QString::number(sums.dang);
  total[4] = fixed(sums.susad);
  total[5] = fixed(sums.splen) + u'(' + fixed(sums.splenm) + u')';
  page.rows.append(total);
  page.pending.push_back(false);
}

}  // namespace vls::editor
