/*
 * Carries out edits on a multi-texture drawing: extra points, arcs, splines and the parts built
 * from them, using the texts in Fields and the chosen list rows. The drawing's text is the master
 * copy. An edit changes the shapes or the text itself, stores the text before and after in
 * History, and reloads. Reload lets the host rebuild the drawing and refills the lists, whose rows
 * lead back to positions in Shapes, so an edit keeps row numbers and indexes across it rather than
 * shape pointers. Edits return a text when refused and nullopt otherwise.
 */
#include "editor/multi/multieditor.h"

#include "editor/views/pointlines.h"
#include "geometry/multifactory.h"
#include "platform/numtext.h"

#include <cmath>

namespace vls::editor::multi {

namespace {

// Counts above this many curve points are cut by the records.
constexpr int DefaultCurveCount = 10;

// A decimal comma becomes a point, so "1,5" and "1.5" read as the same number.
QString Normalised(QStringView text) {
  QString t = text.toString();
  t.replace(u',', u'.');
  return t;
}

// A squared distance is never negative, so this holds only when it is exactly zero; there is no
// tolerance. NaN coordinates compare as different.
bool SamePoint(double ax, double ay, double bx, double by) {
  return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) <= 0;
}

}  // namespace

double FieldNumber(QStringView text) { return vls::LeadingNumber(Normalised(text)); }

int FieldCount(QStringView text) { return vls::LeadingInt(text); }

// A count of decimals outside 0 to 4 is replaced by 4, not moved to the nearest limit: -1 also
// gives 4.
QString FormatFixed(int decimals, double value) {
  if (decimals < 0 || decimals > 4) decimals = 4;
  return vls::FloatToSqlTextF(value, decimals);
}

// Sixteen significant digits keep a value nearly whole through a text field, while 0.1 still shows
// as "0.1".
QString FormatFull(double value) { return QString::number(value, 'g', 16); }

QString FormatShort(double value) { return vls::FloatToSqlText(vls::RoundHalfEven(value, 2)); }

// --- history

void MultiHistory::Record(const QString& before, const QString& after) {
  while (UndoTexts.size() > UndoPos) UndoTexts.removeLast();
  while (RedoTexts.size() > UndoPos) RedoTexts.removeLast();
  // Entry i of both lists belongs to change i, and UndoPos counts the changes now in effect. After
  // three changes and one undo it is 2: the loops above drop the third pair, the new pair takes
  // its place, and UndoPos is 3 again. The undone change can then no longer be redone.
  UndoTexts.append(before);
  RedoTexts.append(after);
  ++UndoPos;
}

// Steps back first, then reads, because the last change in effect sits at UndoPos - 1. With
// nothing to undo the position stays as it is.
std::optional<QString> MultiHistory::Undo() {
  if (UndoPos <= 0 || UndoPos > UndoTexts.size()) return std::nullopt;
  --UndoPos;
  return UndoTexts[UndoPos];
}

// Reads at the old position and then steps forward, the mirror of Undo: the entry at UndoPos is
// the first change that was taken back.
std::optional<QString> MultiHistory::Redo() {
  if (UndoPos >= RedoTexts.size()) return std::nullopt;
  return RedoTexts[UndoPos++];
}

void MultiHistory::Clear() {
  UndoTexts.clear();
  RedoTexts.clear();
  UndoPos = 0;
}

// --- editor

MultiEditor::MultiEditor(CMultiFactory& drawing, MultiEditorHost& host)
    : NewArc(DefaultCurveCount, 0, 0, 0, 0, 0, 0), m_f(drawing), m_host(host) {
  // NewArc and NewSpline are drafts owned by the editor, outside the drawing's Shapes. They start
  // inactive, so AddSpline does nothing until a draft has been begun.
  NewArc.Active = false;
  NewSpline.Active = false;
  NewSpline.Points.resize(DefaultCurveCount);
}

MultiEditor::~MultiEditor() = default;

// The host must rebuild before the lists are refilled, since the rows are made from the shapes.
// Shape pointers taken earlier should not be used after this call; look the shape up again by
// index.
void MultiEditor::Reload() {
  m_host.Rebuild();
  RulerLine = -1;
  RefillLists();
}

// Gives null for an index out of range, so the -1 that ShapeOfRow returns for a bad row can be
// passed straight in and tested once.
CShape* MultiEditor::ShapeAt(int index) const {
  return index >= 0 && index < m_f.Shapes.size() ? m_f.Shapes[index] : nullptr;
}

int MultiEditor::ShapeOfRow(const ShapeRows& rows, int row) const {
  return row >= 0 && row < rows.shapes.size() ? rows.shapes[row] : -1;
}

// Builds the rows of the three lists along with the shape position behind each. Shapes of kinds 1,
// 3, 1 give DotRows.shapes {0, 2} and ArcRows.shapes {1}.
void MultiEditor::RefillLists() {
  DotRows = {};
  ArcRows = {};
  SplineRows = {};
  for (int i = 0; i < m_f.Shapes.size(); ++i) {
    CShape* s = m_f.Shapes[i];
    // A shape without points has no first point to show and gets no row, which is why a row number
    // must go through ShapeOfRow.
    if (!s || s->Points.isEmpty()) continue;
    const pointdata& p = s->Points.first();
    const QString at = QStringLiteral(": x=") + FormatFixed(2, p.x) + QStringLiteral(",y=") + FormatFixed(2, p.y);
    ShapeRows* rows = s->Kind == 1 ? &DotRows : s->Kind == 3 ? &ArcRows : s->Kind == 4 ? &SplineRows : nullptr;
    if (!rows) continue;
    // The arc and spline rows take their word from the window (texts 1134, 1135).
    rows->texts.append((s->Kind == 1 ? p.name : QString()) + at);
    rows->shapes.append(i);
  }
  PartTexts.clear();
  for (CShape* part : std::as_const(m_f.Parts)) PartTexts.append(part ? part->Caption : QString());
  // A chosen row survives the refill while that row number still exists; otherwise it becomes -1,
  // meaning nothing is chosen.
  if (Fields.PartRow >= PartTexts.size()) Fields.PartRow = -1;
  if (Fields.DotRow >= DotRows.shapes.size()) Fields.DotRow = -1;
  if (Fields.ArcRow >= ArcRows.shapes.size()) Fields.ArcRow = -1;
  if (Fields.SplineRow >= SplineRows.shapes.size()) Fields.SplineRow = -1;
}

// The old text has to be taken before the change runs, and the text written before it is recorded.
// Checks belong ahead of this call, because the change is stored whatever it did. The result is
// always nullopt.
Refusal MultiEditor::Record(const std::function<void()>& change) {
  const QString before = m_f.Text;
  change();
  m_f.WriteFormText();
  History.Record(before, m_f.Text);
  Reload();
  return std::nullopt;
}

bool MultiEditor::Undo() {
  const std::optional<QString> text = History.Undo();
  if (!text) return false;
  // The stored text is put back and the shapes follow from the reload. Nothing is recorded here,
  // so the redo entries stay usable.
  m_f.Text = *text;
  Reload();
  return true;
}

bool MultiEditor::Redo() {
  const std::optional<QString> text = History.Redo();
  if (!text) return false;
  m_f.Text = *text;
  Reload();
  return true;
}

// --- tabs and modes

void MultiEditor::ClearMarks() {
  for (CShape* s : std::as_const(m_f.Shapes)) {
    if (!s) continue;
    s->Selected = s->HitHalf = s->HitBase = s->HitIndex = false;
  }
}

void MultiEditor::SetPage(MultiPage page) {
  ClearMarks();
  // Picks belong to the page they were made on, so both pick lists are emptied together.
  ManualPick = true;
  PickedShapes.clear();
  PickedDirs.clear();
  Page = page;
  if (page == MultiPage::Arcs) {
    ArcMove = false;
    NewArc.Active = false;
    NewArc.PlacedCount = 0;
    ClickIndex = 0;
  } else if (page == MultiPage::Splines) {
    SplineMove = false;
    NewSpline.Controls.clear();
    NewSpline.Active = false;
    NewSpline.Built = false;
    ClickIndex = 0;
  }
}

void MultiEditor::SetDotMode(bool move) { DotMove = move; }

void MultiEditor::SetArcMode(bool move) {
  ArcMove = move;
  // Going back to adding starts the draft arc afresh, so that the next click counts as its first
  // point.
  if (!move) {
    NewArc.Active = false;
    NewArc.PlacedCount = 0;
    ClickIndex = 0;
  }
}

void MultiEditor::SetSplineMode(bool move) {
  SplineMove = move;
  // Without a chosen row, UpdateSpline works on the draft instead of a spline of the drawing.
  if (!move) Fields.SplineRow = -1;
  NewSpline.Active = false;
  ClickIndex = 0;
}

void MultiEditor::CancelPicks() {
  PickedShapes.clear();
  PickedDirs.clear();
  for (CShape* s : std::as_const(m_f.Shapes))
    if (s) s->HitHalf = false;
}

// --- parts

void MultiEditor::ChooseTexture(int texture) {
  Fields.Texture = texture;
  if (const std::optional<double> shrink = m_host.ShrinkOf(texture))
    Fields.ShrinkAcross = Fields.ShrinkAlong = FormatFull(*shrink);
  Fields.Colours = m_host.ColoursOf(texture);
  // Colour 0 means none chosen; AddPart and UpdatePart refuse until one is picked from the new
  // texture's colours.
  Fields.Colour = 0;
}

void MultiEditor::SelectPart(int row) {
  if (row < 0 || row >= m_f.Parts.size()) {
    Fields.PartRow = -1;
    return;
  }
  Fields.PartRow = row;
  const CShape* part = m_f.Parts[row];
  // This resets the colour and may overwrite both shrink fields, so the part's own values have to
  // be set after it. A colour the texture no longer offers stays 0.
  ChooseTexture(part->TextureId);
  for (const auto& [id, name] : std::as_const(Fields.Colours))
    if (id == part->ColorId) Fields.Colour = id;
  Fields.ShrinkAcross = FormatFull(part->ShrinkAcross);
  Fields.ShrinkAlong = FormatFull(part->ShrinkAlong);
}

Refusal MultiEditor::AddPart() {
  if (Page != MultiPage::Parts) return std::nullopt;
  if (Fields.Texture <= 0 || Fields.Colour <= 0) return TextChooseFilm;
  // Points are counted over all picked shapes, not the shapes themselves: one arc of 10 points is
  // enough, two single dots are not.
  int points = 0;
  for (int index : std::as_const(PickedShapes))
    if (const CShape* s = ShapeAt(index)) points += int(s->Points.size());
  if (points < 3) return TextThreePoints;
  const QString before = m_f.Text;
  // AddPartContour leaves its part at the end of Parts even when it fails, hence the removal
  // below. Record is not used here because a refusal must leave no history entry.
  if (!m_f.AddPartContour(PickedShapes, int(PickedShapes.size()), PickedDirs)) {
    // A refused part is never written: it leaves the drawing at once.
    delete m_f.Parts.takeLast();
    CancelPicks();
    return TextCounterClockwise;
  }
  CShape* part = m_f.Parts.last();
  part->TextureId = Fields.Texture;
  part->ColorId = Fields.Colour;
  part->ShrinkAcross = FieldNumber(Fields.ShrinkAcross);
  part->ShrinkAlong = FieldNumber(Fields.ShrinkAlong);
  part->PartAttr1 = part->PartAttr2 = 0;
  part->Active = true;
  CancelPicks();
  m_f.WriteFormText();
  History.Record(before, m_f.Text);
  Reload();
  // Set after Reload, so that it counts the rebuilt parts; the new part is taken to be the last.
  Fields.PartRow = int(m_f.Parts.size()) - 1;
  return std::nullopt;
}

Refusal MultiEditor::UpdatePart() {
  if (Fields.PartRow < 0 || Fields.PartRow >= m_f.Parts.size()) return TextChoosePart;
  if (Fields.Texture <= 0 || Fields.Colour <= 0) return TextChooseFilm;
  // The row is copied because Reload, run inside Record, may reset Fields.PartRow.
  const int row = Fields.PartRow;
  Record([&] {
    CShape* part = m_f.Parts[row];
    part->TextureId = Fields.Texture;
    part->ColorId = Fields.Colour;
    part->ShrinkAcross = FieldNumber(Fields.ShrinkAcross);
    part->ShrinkAlong = FieldNumber(Fields.ShrinkAlong);
  });
  Fields.PartRow = row < m_f.Parts.size() ? row : -1;
  return std::nullopt;
}

Refusal MultiEditor::DeletePart() {
  if (Fields.PartRow < 0 || Fields.PartRow >= m_f.Parts.size()) return TextChoosePart;
  const int row = Fields.PartRow;
  Record([&] { m_f.Parts[row]->Active = false; });
  Fields.PartRow = -1;
  return std::nullopt;
}

Refusal MultiEditor::DeleteAll() {
  const QString before = m_f.Text;
  // The text itself is emptied and the shapes vanish with the reload. The old text goes into the
  // history, so Undo brings everything back.
  m_f.Text.clear();
  History.Record(before, m_f.Text);
  Reload();
  Fields.PartRow = Fields.DotRow = Fields.ArcRow = Fields.SplineRow = -1;
  return std::nullopt;
}

// Refuses while an active part uses the shape, since its contour would lose a member. Otherwise,
// removing shape 2 turns a member 5 into 4 and leaves a member 1 alone.
Refusal MultiEditor::RemoveShape(int index) {
  CShape* shape = ShapeAt(index);
  if (!shape) return TextChooseObject;
  for (const CShape* part : std::as_const(m_f.Parts))
    if (part && part->Active && part->Members.contains(index)) return TextShapeInPart;
  Record([&] {
    shape->Active = false;
    // The parts name shapes by position: those after the removed one move up.
    for (CShape* part : std::as_const(m_f.Parts))
      for (int& member : part->Members)
        if (member > index) --member;
  });
  return std::nullopt;
}

// --- extra points

void MultiEditor::SelectDot(int row) {
  const CShape* s = ShapeAt(ShapeOfRow(DotRows, row));
  if (!s || s->Points.isEmpty()) return;
  Fields.DotRow = row;
  Fields.X = FormatFixed(2, s->Points[0].x);
  Fields.Y = FormatFixed(2, s->Points[0].y);
}

Refusal MultiEditor::AddDot() {
  const double x = FieldNumber(Fields.X), y = FieldNumber(Fields.Y);
  return Record([&] { m_f.AddPoint(true, x, y); });
}

Refusal MultiEditor::MoveDot() {
  CShape* s = ShapeAt(ShapeOfRow(DotRows, Fields.DotRow));
  if (!s || s->Points.isEmpty()) return TextChooseObject;
  const double x = FieldNumber(Fields.X), y = FieldNumber(Fields.Y);
  const int row = Fields.DotRow;
  // The pointer s is used only inside the change, which runs before the reload.
  Record([&] {
    s->Points[0].x = x;
    s->Points[0].y = y;
  });
  Fields.DotRow = row < DotRows.shapes.size() ? row : -1;
  return std::nullopt;
}

Refusal MultiEditor::DeleteDot() {
  const int index = ShapeOfRow(DotRows, Fields.DotRow);
  if (index < 0) return TextChooseObject;
  const Refusal refused = RemoveShape(index);
  if (!refused) Fields.DotRow = -1;
  return refused;
}

Refusal MultiEditor::AddPointOnLine(int line, const QString& distance) {
  const QList<NamedLine> lines = LinesOfContours(m_f.Contours);
  if (line < 0 || line >= lines.size()) return TextChooseObject;
  const NamedLine& l = lines[line];
  const pointdata& p1 = m_f.Contours[l.contour]->Points[l.from];
  const pointdata& p2 = m_f.Contours[l.contour]->Points[l.to];
  // The distance is measured from the first end towards the second. On a line from (0,0) to (3,4),
  // 10 gives (6.00, 8.00), beyond the far end; a negative distance goes the other way. The result
  // passes through the X and Y fields, so it is rounded to two decimals.
  double a = std::atan2(p2.y - p1.y, p2.x - p1.x);
  if (!std::isfinite(a)) a = 0;
  const double d = FieldNumber(distance);
  Fields.X = FormatFixed(2, p1.x + d * std::cos(a));
  Fields.Y = FormatFixed(2, p1.y + d * std::sin(a));
  return AddDot();
}

// --- arcs

bool MultiEditor::AcceptableArc(double x0, double y0, double x1, double y1, double x2, double y2) const {
  // The start must differ from both other points. This also keeps the divisor of `along` below
  // above zero.
  if (SamePoint(x0, y0, x1, y1) || SamePoint(x0, y0, x2, y2)) return false;
  if (SamePoint(x1, y1, x2, y2)) return true;
  // Three points on one line make a circle of no size: only a base point
  // between start and end gives the short, straight way.
  const double ux = x2 - x0, uy = y2 - y0, vx = x1 - x0, vy = y1 - y0;
  // The cross product is compared with the product of both lengths, so the test depends on the
  // angle and not on the size of the drawing.
  const double cross = ux * vy - uy * vx;
  if (std::fabs(cross) > 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy)) return true;
  // Position of the base point along the way from start (0) to end (1). With start (0,0) and end
  // (4,0), a base point (1,0) gives 0.25 and is accepted; (5,0) gives 1.25 and is refused.
  const double along = (ux * vx + uy * vy) / (ux * ux + uy * uy);
  return along > 0 && along < 1;
}

void MultiEditor::SelectArc(int row) {
  auto* arc = dynamic_cast<CArcShape*>(ShapeAt(ShapeOfRow(ArcRows, row)));
  if (!arc) return;
  ClearMarks();
  Fields.ArcRow = row;
  QString* edits[3][2] = {
      {&Fields.ArcX1, &Fields.ArcY1}, {&Fields.ArcX2, &Fields.ArcY2}, {&Fields.ArcX3, &Fields.ArcY3}};
  for (int i = 0; i < 3 && i < arc->BasePoints.size(); ++i) {
    *edits[i][0] = FormatFixed(2, arc->BasePoints[i].x);
    *edits[i][1] = FormatFixed(2, arc->BasePoints[i].y);
  }
  Fields.ArcN = QString::number(arc->PointCount);
  arc->Selected = true;
}

Refusal MultiEditor::AddArc() {
  const double x0 = FieldNumber(Fields.ArcX1), y0 = FieldNumber(Fields.ArcY1);
  const double x1 = FieldNumber(Fields.ArcX2), y1 = FieldNumber(Fields.ArcY2);
  const double x2 = FieldNumber(Fields.ArcX3), y2 = FieldNumber(Fields.ArcY3);
  if (!AcceptableArc(x0, y0, x1, y1, x2, y2)) return TextDataError;
  const int count = FieldCount(Fields.ArcN);
  Record([&] { m_f.AddArc(count, x0, y0, x1, y1, x2, y2); });
  // The new arc is taken to be the last row of the refilled list.
  Fields.ArcRow = int(ArcRows.shapes.size()) - 1;
  return std::nullopt;
}

Refusal MultiEditor::UpdateArc() {
  const int index = ShapeOfRow(ArcRows, Fields.ArcRow);
  auto* arc = dynamic_cast<CArcShape*>(ShapeAt(index));
  if (!arc) return TextChooseObject;
  const double x0 = FieldNumber(Fields.ArcX1), y0 = FieldNumber(Fields.ArcY1);
  const double x1 = FieldNumber(Fields.ArcX2), y1 = FieldNumber(Fields.ArcY2);
  const double x2 = FieldNumber(Fields.ArcX3), y2 = FieldNumber(Fields.ArcY3);
  if (!AcceptableArc(x0, y0, x1, y1, x2, y2)) return TextDataError;
  const int count = FieldCount(Fields.ArcN);
  const int row = Fields.ArcRow;
  Record([&] {
    arc->BasePoints[0].x = x0;
    arc->BasePoints[0].y = y0;
    arc->BasePoints[1].x = x1;
    arc->BasePoints[1].y = y1;
    arc->BasePoints[2].x = x2;
    arc->BasePoints[2].y = y2;
    arc->PointCount = count;
  });
  // The mark is set on the shape found again by index, because the reload comes between the change
  // and this line.
  if (CShape* again = ShapeAt(index)) again->Selected = true;
  Fields.ArcRow = row;
  return std::nullopt;
}

Refusal MultiEditor::DeleteArc() {
  const int index = ShapeOfRow(ArcRows, Fields.ArcRow);
  if (index < 0) return TextChooseObject;
  const Refusal refused = RemoveShape(index);
  if (!refused) Fields.ArcRow = -1;
  return refused;
}

// --- splines

void MultiEditor::SelectSpline(int row) {
  auto* spline = dynamic_cast<CSplineShape*>(ShapeAt(ShapeOfRow(SplineRows, row)));
  if (!spline) return;
  ClearMarks();
  spline->Selected = true;
  Fields.SplineRow = row;
  Fields.SplineCells.clear();
  for (const pointdata& p : std::as_const(spline->Controls))
    Fields.SplineCells.append({FormatShort(p.x), FormatShort(p.y)});
  Fields.SplineN = QString::number(spline->Points.size());
}

Refusal MultiEditor::AddSpline() {
  if (!NewSpline.Active) return std::nullopt;
  int count = FieldCount(Fields.SplineN);
  if (count < 2) count = DefaultCurveCount;
  // A curve needs at least four control points. On refusal the draft is kept, so more points can
  // still be added.
  if (NewSpline.Controls.size() <= 3) return TextFewControls;
  const QString before = m_f.Text;
  NewSpline.Points.resize(count);
  NewSpline.Number = m_f.ElementCount + 1;
  // The draft never joins Shapes: its text is appended to the drawing's text, and the reload
  // creates the real shape. That is why the draft can be emptied afterwards.
  m_f.Text += NewSpline.FormText(m_f.OriginX, m_f.OriginY, m_f.Angle);
  History.Record(before, m_f.Text);
  Reload();
  Fields.SplineRow = int(SplineRows.shapes.size()) - 1;
  NewSpline.Controls.clear();
  NewSpline.Active = false;
  NewSpline.Built = false;
  ClickIndex = 0;
  return std::nullopt;
}

Refusal MultiEditor::UpdateSpline() {
  int count = FieldCount(Fields.SplineN);
  if (count < 2) count = DefaultCurveCount;
  // Cells are taken over only when there is one for each control point; otherwise the control
  // points keep their places.
  const auto readCells = [this](CSplineShape& spline) {
    if (Fields.SplineCells.size() != spline.Controls.size()) return;
    for (int i = 0; i < Fields.SplineCells.size(); ++i) {
      spline.Controls[i].x = FieldNumber(Fields.SplineCells[i].first);
      spline.Controls[i].y = FieldNumber(Fields.SplineCells[i].second);
    }
  };
  const int index = ShapeOfRow(SplineRows, Fields.SplineRow);
  auto* spline = dynamic_cast<CSplineShape*>(ShapeAt(index));
  // With no spline chosen, the cells go to the draft, which is only rebuilt: it is not part of the
  // text yet, so there is nothing to record.
  if (!spline) {
    if (!NewSpline.Active) return TextChooseObject;
    readCells(NewSpline);
    NewSpline.Rebuild();
    return std::nullopt;
  }
  const int row = Fields.SplineRow;
  Record([&] {
    // The size of Points serves as the spline's point count, as SelectSpline shows it.
    spline->Points.resize(count);
    readCells(*spline);
  });
  if (CShape* again = ShapeAt(index)) again->Selected = true;
  Fields.SplineRow = row;
  return std::nullopt;
}

Refusal MultiEditor::DeleteSpline() {
  // The draft is dropped first in every case, even when no spline of the drawing is deleted. With
  // no spline rows at all, that is the whole job and no refusal is given.
  NewSpline.Controls.clear();
  NewSpline.Active = false;
  NewSpline.Built = false;
  ClickIndex = 0;
  if (SplineRows.shapes.isEmpty()) return std::nullopt;
  const int index = ShapeOfRow(SplineRows, Fields.SplineRow);
  if (index < 0) return TextChooseObject;
  const Refusal refused = RemoveShape(index);
  if (!refused) Fields.SplineRow = -1;
  return refused;
}

}  // namespace vls::editor::multi
