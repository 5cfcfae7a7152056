#pragma once
// The outline tools of the construction tab's tool bar: the generators of
// whole outlines (rectangle, film cut-off, cone development, circle and
// ellipse), the step-by-step construction, the reorientation and the
// start-point shift. Each writes the order row through the tab (a failed
// write is told by the tab's recovery). The step-by-step construction and
// the renumbering tools are undoable edits rebuilt by the drawing reload; a
// generated outline replaces the drawing whole and the order is loaded anew,
// which starts its history afresh.

#include "editor/ui/constructiontoolhost.h"

#include "editor/outlinegenerators.h"
#include "texts/textid.h"

#include <QObject>

#include <functional>
#include <optional>

class QToolBar;
class QToolButton;
class QWidget;

namespace vls {
class Canvas;
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor {
class DrawingEdits;
class DrawingReload;
struct MeasureState;
}  // namespace vls::editor

namespace vls::editor::ui {

class TInsertpryam;
class TInsertpryam1;
class TFormCutCone;
class TInsertForm;
class TDlgShiftAng;
class TFormManualConstrQuation;

// What the tools need of the tab they sit on.
struct OutlineToolsHost : ConstructionToolHost {
  // StoreEdit for a whole outline that replaces the drawing: its undo
  // history starts afresh.
  std::function<bool(const std::function<bool(qint64 order)>& write)> StoreNewOutline;
  std::function<void()> LoadOrderDrawing;
  // Whether the last drawing reload ran to its end.
  std::function<bool()> DrawingBuilt;
  // Whether the vertices are labelled with numbers instead of letters.
  std::function<bool()> NumberLabels;
  // The canvas that shows the drawing.
  std::function<QWidget*()> DrawingCanvas;
  // The pages of lengths beside the canvas.
  std::function<QWidget*()> LengthPages;
  // While set, the canvas shows this picture instead of the drawing.
  std::function<void(std::function<void(vls::Canvas&)> painter)> SetStepPainter;
  // The order's texture (roll width and shrink coefficient) from the
  // catalogue; nothing when it is not there.
  std::function<std::optional<TextureWidth>(qint64 texture)> TextureOf;
  // The texture (its id_faktura) of order `order` as the windows show it;
  // nothing for none. Throws vls::DatabaseError when a read fails.
  std::function<std::optional<qint64>(qint64 order)> OrderTexture;
};

class OutlineTools : public QObject {
  Q_OBJECT
 public:
  // `parent` owns the tools (the tab).
  OutlineTools(OutlineToolsHost tab, const vls::TextTable& texts, vls::Prompt& prompt, QToolBar* bar, QObject* parent);
  ~OutlineTools() override;

  QToolButton *ToolButtonRectangle, *ToolButtonCutOff, *ToolCutCone, *ToolButtonCircle, *ToolButtonStepByStep,
      *ToolButtonReorient, *ToolButtonStartShift;

  void ToolButtonRectangleClick();   // rectangle
  void ToolButtonCutOffClick();      // film cut-off
  void ToolCutConeClick();           // cone development
  void ToolButtonCircleClick();      // circle and ellipse
  void ToolButtonStepByStepClick();  // step-by-step construction
  void ToolButtonReorientClick();    // reorient
  void ToolButtonStartShiftClick();  // start-point shift

  // The dialogs (made at their first use).
  TInsertpryam& RectangleDialog();
  TInsertpryam1& CutOffDialog();
  TFormCutCone& ConeDialog();
  TInsertForm& ShapesDialog();
  TDlgShiftAng& ShiftDialog();
  TFormManualConstrQuation& StepQuestion();

 private:
  // Writes a generated outline, then loads the order anew.
  void Generate(const std::function<std::optional<GeneratedOutline>(const QString& oldBform, int oldSteps)>& make);
  // Writes renumbered measurements (steps: MeasurementsGiven set, CutAccepted and CoordinatesKept cleared).
  void Renumber(const std::function<std::optional<QString>(const QString& bform, int vertexCount)>& rewrite);
  void BadData();
  QString Text(vls::TextId id) const;
  QWidget* DialogParent() const;

  OutlineToolsHost m_tab;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  TInsertpryam* m_rectangle = nullptr;
  TInsertpryam1* m_cutOff = nullptr;
  TFormCutCone* m_cone = nullptr;
  TInsertForm* m_shapes = nullptr;
  TDlgShiftAng* m_shift = nullptr;
  TFormManualConstrQuation* m_question = nullptr;
};

}  // namespace vls::editor::ui
