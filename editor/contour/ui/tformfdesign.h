#pragma once
// The free contour editor's window: the point panel and the ruler panel on
// the left, the tool bar, and the drawing over a picture and a grid. Every
// command is a call on ContourDesign (editor/contour); the window paints the
// layers and asks the questions.

#include "editor/contour/contourdesign.h"
#include "editor/contour/contourpointer.h"
#include "editor/contour/contourwriter.h"

#include <QDialog>
#include <functional>
#include <QImage>
#include <QWidget>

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

// The drawing area: shows the screen layer and hands the pointer, the wheel
// and its size to the window.
class ContourView : public QWidget {
  Q_OBJECT
 public:
  explicit ContourView(QWidget* parent);
  QImage Front;
  std::function<void(PointerEvent::Kind, QPoint)> Pointer;
  std::function<void(bool up)> WheelTurned;
  std::function<void(QSize)> Resized;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;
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

  // --- layers
  QImage ImageForms, ImageNet, CanvasCopy, Picture;

  // --- controls (names of the design)
  QToolBar* ToolBar1;
  QToolButton *TooledDot, *ToolCont, *ToolNewDot, *ToolImg, *ToolButton1, *ToolButton10, *ToolButton15, *ToolButton17,
      *ToolViewMes, *ToolButton18, *ToolButton9, *ToolButton5, *ToolButton16, *ToolUndo, *ToolRedo, *ToolNet,
      *ToolButton12;
  QComboBox* ComboBoxMash;
  QLabel* Label1;
  QListWidget* ListBoxDot;
  QLineEdit *EditX, *EditY, *EditS;
  QPushButton *BitBtn4, *BitBtn6, *Button5;
  QCheckBox* CheckOrtho;
  QWidget* PanelLine2;
  QLabel* Label182;
  QPlainTextEdit* MemoLine2;
  ContourView* ScrollBox1;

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
  void ToolButton1Click();   // scale to side AB
  void ToolButton10Click();  // grid width
  void ToolButton15Click();  // grid to figure
  void ToolButton9Click();   // delete all
  void ToolButton5Click();   // save into the order
  void ToolButton16Click();  // re-measure the order's sides
  void ToolUndoClick();
  void ToolRedoClick();
  void ToolNetClick();
  void ToolButton12Click() { close(); }  // exit
  void ToolButton17Click();              // ruler
  void ToolViewMesClick();
  void ToolButton18Click();  // mirror
  void Button5Click();       // ruler reset
  void ListBoxDotClick();
  void BitBtn4Click();  // set the point
  void BitBtn6Click();  // delete the point
  void ComboBoxMashChange();
  void HandlePointer(PointerEvent::Kind kind, QPoint at);
  void Wheel(bool up);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QString Text(int number) const;
  void BuildWidgets();
  void FollowModes();
  void FollowHistory();
  void ShowZoom();
  void Resize(QSize size);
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
