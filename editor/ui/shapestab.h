#pragma once
// The shapes tab ("Формы"): the element list of the order's drawing with its
// delete command, the tool bar (undo, redo, grid, dimensions, ruler, mirror),
// the picture settings, the zoom box and grid step, the canvas that shows the
// drawing at the chosen zoom, and the copy of a contour into a new order.
// The widgets show state and call the plain classes of editor/shapes; every
// write goes through the store step and is followed by the drawing reload.
// Figures are added and edited through the figure dialog; on the canvas the
// mouse pans the view and moves, turns and resizes pictures and Apply strips
// by their edit frame. The 3D view and the contour editor open through their
// commands; a command whose window does not exist yet stays disabled.

#include "editor/ui/editortabs.h"
#include "editor/ui/drawingtabhost.h"
#include "editor/shapes/figurerecords.h"
#include "editor/shapes/shapeselements.h"
#include "editor/shapes/shapesmouse.h"
#include "editor/shapes/shapesview.h"
#include "editor/ui/bitmapcanvas.h"
#include "editor/ui/rulertool.h"
#include "editor/views/shapespainter.h"
#include "geometry/multifactory.h"
#include "texts/textid.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace vls {
class Canvas;
class Database;
class Prompt;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {
struct DrawingState;
}

namespace vls::editor {
class DrawingEdits;
struct ReloadContext;
}  // namespace vls::editor

namespace vls::images {
struct CollectedPictures;
}

namespace vls::editor::ui {

class ShapesTab;
class TFormEditF;

// The shapes picture on screen.
class TFormsCanvas : public BitmapCanvas {
  Q_OBJECT
 public:
  explicit TFormsCanvas(ShapesTab& tab, QWidget* parent = nullptr);

 protected:
  void PaintTo(vls::Canvas& canvas) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  ShapesTab& m_tab;
};

// What the tab needs of the rest of the main window.
class ShapesHost : public DrawingTabHost {
 public:
  // The view switches shared with the construction tab: state and toggle.
  virtual bool GridOn() const = 0;
  virtual bool SizesOn() const = 0;
  virtual bool MirrorOn() const = 0;
  virtual void ToggleGrid() = 0;
  virtual void ToggleSizes() = 0;
  virtual void ToggleMirror() = 0;
  // Whether the contour chooser and the copy into a new order are there;
  // without them the export command is disabled.
  virtual bool ExportsContours() const { return false; }
  // The contour chooser ("TDlgExportContour"); null while it does not exist.
  virtual QDialog* ContourDialog() { return nullptr; }
  // Asks the version and writes the copy with this drawing text; the new
  // order then becomes the current one.
  virtual void CopyIntoNewOrder(const QString& bform) { Q_UNUSED(bform); }
  // A picture setting was switched: its registry value and its state.
  virtual void StoreFlag(const char* name, bool on) = 0;
  // The pictures this view gathered for an order, kept with its built drawing.
  virtual void KeepPictures(const vls::images::CollectedPictures& pictures) = 0;
};

class ShapesTab : public QObject {
  Q_OBJECT
 public:
  ShapesTab(vls::Database& db, vls::Settings& settings, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* page,
            std::unique_ptr<ShapesHost> host);
  ~ShapesTab() override;

  vls::editor::shapes::ShapesView& View() { return m_view; }
  vls::editor::shapes::ShapesMouse& Mouse() { return m_mouse; }
  const std::vector<int>& FormsElementNumbers() const { return m_numbers; }

  // --- controls (names of the design)
  QListWidget* ListBoxForms;
  QToolButton *ToolButtonAdd, *ToolButtonEdit, *ToolButtonDelete, *ToolButtonGrid, *ToolButtonSizes, *ToolUndo,
      *ToolRedo, *ToolLine, *ToolButtonMirror, *ToolButton3D, *ToolButtonContourEditor;
  QToolButton* ButtonCenter;
  // rectangle, triangle, segment, cut corner, rounding, removed corner, circle and ellipse cut-outs
  QToolButton *ToolButtonRectangle, *ToolButtonTriangle, *ToolButtonSegment, *ToolButtonCutCorner, *ToolButtonRounding,
      *ToolButtonRemoveCorner, *ToolButtonCircleCut, *ToolButtonEllipseCut;
  // polygon, contour and level transitions, shift and rotation, polygon by
  // points, picture, new point, break, curve, Apply strip, wall shift, corner cut
  QToolButton *ToolButtonPolygonCut, *ToolButtonContourLevel, *ToolButtonLevel, *ToolButtonShiftRotate,
      *ToolButtonPointsPolygon, *ToolButtonAddPicture, *ToolButtonAddPoint, *ToolButtonAddBreak, *ToolButtonAddCurve,
      *ToolApply, *ToolButtonWallShift, *ToolButtonCornerCut;
  // The figure dialog, made when it is first needed: its pages of every
  // figure kind with their sketches take longer to build than the whole rest
  // of the tab, and many sessions never add a figure.
  vls::editor::ui::TFormEditF* FigureDialog();
  QCheckBox *CheckBoxfl_automeasure, *CheckBoxfl_automeasure_frame, *CheckBoxvis_image_shift;
  QComboBox* ComboBoxMash;
  QLineEdit* EditStep;
  QToolButton* ToolButtonExportContour;  // "Экспорт контура в заказ"
  TFormsCanvas* Image;
  ViewRuler* FormsRuler = nullptr;  // ToolLine and its panel

  // --- the drawing reload: the element list and the picture follow the order row
  void OrderReloaded(const vls::editor::ReloadContext& context);

  // Fit, zoom and repaint.
  void RedrawFormsCanvas();
  void PaintTo(vls::Canvas& canvas);

  // --- commands
  void ListBoxFormsClick();
  // The add flow: the figure dialog on the page of the tool code (the
  // selector shown for the general add); after OK the new element is stored.
  void RunShapeTool(int toolCode, bool showSelector);
  // The edit flow: the selected element in the figure dialog; after OK its
  // record is rebuilt in place.
  void ListBoxFormsDblClick();
  void ToolButtonDeleteClick();  // delete the selected element
  void ToolButtonGridClick();    // grid
  void ToolButtonSizesClick();   // dimensions
  void ToolButtonMirrorClick();  // mirror
  // The switches shared with the construction tab changed there: the buttons
  // follow, a grid switched off gives the step back to the painter, and the
  // picture is painted again.
  void FollowViewSwitches();
  void ToolButtonExportContourClick();  // contour into a new order
  // "Центрировать": the selected picture or Apply strip moved to the middle of the drawing.
  void ButtonCenterClick();
  void ComboBoxMashChange();
  void ScrollBoxMouseWheel(bool up);
  void FollowHistory();
  // A ruler line was ended: with "save_measures" its record joins the drawing text.
  void RulerLineEnded();
  // The mouse on the canvas (the ruler tool off): pan, pick, drag, store.
  void CanvasPress(int x, int y);
  void CanvasMove(int x, int y, bool rightButton);
  void CanvasRelease(int x, int y);
  void CanvasDoubleClick();

 private:
  class Ruler;  // what the ruler reads of the view
  // The store step of the tab's commands from the text the list was built
  // from; then the drawing is reloaded. False when nothing was written.
  // `evenUnchanged`: the add, edit and delete commands store after OK also
  // when the text stayed as it was.
  bool StoreText(vls::editor::shapes::StoreCaller caller, const QString& changed, bool evenUnchanged = false);
  friend class TFormsCanvas;
  int SelectedElement() const;  // element number of the selected line; -1 when none
  void FollowSelectedKind();
  QStringList VertexLabels() const;
  void PrepareDialog();  // the outline the figure dialog's boxes name
  vls::editor::shapes::MouseView CanvasView() const;
  // The order places cut-outs by offsets along and across their side (OrderSteps::OrthogonalOffsets).
  bool OffsetsByState() const;
  void PlaceDefaults(vls::editor::shapes::FigureFields& fields) const;
  void FollowMouse(const vls::editor::shapes::ShapesMouse::Action& action);
  double SideLength(int corner) const;  // of the side that starts at global vertex `corner`
  bool ComposedOrSaid(const vls::editor::shapes::FigureRecord& composed);
  // Whether the figure of `record`, element `number` of the drawing text
  // `text` that holds it, comes out on the drawing as given: a circle or
  // an ellipse of points that stay apart, a cut-out inside the ceiling and
  // clear of its walls and of the other cut-outs. False when it would not,
  // and the user is told why.
  bool ComesOutOrSaid(const QString& record, int number, const QString& text);
  // Shows the figure dialog until it is cancelled or `compose` gives a record
  // of element `number` that comes out on the drawing text `textWith` makes
  // of it: a refused figure is told and keeps the dialog open with what was
  // typed. Nothing when cancelled or when `compose` gives nothing to write.
  std::optional<QString> RecordFromDialog(
      const std::function<std::optional<vls::editor::shapes::FigureRecord>()>& compose,
      const std::function<QString(const QString&)>& textWith, int number);
  void BuildWidgets(QWidget* page);
  void PictureFlag(QCheckBox* box, bool& flag, const char* name);
  void PictureShift(bool on);
  QString Text(vls::TextId id) const;
  qint64 Order() const;
  vls::drawing::DrawingState* Drawing() const;
  std::vector<double> Vertices(bool x) const;

  vls::Database& m_db;
  vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  std::unique_ptr<ShapesHost> m_host;
  QWidget* m_page = nullptr;  // the tab page, the figure dialog's parent
  vls::editor::ui::TFormEditF* m_figureDialog = nullptr;
  vls::editor::shapes::ShapesView m_view;
  ShapesCanvasInputs m_paint;
  std::vector<int> m_numbers;  // element number of each line of the list
  QString m_shownText;         // the drawing text the list was built from
  qint64 m_shownOrder = 0;
  bool m_builtMirror = false;       // the mirror state of the last build of this view
  CMultiFactory m_noDrawingRulers;  // the ruler's container while no drawing is built
  vls::editor::shapes::ShapesMouse m_mouse;
  std::optional<vls::editor::shapes::CanvasPoint> m_frameAt;  // the edit frame's centre while shown
};

}  // namespace vls::editor::ui
