/*
 * Turns pointer events over the ceiling picture into edits of the drawing, and paints the result.
 * Down, Move and Up convert pixels with ToDrawing, act by the editor's page and mode, and answer
 * how much must be repainted. The state of a gesture lives in the MultiEditor (ClickIndex,
 * ClickCount, NewArc, NewSpline), so the three must be called in the order of the real events.
 * Painting has two layers: PaintDesign into an image draws the whole scene and keeps it as
 * Backdrop, and PaintOverlay lays the changing things over that copy.
 */
#include "editor/multi/multidesign.h"

#include "construct/drawing/multiparts.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::multi {

namespace {

constexpr int ReachPixels = 4;      // hit tests: a square of 4 pixels each way
constexpr double SnapPixels2 = 10;  // snap: below √10 pixels
constexpr int RulerKind = 5;
const QColor SelectedHatch(100, 100, 250);
const QColor PartHatch(220, 220, 240);
const QColor GridGrey(128, 128, 128);

int Trunc(double v) { return vls::geo::TruncToInt(v); }

pointdata NamedPoint(const QString& name, double x, double y) {
  pointdata p;
  p.name = name;
  p.x = x;
  p.y = y;
  return p;
}

// Adds the first shape (rulers aside) whose half is hit at (x, y) to the
// picked shapes, once, with the half that was hit.
void PickShapeAt(MultiEditor& ed, double x, double y, double reach) {
  const QList<CShape*>& shapes = ed.Drawing().Shapes;
  for (int i = 0; i < shapes.size(); ++i) {
    if (!shapes[i] || shapes[i]->Kind == RulerKind) continue;
    const int half = shapes[i]->HitPointHalf(x, y, reach);
    if (half == -1) continue;
    // The two lists grow together, so entry k of one belongs to entry k of the other. A shape
    // already picked keeps the half it was first picked by, and the return below keeps shapes
    // further down the list from being picked by the same hit.
    if (!ed.PickedShapes.contains(i)) {
      ed.PickedShapes.append(i);
      ed.PickedDirs.append(half);
    }
    return;
  }
}

}  // namespace

// Takes the text as a percentage, so 150% gives 1.5. Where no positive number comes out the factor
// is 1, which leaves PictureSize with a usable multiplier.
double ZoomFactor(const QString& text) {
  const double factor = vls::LeadingNumber(text) * 0.01;
  return factor > 0 ? factor : 1.0;
}

QString WheelZoomText(const QString& text, bool up) {
  int p = vls::LeadingInt(text);
  if (p <= 0) p = 100;
  p = up ? std::min(p + 5, 1000) : std::max(p - 5, 25);
  return QString::number(p) + u'%';
}

// The 40 pixels come off the box before the zoom is applied: a box of 840 by 640 at 50% gives a
// picture of 400 by 300.
QSize PictureSize(QSize box, const QString& zoom) {
  const double f = ZoomFactor(zoom);
  return QSize(Trunc((box.width() - 40) * f), Trunc((box.height() - 40) * f));
}

// A positive whole number typed by the user wins. Otherwise the longer side is rounded up to one
// leading digit and a twentieth of it is the step: for 430 by 300 the power is 100, 4.3 rounds up
// to 5, and 500 * 0.05 gives 25.
double GridStepOf(const QString& typed, double width, double height) {
  const int whole = vls::LeadingInt(typed);
  if (whole > 0) return whole;
  const double d = height > width ? height : width;
  // Without a size there is no logarithm to take, so a fixed step stands in.
  if (!(d > 0)) return 50;
  const double p = std::pow(10.0, std::floor(std::log10(d)));
  return std::ceil(d / p) * p * 0.05;
}

// Rounding up makes the net cover the whole drawing: 430 by 300 with a step of 25 needs 18 columns
// (17.2 rounded up) and 12 rows. GridStepOf returns a positive step on each path, so the divisions
// hold.
GridLayout GridOf(const QString& typed, double width, double height) {
  GridLayout g;
  g.step = GridStepOf(typed, width, height);
  g.rows = Trunc(std::ceil(height / g.step));
  g.cols = Trunc(std::ceil(width / g.step));
  return g;
}

bool GridStepRedraws(const QString& typed) { return vls::LeadingNumber(typed) > 1; }

MultiDesign::MultiDesign(MultiEditor& editor, const QString& arcWord, const QString& splineWord)
    : m_e(editor), m_arcWord(arcWord), m_splineWord(splineWord) {}

// Puts the drawing's origin 50 pixels in from the left and bottom edges of the picture. Call it
// when the picture size changes, before pointer positions are converted, since ToDrawing and the
// painting both read the origin. With `keepOriginX` the horizontal origin stays where the caller
// left it.
void MultiDesign::Resized(QSize picture, bool keepOriginX) {
  m_size = picture;
  if (!keepOriginX) OriginX = 50;
  OriginY = picture.height() - 50;
  m_e.Drawing().FitToView(picture.width(), picture.height());
}

double MultiDesign::Scale() const { return m_e.Drawing().Scale; }

QPoint MultiDesign::ToScreen(double x, double y) const { return vls::geo::ToScreen(OriginX, OriginY, Scale(), x, y); }

// The inverse of ToScreen, with y turned round because pixels count downwards: with the origin at
// (50, 450) and a scale of 2, pixel (150, 250) is the point (50, 100). Without a positive scale it
// sets the drawing's Scale to 1 and answers (-5, -5), so although const it can change the drawing.
void MultiDesign::ToDrawing(int px, int py, double& x, double& y) const {
  const double s = Scale();
  if (!(s > 0)) {
    m_e.Drawing().Scale = 1;
    x = y = -5;
    return;
  }
  x = (px - OriginX) / s;
  y = (OriginY - py) / s;
}

// Converts the pixel reach to drawing units, so a target is equally easy to hit at each zoom: at a
// scale of 2 the 4 pixels are 2 units.
double MultiDesign::Reach() const {
  const double s = Scale();
  return s > 0 ? ReachPixels / s : ReachPixels;
}

// Replaces (x, y) by a shape's vertex close to it, measured on the screen. At a scale of 2 a
// vertex 1.5 units away is 3 pixels off and 9 is below 10, so it snaps; at 2 units, 16 is not. The
// first vertex found wins, even if a later one is nearer, and with none in range the point stays
// unchanged.
void MultiDesign::Snap(int px, int py, double& x, double& y) const {
  const double s = Scale();
  if (!(s > 0)) return;
  for (const CShape* shape : std::as_const(m_e.Drawing().Shapes)) {
    if (!shape || shape->Kind == RulerKind) continue;
    for (const pointdata& p : shape->Points) {
      const double dx = (p.x - x) * s, dy = (p.y - y) * s;
      if (dx * dx + dy * dy < SnapPixels2) {
        x = p.x;
        y = p.y;
        return;
      }
    }
  }
  (void)px;
  (void)py;
}

// Counts presses on the same row, held at 2. The first press on a row selects it and the second
// grabs it: Move drags and Up finishes only at a count of 2, so a single click cannot shift a
// shape. While a new arc or spline is being placed, ClickIndex is the placing step instead of a
// row.
void MultiDesign::Grab(int row) {
  if (row == m_e.ClickIndex)
    m_e.ClickCount = std::min(m_e.ClickCount + 1, 2);
  else
    m_e.ClickCount = 1;
  m_e.ClickIndex = row;
}

void MultiDesign::ShowArcMeasures(const CArcShape& arc) {
  m_e.Fields.Chord = FormatFixed(2, arc.Chord);
  m_e.Fields.ArcLength = FormatFixed(2, arc.ArcLength);
  m_e.Fields.Height = FormatFixed(2, arc.Sagitta);
}

void MultiDesign::ToggleRuler() {
  m_e.RulerOn = !m_e.RulerOn;
  m_e.Reload();
}

PointerResult MultiDesign::Down(const PointerEvent& e) {
  MultiEditor& ed = m_e;
  CMultiFactory& f = ed.Drawing();
  MultiFields& fields = ed.Fields;
  double x = 0, y = 0;
  ToDrawing(e.x, e.y, x, y);
  Snap(e.x, e.y, x, y);
  const double reach = Reach();

  if (ed.RulerOn) {
    // RulerLine is the index of a ruler whose second end still follows the pointer, or -1. One
    // press opens a ruler and the next closes it, each end taking a vertex in reach or else the
    // bare point.
    CShape* open = ed.RulerLine >= 0 ? ed.ShapeAt(ed.RulerLine) : nullptr;
    bool hit = false;
    for (int i = 0; i < f.Shapes.size() && !hit; ++i) {
      CShape* shape = f.Shapes[i];
      if (!shape || shape->Kind == RulerKind) continue;
      const int k = shape->HitPointIndex(x, y, reach);
      if (k < 0) continue;
      // Ends the loop after this pass. AddLine below lengthens the very list being walked, and one
      // press may set only one end.
      hit = true;
      const pointdata at = shape->Points[k];
      if (!open) {
        f.AddLine();
        f.Shapes.last()->Points = {NamedPoint(at.name, at.x, at.y), NamedPoint(QStringLiteral(" "), x, y)};
        ed.RulerLine = int(f.Shapes.size()) - 1;
      } else {
        open->Points[1] = NamedPoint(at.name, at.x, at.y);
        ed.RulerLine = -1;
      }
    }
    if (!hit) {
      if (!open) {
        f.AddLine();
        // The second end starts one unit off so that the ruler is not a single point before Move
        // takes that end along.
        f.Shapes.last()->Points = {NamedPoint(QStringLiteral(" "), x, y),
                                   NamedPoint(QStringLiteral(" "), x + 1, y + 1)};
        ed.RulerLine = int(f.Shapes.size()) - 1;
      } else {
        open->Points[1] = NamedPoint(QStringLiteral(" "), x, y);
        ed.RulerLine = -1;
      }
    }
    return {Repaint::Overlay, {}, {}};
  }

  switch (ed.Page) {
    case MultiPage::Parts:
      return {};
    case MultiPage::Dots:
      // Nothing happens on the press when dots are being added: Up places the new dot, and until
      // then Move only reports the coordinates.
      if (!ed.DotMove) return {};
      for (int row = 0; row < ed.DotRows.shapes.size(); ++row) {
        CShape* dot = ed.ShapeAt(ed.DotRows.shapes[row]);
        if (!dot || !dot->HitBasePoint(x, y, reach)) continue;
        Grab(row);
        fields.DotRow = row;
        fields.X = FormatFixed(2, dot->Points[0].x);
        fields.Y = FormatFixed(2, dot->Points[0].y);
      }
      return {Repaint::Overlay, {}, {}};
    case MultiPage::Arcs: {
      CArcShape& arc = ed.NewArc;
      // A new arc takes three presses, counted by ClickIndex: step 0 sets one end (base point 0),
      // step 1 the other end (base point 2), and step 2 fixes the point between them (base point
      // 1), which Move has been bending meanwhile.
      if (!ed.ArcMove) {
        if (ed.ClickIndex == 0) {
          arc.BasePoints[0].x = x;
          arc.BasePoints[0].y = y;
          arc.PlacedCount = 1;
          fields.ArcX1 = FormatShort(x);
          fields.ArcY1 = FormatShort(y);
          arc.Active = true;
          ed.ClickIndex = 1;
          return {Repaint::Overlay, {}, {}};
        }
        if (ed.ClickIndex == 1) {
          // Equal ends would give an arc without a chord, so the press is ignored and step 1 goes
          // on waiting.
          if (x == arc.BasePoints[0].x && y == arc.BasePoints[0].y) return {};
          // A provisional middle point, 5 units off the second end each way, lets the arc be
          // rebuilt before the first Move.
          arc.BasePoints[1].x = x - 5;
          arc.BasePoints[1].y = y - 5;
          arc.BasePoints[2].x = x;
          arc.BasePoints[2].y = y;
          arc.PlacedCount = 2;
          arc.RebuildArcPoints();
          fields.ArcX2 = FormatShort(x);
          fields.ArcY2 = FormatShort(y);
          fields.ArcX3 = FormatShort(x);
          fields.ArcY3 = FormatShort(y);
          ed.ClickIndex = 2;
          return {Repaint::Overlay, {}, {}};
        }
        // The edits get unrounded values while AddArc runs, so that display rounding does not
        // enter the arc. A point count of 3 or less is replaced by 10, while 4 is kept.
        const int typed = FieldCount(fields.ArcN);
        fields.ArcX1 = FormatFull(arc.BasePoints[0].x);
        fields.ArcY1 = FormatFull(arc.BasePoints[0].y);
        fields.ArcX2 = FormatFull(x);
        fields.ArcY2 = FormatFull(y);
        fields.ArcX3 = FormatFull(arc.BasePoints[2].x);
        fields.ArcY3 = FormatFull(arc.BasePoints[2].y);
        fields.ArcN = QString::number(typed > 3 ? typed : 10);
        const Refusal refused = ed.AddArc();
        // The edits show the placed points rounded, as the clicks did.
        fields.ArcX1 = FormatShort(arc.BasePoints[0].x);
        fields.ArcY1 = FormatShort(arc.BasePoints[0].y);
        fields.ArcX2 = FormatShort(x);
        fields.ArcY2 = FormatShort(y);
        fields.ArcX3 = FormatShort(arc.BasePoints[2].x);
        fields.ArcY3 = FormatShort(arc.BasePoints[2].y);
        // The placing state is reset whether or not AddArc refused, so the next press begins a new
        // arc.
        arc.Active = false;
        arc.PlacedCount = 0;
        ed.ClickIndex = 0;
        return {Repaint::Full, refused, {}};
      }
      for (int row = 0; row < ed.ArcRows.shapes.size(); ++row) {
        auto* a = dynamic_cast<CArcShape*>(ed.ShapeAt(ed.ArcRows.shapes[row]));
        if (!a || !a->HitBasePoint(x, y, reach)) continue;
        Grab(row);
        fields.ArcRow = row;
        // The middle point jumps to the press at once, while an end waits for the drag in Move and
        // the snap in Up.
        if (a->SelectedBase == 1) {
          a->BasePoints[1].x = x;
          a->BasePoints[1].y = y;
          a->RebuildArcPoints();
        }
        QString* edits[3][2] = {
            {&fields.ArcX1, &fields.ArcY1}, {&fields.ArcX2, &fields.ArcY2}, {&fields.ArcX3, &fields.ArcY3}};
        for (int i = 0; i < 3; ++i) {
          *edits[i][0] = FormatFixed(2, a->BasePoints[i].x);
          *edits[i][1] = FormatFixed(2, a->BasePoints[i].y);
        }
        fields.ArcN = QString::number(a->PointCount);
      }
      return {Repaint::Overlay, {}, {}};
    }
    case MultiPage::Splines:
      if (!ed.SplineMove) {
        if (!e.left) return {};
        CSplineShape& s = ed.NewSpline;
        s.AddControlPoint(x, y);
        s.Rebuild();
        fields.SplineCells.clear();
        for (const pointdata& p : std::as_const(s.Controls))
          fields.SplineCells.append({FormatShort(p.x), FormatShort(p.y)});
        s.Active = true;
        ++ed.ClickIndex;
        return {Repaint::Overlay, {}, {}};
      }
      for (int row = 0; row < ed.SplineRows.shapes.size(); ++row) {
        auto* s = dynamic_cast<CSplineShape*>(ed.ShapeAt(ed.SplineRows.shapes[row]));
        if (!s || !s->HitBasePoint(x, y, reach)) continue;
        Grab(row);
        fields.SplineRow = row;
        // The cells follow Controls index by index, which lets Move rewrite just the cell of the
        // dragged point.
        fields.SplineCells.clear();
        for (const pointdata& p : std::as_const(s->Controls))
          fields.SplineCells.append({FormatShort(p.x), FormatShort(p.y)});
        fields.SplineN = QString::number(s->Points.size());
      }
      return {Repaint::Overlay, {}, {}};
  }
  return {};
}

PointerResult MultiDesign::Move(const PointerEvent& e) {
  MultiEditor& ed = m_e;
  MultiFields& fields = ed.Fields;
  double x = 0, y = 0;
  ToDrawing(e.x, e.y, x, y);
  const double reach = Reach();

  if (ed.RulerOn) {
    if (CShape* line = ed.ShapeAt(ed.RulerLine); line && line->Points.size() >= 2) {
      line->Points[1].x = x;
      line->Points[1].y = y;
    }
    return {Repaint::Overlay, {}, {}};
  }
  switch (ed.Page) {
    case MultiPage::Parts:
      // Without ManualPick, shapes are gathered as the pointer passes over them and no button is
      // asked for. With it, Up picks one shape per release.
      if (!ed.ManualPick) PickShapeAt(ed, x, y, reach);
      return {Repaint::Overlay, {}, {}};
    case MultiPage::Dots: {
      if (!ed.DotMove) {
        return {Repaint::Overlay,
                {},
                QStringLiteral("x=") + FormatFixed(2, x) + QStringLiteral(" ,y=") + FormatFixed(2, y)};
      }
      CShape* dot = ed.ShapeAt(ed.ShapeOfRow(ed.DotRows, fields.DotRow));
      // The fields are kept in step with the dragged dot because Up finishes with MoveDot, which
      // is given no position.
      if (dot && Scale() > 0 && dot->HitBase && ed.ClickCount == 2) {
        dot->Points[0].x = x;
        dot->Points[0].y = y;
        fields.X = FormatFixed(2, x);
        fields.Y = FormatFixed(2, y);
      }
      return {Repaint::Overlay, {}, {}};
    }
    case MultiPage::Arcs:
      if (!ed.ArcMove) {
        // Before step 2 there is no second end, so there is nothing to bend.
        if (ed.ClickIndex != 2) return {Repaint::Overlay, {}, {}};
        CArcShape& arc = ed.NewArc;
        arc.BasePoints[1].x = x;
        arc.BasePoints[1].y = y;
        arc.RebuildArcPoints();
        fields.ArcX2 = FormatShort(x);
        fields.ArcY2 = FormatShort(y);
        ShowArcMeasures(arc);
        return {Repaint::Overlay, {}, {}};
      }
      if (ed.ClickCount == 2) {
        auto* arc = dynamic_cast<CArcShape*>(ed.ShapeAt(ed.ShapeOfRow(ed.ArcRows, fields.ArcRow)));
        // The selected base point is checked against the three that exist before it is used as an
        // index.
        if (arc && arc->HitBase && arc->SelectedBase >= 0 && arc->SelectedBase < 3) {
          arc->BasePoints[arc->SelectedBase].x = x;
          arc->BasePoints[arc->SelectedBase].y = y;
          arc->RebuildArcPoints();
          ShowArcMeasures(*arc);
        }
      }
      return {Repaint::Overlay, {}, {}};
    case MultiPage::Splines:
      if (ed.SplineMove && ed.ClickCount == 2) {
        auto* s = dynamic_cast<CSplineShape*>(ed.ShapeAt(ed.ShapeOfRow(ed.SplineRows, fields.SplineRow)));
        if (s && s->HitBase && s->SelectedControl >= 0 && s->SelectedControl < s->Controls.size()) {
          s->Controls[s->SelectedControl].x = x;
          s->Controls[s->SelectedControl].y = y;
          s->Rebuild();
          if (s->SelectedControl < fields.SplineCells.size())
            fields.SplineCells[s->SelectedControl] = {FormatShort(x), FormatShort(y)};
        }
      }
      return {Repaint::Overlay, {}, {}};
  }
  return {};
}

PointerResult MultiDesign::Up(const PointerEvent& e) {
  MultiEditor& ed = m_e;
  MultiFields& fields = ed.Fields;
  double rawX = 0, rawY = 0;
  ToDrawing(e.x, e.y, rawX, rawY);
  // Both positions are needed: a new dot takes the raw one, so it can be put right beside a
  // vertex, while picking and the ends of an arc take the snapped one.
  double x = rawX, y = rawY;
  Snap(e.x, e.y, x, y);
  const double reach = Reach();

  if (ed.RulerOn) return {Repaint::Overlay, {}, {}};
  switch (ed.Page) {
    case MultiPage::Parts:
      if (ed.ManualPick) PickShapeAt(ed, x, y, reach);
      return {Repaint::Overlay, {}, {}};
    case MultiPage::Dots: {
      if (!ed.DotMove) {
        if (!(Scale() > 0)) return {};
        fields.X = FormatFull(rawX);
        fields.Y = FormatFull(rawY);
        return {Repaint::Full, ed.AddDot()};
      }
      CShape* dot = ed.ShapeAt(ed.ShapeOfRow(ed.DotRows, fields.DotRow));
      if (dot && Scale() > 0 && ed.ClickCount > 1 && dot->HitBase) {
        dot->HitBase = false;
        const Refusal refused = ed.MoveDot();
        // Back to 0, so the next press on this same dot counts as the first and only selects it.
        ed.ClickCount = 0;
        return {Repaint::Full, refused, {}};
      }
      return {};
    }
    case MultiPage::Arcs: {
      if (ed.ClickCount != 2 || ed.ArcRows.shapes.isEmpty()) return {};
      const int index = ed.ShapeOfRow(ed.ArcRows, fields.ArcRow);
      auto* arc = dynamic_cast<CArcShape*>(ed.ShapeAt(index));
      if (!arc || !arc->HitBase) return {};
      // Only the ends snap on release, so that arcs can join other shapes exactly. The middle
      // point stays where Move left it.
      if (arc->SelectedBase == 0 || arc->SelectedBase == 2) {
        arc->BasePoints[arc->SelectedBase].x = x;
        arc->BasePoints[arc->SelectedBase].y = y;
        arc->RebuildArcPoints();
      }
      ed.ClickCount = 0;
      const int row = fields.ArcRow;
      // The drag has already changed the arc in place, so the recorded step is empty. The index
      // and row are saved beforehand and the arc is looked up again afterwards, so nothing here
      // relies on the old pointer or selection outliving Record.
      ed.Record([] {});
      if (CShape* again = ed.ShapeAt(index)) again->Selected = true;
      fields.ArcRow = row;
      return {Repaint::Full, {}, {}};
    }
    case MultiPage::Splines: {
      if (ed.ClickCount != 2 || ed.SplineRows.shapes.isEmpty()) return {};
      const int index = ed.ShapeOfRow(ed.SplineRows, fields.SplineRow);
      CShape* s = ed.ShapeAt(index);
      if (!s || !s->HitBase) return {};
      ed.ClickCount = 0;
      const int row = fields.SplineRow;
      // As for arcs, the curve already holds its dragged shape and only the step is recorded. The
      // control point is not snapped on release.
      ed.Record([] {});
      if (CShape* again = ed.ShapeAt(index)) again->Selected = true;
      fields.SplineRow = row;
      return {Repaint::Full, {}, {}};
    }
  }
  return {};
}

// --- painting

void MultiDesign::PaintDesign(QImage& picture) {
  {
    vls::PainterCanvas canvas(picture);
    PaintDesign(canvas, picture.width(), picture.height());
  }
  // Copied after the block above has ended the painter, so the picture is complete. PaintOverlay
  // starts from this copy, which spares a full repaint on each pointer move.
  Backdrop = picture;
}

void MultiDesign::PaintDesign(vls::Canvas& canvas, int width, int height) {
  CMultiFactory& f = m_e.Drawing();
  for (CShape* s : std::as_const(f.Shapes))
    if (s) s->ShowBase = true;
  canvas.ImageMode = vls::CopyMode::SrcCopy;
  canvas.Brush.Style = vls::BrushStyle::Solid;
  canvas.Brush.Color = vls::drawing::ButtonFaceColour();
  canvas.Pen.Style = vls::PenStyle::Clear;
  canvas.FillRect(0, 0, width, height);
  f.FitToView(width, height);
  // Read only after FitToView has fitted the drawing to this canvas; a scale taken earlier could
  // belong to another size.
  const double s = f.Scale;

  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Color = QColor(vls::vcl::Blue);
  canvas.Pen.Width = 2;
  canvas.Brush.Color = QColor(vls::vcl::White);
  for (int c = 0; c < f.Contours.size(); ++c) {
    // Contour 0 is filled white and the later ones in the background colour, so they look like
    // holes. This depends on contour 0 being drawn first.
    if (c == 1) canvas.Brush.Color = vls::drawing::ButtonFaceColour();
    if (f.Contours[c]) f.Contours[c]->Draw(canvas, OriginX, OriginY, s);
  }
  // The drawing's art prints and Apply strips over the outline.
  if (const MultiEditorHost& host = m_e.Host(); host.HasArtPrints()) {
    host.ArtPrints(canvas, OriginX, OriginY, s);
    canvas.ImageMode = vls::CopyMode::SrcCopy;
  }

  if (m_e.GridOn && !Net.isNull()) {
    // The dark grid lines lie over the drawing; white changes nothing.
    canvas.ImageMode = vls::CopyMode::SrcAnd;
    canvas.Draw(0, 0, Net);
    canvas.ImageMode = vls::CopyMode::SrcCopy;
  }

  canvas.Pen.Width = 1;
  canvas.Pen.Style = vls::PenStyle::Dot;
  canvas.Pen.Color = QColor(vls::vcl::Blue);
  for (int p = 0; p < f.Parts.size(); ++p) {
    CShape* part = f.Parts[p];
    if (!part) continue;
    const bool selected = p == m_e.Fields.PartRow;
    canvas.Brush.Color = selected ? SelectedHatch : PartHatch;
    canvas.Brush.Style = selected ? vls::BrushStyle::BDiagonal : vls::BrushStyle::FDiagonal;
    part->Draw(canvas, OriginX, OriginY, s);
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen.Style = vls::PenStyle::Solid;
  // Rulers are left out of the full picture. PaintOverlay draws them while the ruler is on, so
  // switching it off makes them vanish.
  for (CShape* shape : std::as_const(f.Shapes))
    if (shape && shape->Kind < RulerKind) shape->Draw(canvas, OriginX, OriginY, s);
  canvas.Pen.Color = QColor(vls::vcl::Blue);
  m_e.RefillLists();
}

void MultiDesign::PaintOverlay(vls::Canvas& canvas, int x, int y) {
  CMultiFactory& f = m_e.Drawing();
  const double s = f.Scale;
  canvas.ImageMode = vls::CopyMode::SrcCopy;
  // Laying the stored picture down first wipes the previous overlay. Before the first full paint
  // there is none, and only the overlay is drawn.
  if (!Backdrop.isNull()) canvas.Draw(0, 0, Backdrop);
  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Width = 1;
  canvas.Brush.Style = vls::BrushStyle::Solid;
  if (m_e.RulerOn) {
    canvas.Pen.Color = QColor(vls::vcl::Blue);
    canvas.Brush.Color = QColor(vls::vcl::White);
    for (CShape* c : std::as_const(f.Contours))
      if (c) c->DrawSideLengthsPrint(canvas, OriginX, OriginY, s);
    for (CShape* p : std::as_const(f.Parts))
      if (p) p->DrawSideLengthsPrint(canvas, OriginX, OriginY, s);
    canvas.Pen.Style = vls::PenStyle::Dot;
    canvas.Pen.Color = QColor(vls::vcl::Green);
    for (CShape* l : std::as_const(f.Shapes))
      if (l && l->Kind == RulerKind) l->Draw(canvas, OriginX, OriginY, s);
    canvas.Pen.Style = vls::PenStyle::Solid;
    for (CShape* l : std::as_const(f.Shapes))
      if (l && l->Kind == RulerKind) l->DrawSideLengthsPrint(canvas, OriginX, OriginY, s);
    return;
  }
  switch (m_e.Page) {
    case MultiPage::Parts:
      // Unmarked shapes look in the backdrop as they would here: only the
      // picked and marked ones are drawn again.
      for (CShape* shape : std::as_const(f.Shapes))
        if (shape && (shape->HitHalf || shape->HitBase || shape->Selected)) shape->Draw(canvas, OriginX, OriginY, s);
      // The cross and square mark the spot where passing over a shape picks it, so they appear
      // under the same condition by which Move picks.
      if (!m_e.ManualPick) {
        canvas.Brush.Color = canvas.Pen.Color = QColor(vls::vcl::Green);
        canvas.FrameRect(x - 5, y - 5, x + 5, y + 5);
        canvas.MoveTo(x, y - 3);
        canvas.LineTo(x, y + 3);
        canvas.MoveTo(x - 3, y);
        canvas.LineTo(x + 3, y);
      }
      break;
    case MultiPage::Dots:
      if (m_e.DotMove) {
        for (CShape* shape : std::as_const(f.Shapes))
          if (shape && shape->Kind < RulerKind &&
              (shape->Kind == 1 || shape->HitHalf || shape->HitBase || shape->Selected))
            shape->Draw(canvas, OriginX, OriginY, s);
      }
      break;
    case MultiPage::Arcs:
      if (m_e.ArcMove) {
        CShape* arc = m_e.ShapeAt(m_e.ShapeOfRow(m_e.ArcRows, m_e.Fields.ArcRow));
        // During a drag the backdrop still shows the arc where it was. The moved arc is drawn over
        // it until Up asks for a full repaint.
        if (arc && arc->HitBase) arc->Draw(canvas, OriginX, OriginY, s);
      } else if (m_e.NewArc.Active) {
        m_e.NewArc.DrawArc(canvas, OriginX, OriginY, s);
      }
      break;
    case MultiPage::Splines:
      if (m_e.SplineMove) {
        CShape* spline = m_e.ShapeAt(m_e.ShapeOfRow(m_e.SplineRows, m_e.Fields.SplineRow));
        if (spline && spline->HitBase) spline->Draw(canvas, OriginX, OriginY, s);
      } else if (m_e.NewSpline.Active) {
        // The new spline is not among the drawing's shapes yet, so the backdrop lacks it and it
        // has to be drawn here.
        m_e.NewSpline.DrawCurve(canvas, OriginX, OriginY, s);
      }
      break;
  }
}

// Net holds finished pixels for one origin and scale. After either changes it must be drawn again
// before PaintDesign lays it over the drawing, or the lines no longer match.
void MultiDesign::DrawGrid(QSize size) {
  Net = QImage(size, QImage::Format_RGB32);
  vls::PainterCanvas canvas(Net);
  DrawGrid(canvas, size.width(), size.height());
}

void MultiDesign::DrawGrid(vls::Canvas& canvas, int width, int height) {
  CMultiFactory& f = m_e.Drawing();
  canvas.Brush.Style = vls::BrushStyle::Solid;
  canvas.Brush.Color = QColor(vls::vcl::White);
  canvas.Pen.Color = GridGrey;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = vls::PenStyle::Dot;
  canvas.Font.Size = 7;
  canvas.Font.Color = QColor(vls::vcl::Black);
  canvas.FillRect(0, 0, width, height);
  Grid = GridOf(GridText, f.BoxWidth, f.BoxHeight);
  const double s = f.Scale;
  const double step = Grid.step;
  // The edges are those of whole cells, not of the drawing, so the lines end on the outermost grid
  // line: 18 columns of 25 at a scale of 1 from origin 50 reach pixel 500, past a drawing 430
  // wide.
  const int right = OriginX + Trunc(Grid.cols * step * s);
  const int top = OriginY - Trunc(Grid.rows * step * s);
  for (int i = 0; i <= Grid.cols; ++i) {
    // Each position is computed from the index and not added up, so cut-off fractions do not
    // accumulate: a step of 25 at a scale of 0.5 gives offsets 0, 12, 25 and 37.
    const int X = OriginX + Trunc(i * step * s);
    canvas.MoveTo(X, top);
    canvas.LineTo(X, OriginY);
    canvas.TextOut(X, OriginY + 15, FormatFixed(0, i * step));
  }
  for (int j = 0; j <= Grid.rows; ++j) {
    const int Y = OriginY - Trunc(j * step * s);
    canvas.MoveTo(OriginX, Y);
    canvas.LineTo(right, Y);
    canvas.TextOut(right, Y, FormatFixed(0, j * step));
  }
  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Color = QColor(vls::vcl::Blue);
}

QStringList MultiDesign::DotTexts() const { return m_e.DotRows.texts; }

QStringList MultiDesign::ArcTexts() const {
  QStringList rows;
  // The word is joined as it stands, so a blank between it and the text must be part of the word
  // given to the constructor.
  for (const QString& at : m_e.ArcRows.texts) rows.append(m_arcWord + at);
  return rows;
}

// Keeps the order of SplineRows, so a position in this list can serve as SplineRow.
QStringList MultiDesign::SplineTexts() const {
  QStringList rows;
  for (const QString& at : m_e.SplineRows.texts) rows.append(m_splineWord + at);
  return rows;
}

}  // namespace vls::editor::multi
