#pragma once
// The multi-texture window without its widgets: the drawing of a ceiling
// divided into parts of different films (the main window's multi-part
// container), the change protocol with undo and redo of whole form texts,
// the commands of the parts, extra-point, arc and spline tabs, the point on a
// line, and the texts the window's edits and lists show.
//
// Every change runs the same way: the text before, the change, the form text
// written again, both texts recorded, the container rebuilt from the text.
// Nothing of a shape or part survives a rebuild: the indices the lists and
// the parts hold are renewed from the text each time.
//
// The edits are plain texts (MultiFields): the window copies its widgets in
// before a command and shows them again after it. A command that refuses
// returns the number of the text to show and changes nothing.

#include "geometry/arcshape.h"
#include "geometry/splineshape.h"
#include "editor/textids.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CMultiFactory;
class CShape;

namespace vls {
class Canvas;
}

namespace vls::editor::multi {

// Numbers typed into the window's edits and grid cells: the leading number,
// a decimal comma taken as the point ("12,5" is 12.5); unreadable gives 0.
double FieldNumber(QStringView text);
// Counts: the leading whole number ("12.7" is 12).
int FieldCount(QStringView text);
// "%1.Nf" for 0 to 4 decimals (any other count: 4), "." as separator.
QString FormatFixed(int decimals, double value);
// Up to 16 significant digits, the shortest form.
QString FormatFull(double value);
// Rounded to 2 decimals, the shortest form (12.5, not 12.50).
QString FormatShort(double value);

// The history of whole form texts.
class MultiHistory {
 public:
  QStringList UndoTexts;  // the text before each recorded change
  QStringList RedoTexts;  // the text after it
  int UndoPos = 0;        // changes in force; above 0 the drawing is unsaved

  // Drops what was undone, then records one change.
  void Record(const QString& before, const QString& after);
  // The text to go back to; nothing at the start.
  std::optional<QString> Undo();
  // The text to go forward to; nothing when nothing was undone.
  std::optional<QString> Redo();
  void Clear();
  bool CanUndo() const { return UndoPos > 0; }
  bool CanRedo() const { return UndoPos < RedoTexts.size(); }
};

enum class MultiPage { Parts = 0, Dots = 1, Arcs = 2, Splines = 3 };

// What the editor and its picture take from the program around them: the
// container's rebuild, the catalogue and the drawing's pictures.
class MultiEditorHost {
 public:
  virtual ~MultiEditorHost() = default;
  // Renews the container from the outline and its Text (and names the parts).
  virtual void Rebuild() = 0;
  // A texture's shrink as a fraction (0.07 = 7 %); none: the shrink edits
  // keep what they show.
  virtual std::optional<double> ShrinkOf(int /*texture*/) const { return std::nullopt; }
  // The colours linked to a texture (id_server, name).
  virtual QList<std::pair<int, QString>> ColoursOf(int /*texture*/) const { return {}; }
  // Whether the drawing has art prints or Apply strips to lay over the outline.
  virtual bool HasArtPrints() const { return false; }
  // Paints them at the picture's origin (pixels) and scale (pixels per cm).
  virtual void ArtPrints(vls::Canvas& /*canvas*/, int /*originX*/, int /*originY*/, double /*scale*/) const {}
};

// The texts of the window's edits and the choices of its lists.
struct MultiFields {
  int Texture = 0, Colour = 0;                       // id_server chosen; 0 none
  QString ShrinkAcross, ShrinkAlong;                 // EditKusad, EditKusady
  QList<std::pair<int, QString>> Colours;            // ComboColor's items
  QString X, Y;                                      // EditX, EditY
  QString ArcX1, ArcY1, ArcX2, ArcY2, ArcX3, ArcY3;  // start, base, end
  QString ArcN = QStringLiteral("10");
  QString Chord, ArcLength, Height;                // Editl1, EditS, Edith
  QList<std::pair<QString, QString>> SplineCells;  // rows of StringSplinePoints below the heading
  QString SplineN = QStringLiteral("10");
  int PartRow = -1, DotRow = -1, ArcRow = -1, SplineRow = -1;  // selected list rows
};

// Rows of one list and the free-shape index each row stands for.
struct ShapeRows {
  QStringList texts;
  QList<int> shapes;
};

// What a command of the editor answers: nothing when it was done, else the
// text of its refusal.
using Refusal = std::optional<TextId>;

// The texts of the refusals.
inline constexpr TextId TextDataError = txt::DataError;  // "Ошибка данных"
inline constexpr TextId TextChoosePart = txt::ChoicePartList;  // "Выберите часть потолка из списка"
inline constexpr TextId TextChooseFilm = txt::SelectTextureColor;  // "Выберите фактуру  и цвет"
inline constexpr TextId TextCounterClockwise = txt::ErrorContourPartRuns;  // the part runs counter-clockwise
inline constexpr TextId TextThreePoints = txt::CheckPartsPointsFigure;  // "Выберите минимум три точки контура"
inline constexpr TextId TextChooseObject = txt::ChoicePointList;  // "Выберите объект из списка"
inline constexpr TextId TextFewControls = txt::NotEnoughBasePoints;  // "Недостаточно базовых точек"
inline constexpr TextId TextShapeInPart = txt::ShapeBelongsCeilingPart;  // the shape belongs to a part

class MultiEditor {
 public:
  // `drawing` is the main window's container, which `host` rebuilds; the
  // host outlives the editor.
  MultiEditor(CMultiFactory& drawing, MultiEditorHost& host);
  ~MultiEditor();

  CMultiFactory& Drawing() { return m_f; }
  const MultiEditorHost& Host() const { return m_host; }
  MultiHistory History;
  MultiFields Fields;

  // --- window state
  MultiPage Page = MultiPage::Parts;
  bool ManualPick = true;
  bool DotMove = false;     // extra points: drag (else add by click)
  bool ArcMove = false;     // arcs: edit (else add by clicks)
  bool SplineMove = false;  // splines: edit (else add by clicks)
  bool RulerOn = false;
  int RulerLine = -1;
  bool GridOn = false;
  QList<int> PickedShapes, PickedDirs;
  int ClickIndex = 0, ClickCount = 0;
  CArcShape NewArc;        // Active: under construction
  CSplineShape NewSpline;  // Active: under construction
  ShapeRows DotRows, ArcRows, SplineRows;
  QStringList PartTexts;

  // The rebuild and the list rows after a text was set from outside.
  void Reload();
  // Refills the rows of the four lists from the container.
  void RefillLists();

  // --- the change protocol: records `change` and rebuilds; never refused
  Refusal Record(const std::function<void()>& change);
  // Undo and redo: true when the text changed.
  bool Undo();
  bool Redo();

  // --- tabs and modes
  void SetPage(MultiPage page);
  void SetDotMode(bool move);
  void SetArcMode(bool move);
  void SetSplineMode(bool move);
  void CancelPicks();  // "Отмена" of the parts tab
  void ClearMarks();

  // --- parts tab
  void ChooseTexture(int texture);  // shrinks and colours of the texture
  void SelectPart(int row);
  Refusal AddPart();     // "Добавить"
  Refusal UpdatePart();  // "OK"
  Refusal DeletePart();  // "Удалить"
  Refusal DeleteAll();   // "Удалить все" after the user said yes

  // --- extra points
  void SelectDot(int row);
  Refusal AddDot();
  Refusal MoveDot();
  Refusal DeleteDot();
  // The point at `distance` (a typed text) from the first vertex of line
  // `line` of the outline's sides and diagonals.
  Refusal AddPointOnLine(int line, const QString& distance);

  // --- arcs
  void SelectArc(int row);
  Refusal AddArc();
  Refusal UpdateArc();
  Refusal DeleteArc();

  // --- splines
  void SelectSpline(int row);
  Refusal AddSpline();
  Refusal UpdateSpline();
  Refusal DeleteSpline();

  // The index of the shape a row of a list stands for; -1 none.
  int ShapeOfRow(const ShapeRows& rows, int row) const;
  // The free shape at `index`, or null.
  CShape* ShapeAt(int index) const;

 private:
  // Takes a shape out of the drawing: refused while a part uses it, else
  // the parts' shape lists follow the shapes after it.
  Refusal RemoveShape(int index);
  bool AcceptableArc(double x0, double y0, double x1, double y1, double x2, double y2) const;

  CMultiFactory& m_f;
  MultiEditorHost& m_host;
};

}  // namespace vls::editor::multi
