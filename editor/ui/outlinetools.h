#pragma once
// The outline tools of the construction tab's tool bar: the generators of
// whole outlines (rectangle, film cut-off, cone development, circle and
// ellipse), the step-by-step construction, the reorientation and the
// start-point shift. Each writes the order row through the tab (a failed
// write is told by the tab's recovery). The step-by-step construction and
// the renumbering tools are undoable edits rebuilt by the drawing reload; a
// generated outline replaces the drawing whole and the order is loaded anew,
// which starts its history afresh.

#include "editor/outlinegenerators.h"

#include <QObject>

#include <functional>
#include <optional>

class QToolBar;
class QToolButton;

namespace vls::editor::ui {

class ConstructionTab;
class TInsertpryam;
class TInsertpryam1;
class TFormCutCone;
class TInsertForm;
class TDlgShiftAng;
class TFormManualConstrQuation;

class OutlineTools : public QObject {
  Q_OBJECT
 public:
  OutlineTools(ConstructionTab& tab, QToolBar* bar);
  ~OutlineTools() override;

  // The order's texture (roll width and shrink coefficient) from the
  // catalogue; nothing when it is not there.
  std::function<std::optional<TextureWidth>(qint64 idZakaz)> TextureOf;

  QToolButton *ToolButtonRectangle, *ToolButtonCutOff, *ToolCutCone, *ToolButtonCircle, *ToolButtonStepByStep,
      *ToolButtonReorient, *ToolButtonStartShift;

  void ToolButtonRectangleClick();  // rectangle
  void ToolButtonCutOffClick();     // film cut-off
  void ToolCutConeClick();    // cone development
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
  QString Text(int number) const;
  QWidget* DialogParent() const;

  ConstructionTab& m_tab;
  TInsertpryam* m_rectangle = nullptr;
  TInsertpryam1* m_cutOff = nullptr;
  TFormCutCone* m_cone = nullptr;
  TInsertForm* m_shapes = nullptr;
  TDlgShiftAng* m_shift = nullptr;
  TFormManualConstrQuation* m_question = nullptr;
};

}  // namespace vls::editor::ui
