#pragma once
// The free contour editor's window: the point panel and the ruler panel on
// the left, the tool bar, and the drawing over a picture and a grid. Every
// command is a call on ContourDesign (editor/contour); the window paints the
// layers and asks the questions.

#include "editor/contour/contourdesign.h"
#include "editor/contour/contourpointer.h"
#include "editor/contour/contourwriter.h"
#include "texts/textid.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor::contour::ui {

class TFormFDesign;

// The drawing area: shows the screen layer and hands the pointer, the wheel
// and its size to the window.
class ContourView : public QWidget {
  Q_OBJECT
 public:
  ContourView(TFormFDesign& form, QWidget* parent);
  QImage Front;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TFormFDesign& m_form;
};

// Where the editor's saves go.
class ContourEditorHost {
 public:
  virtual ~ContourEditorHost() = default;
  // Runs a save's `write` (false: the row held another drawing meanwhile) as
  // one action on the order, its failure told.
  virtual bool StoreInOrder(const std::function<bool()>& write) = 0;
};

class TFormFDesign : public QDialog {
  Q_OBJECT
 public:
  // Opens on the order `orderId` with its drawing text and built drawing.
  TFormFDesign(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, qint64 orderId,
               const QString& bform, const DoubleRows& contourX, const DoubleRows& contourY, BuiltDrawing built,
               QWidget* parent = nullptr);

  ContourDesign Design;
  ContourPointer Pointer{Design};
  BuiltDrawing Built;
  // The order row was written by a save or a re-measure.
  bool Wrote = false;
  // Runs the saves on the order; none: a save's write runs alone, its
  // failure told.
  ContourEditorHost* Host = nullptr;

  // --- layers
  QImage ImageForms, ImageNet, CanvasCopy, Picture;

  // --- controls (names of the design)
  QToolBar* ToolBarDesign;
  QToolButton *TooledDot, *ToolCont, *ToolNewDot, *ToolImg, *ToolButtonScaleSizes, *ToolButtonGridWidth,
      *ToolButtonGridToFigure, *ToolButtonRuler, *ToolViewMes, *ToolButtonMirror, *ToolButtonDeleteDrawing,
      *ToolButtonSaveToOrder, *ToolButtonRemeasure, *ToolUndo, *ToolRedo, *ToolNet, *ToolButtonExit;
  QComboBox* ComboBoxMash;
  QLabel* LabelPoints;
  QListWidget* ListBoxDot;
  QLineEdit *EditX, *EditY, *EditS;
  QPushButton *ButtonSetPoint, *ButtonDeletePoint, *ButtonResetRuler;
  QCheckBox* CheckOrtho;
  QWidget* PanelRuler;
  QLabel* LabelRuler;
  QPlainTextEdit* MemoRuler;
  ContourView* ScrollBoxContour;

  // --- painting
  void DrawGrid();
  void RedrawDesign();
  void DrawDesign();
  void ShowDrawing();
  void Refresh() {
    RedrawDesign();
    ShowDrawing();
  }
  void FillPointList();

  // --- commands
  void TooledDotClick();
  void ToolNewDotClick();
  void ToolContClick();
  void ToolImgClick();
  void ToolButtonScaleSizesClick();     // scale to side AB
  void ToolButtonGridWidthClick();      // grid width
  void ToolButtonGridToFigureClick();   // grid to figure
  void ToolButtonDeleteDrawingClick();  // delete all
  void ToolButtonSaveToOrderClick();    // save into the order
  void ToolButtonRemeasureClick();      // re-measure the order's sides
  void ToolUndoClick();
  void ToolRedoClick();
  void ToolNetClick();
  void ToolButtonExitClick() { close(); }  // exit
  void ToolButtonRulerClick();             // ruler
  void ToolViewMesClick();
  void ToolButtonMirrorClick();  // mirror
  void ButtonResetRulerClick();  // ruler reset
  void ListBoxDotClick();
  void ButtonSetPointClick();     // set the point
  void ButtonDeletePointClick();  // delete the point
  void ComboBoxMashChange();
  void HandlePointer(PointerEvent::Kind kind, QPoint at);
  void Wheel(bool up);
  void Resize(QSize size);  // the drawing area was sized

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QString Text(vls::TextId id) const;
  void BuildWidgets();
  void FollowModes();
  void FollowHistory();
  void ShowZoom();
  void Store(const DrawingTextResult& result);
  std::optional<NewPointChoice> ChooseInsertion(int pointCount, int contourCount);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  QPoint m_lastPointer;
  bool m_firstResize = true;
  QString m_validRounding = QStringLiteral("1");
};

}  // namespace vls::editor::contour::ui
