#pragma once
// The cutting tab ("Раскрой"): the tool bar (undo, redo, grid, dimensions,
// curves, zoom, grid step), the cutting view, the seam, shrink and trimming
// settings with the accept button, the texture and colour choice, the curves
// panel and the cutting note. Every edited setting lays the cut again at once
// and shows it as pending; "Принять" searches for a better cut, stores the
// settings and reloads the drawing. The widgets show state and call the
// plain classes of editor/cut.

#include "editor/ui/editortabs.h"
#include "editor/ui/drawingtabhost.h"
#include "construct/cut/ordercut.h"
#include "editor/cut/cutaccept.h"
#include "editor/cut/cutsettings.h"
#include "editor/cut/cutview.h"
#include "editor/cut/cutwrites.h"
#include "editor/ui/bitmapcanvas.h"
#include "editor/ui/rulertool.h"
#include "geometry/multifactory.h"
#include "texts/textid.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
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
class SolveProgressDialog;
}  // namespace vls::drawing

namespace vls::editor {
class DrawingEdits;
struct ReloadContext;
}  // namespace vls::editor

namespace vls::editor::ui {

class CutTab;

// The cutting picture on screen: paints the tab's view on an off-screen
// bitmap and feeds mouse, wheel and size events to the view.
class TCutCanvas : public BitmapCanvas {
  Q_OBJECT
 public:
  explicit TCutCanvas(CutTab& tab, QWidget* parent = nullptr);

 protected:
  void PaintTo(vls::Canvas& canvas) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  CutTab& m_tab;
};

// What the tab needs of the rest of the main window; the accept asks it for
// the catalogue's roll widths and catalogues.
class CutHost : public DrawingTabHost, public vls::editor::cut::AcceptHost {
 public:
  std::optional<double> RollWidthOf(qint64 texture) const override = 0;
  int CatalogOf(int texture) const override = 0;
  virtual void RecalcOrderTotals() = 0;
  virtual void SeamsAccepted() = 0;         // the calculation that may follow an accepted cut
  virtual void MarkTab(bool accepted) = 0;  // the tab's accepted or pending mark
  // Texture and colour lists of the order and their choice (the order card's writes).
  virtual void FillMaterial(QComboBox& textures, QComboBox& colours, int catalog, int texture, int colour) = 0;
  virtual void ChooseTexture(int texture) = 0;  // 0: the texture text emptied
  virtual void ChooseColour(int colour) = 0;    // 0: the colour text emptied
  virtual int PickedId(const QComboBox& box, int index) const = 0;
  // The art-print area (m²) the view painted in the strip frame for an order.
  virtual void KeepPaintedArea(qint64 order, double area) = 0;
};

class CutTab : public QObject {
  Q_OBJECT
 public:
  CutTab(vls::Database& db, const vls::Settings& settings, const vls::TextTable& texts, vls::Prompt& prompt,
         QWidget* page, std::unique_ptr<CutHost> host);
  ~CutTab() override;

  vls::editor::cut::CutView& View() { return m_view; }
  const vls::editor::cut::CutSettingsState& Settings() const { return m_state; }
  const vls::cut::CutStageResult& Layout() const { return m_result; }

  // --- controls (names of the design)
  QToolButton *ToolUndo, *ToolRedo, *ToolButtonGrid, *ToolButtonSizes, *ToolCurv, *ToolLine;
  ViewRuler* CutRuler = nullptr;  // ToolLine and its panel
  QComboBox* ComboBoxZoom;
  QLineEdit* EditStep;
  QWidget* ScrollBoxWork;
  TCutCanvas* ImageWork;
  QComboBox *ComboBoxSeamTexture, *ComboBoxSeamColour;
  QRadioButton *RadioPar, *RadioPerp;
  QComboBox* RadioShovP;
  QComboBox* EditShov;
  QSpinBox* UpDownShov;
  QTabBar* PageControlLR;
  QLabel* LabelShov;  // what the laid cut is: direction, pair, reference, offset
  QLineEdit *Editotst, *EditKusad, *EditKusadY, *EditShovShift, *EditSobr, *Editksobr;
  QComboBox* ComboMirror;  // the stored panel view, shown only
  QPushButton* ButtonShovApply;
  QWidget* TabSheetSeams;  // the seam settings; locked once the order is in production
  // The figures of the laid cut: texture, roll width, angles and the areas.
  QLineEdit *EditFakt, *EditSFakt, *EditSAng;
  QLabel *LabelPayableArea, *LabelPaidRemnant, *LabelTrims, *LabelFilm, *LabelWaste, *LabelTotal;
  QWidget* PanelAng;
  QListWidget* CheckCurv;
  QPushButton *ButtonAllSides, *ButtonResetSides;
  QPlainTextEdit* MemoNotes;
  QPushButton* ButtonSaveNotes;

  // --- the drawing reload: the cut it laid (none when its cut stage did not
  // run) and the order row's settings
  void OrderReloaded(const vls::editor::ReloadContext& context, const vls::cut::CutStageResult& laid);

  // Fit, zoom and repaint; painting on any canvas.
  void RedrawCutting();
  void PaintTo(vls::Canvas& canvas);

  // --- commands
  void ButtonShovApplyClick();
  void SettingChanged();        // a seam control: pending, laid again
  void ShrinkKeyUp();           // EditKusad / EditKusadY
  void SeamAllowanceKeyUp();    // EditShovShift / EditSobr / Editksobr
  void LayoutDirectionClick();  // RadioPar / RadioPerp
  void EditShovCloseUp();
  void ToolButtonGridClick();
  void ToolButtonSizesClick();
  void ToolCurvClick();
  void CheckCurvClickCheck();
  void ButtonAllSidesClick();
  void ButtonResetSidesClick();
  void ButtonSaveNotesClick();
  void ComboBoxZoomChange();

 private:
  class Ruler;  // what the ruler reads of the view
  friend class TCutCanvas;
  void BuildWidgets(QWidget* page);
  void FillReferences(bool perpendicular, int selected);
  void MarkPending(bool pending);
  void LayPending();
  void FillCurves();
  void ShowSeamCaption();
  void ShowFigures();
  void EditShovKeyPress();  // Enter in the pair box: the pair of the typed name
  void FollowHistory();
  bool Guarded(const std::function<void()>& write);
  // `write` of the shown order as one action of the current order, with the
  // drawing's reload that follows it; false when it failed (told).
  bool StoreEdit(const std::function<void(qint64 order)>& write);
  QString Text(vls::TextId id) const;
  qint64 Order() const;
  vls::drawing::DrawingState* Drawing() const;  // the built drawing, null while none is
  vls::editor::DrawingEdits* Edits() const;
  // The vertices of the cut contours a ruler click snaps to (x or y), by contour.
  vls::cut::Rows CutVertices(bool x) const;
  qint64 m_rulerOrder = 0;          // the order whose ruler lines the container holds
  CMultiFactory m_noDrawingRulers;  // the ruler's container while no drawing is built

  vls::Database& m_db;
  const vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  std::unique_ptr<CutHost> m_host;
  vls::editor::cut::CutView m_view;
  vls::editor::cut::CutSettingsState m_state;
  vls::editor::cut::CurveRangeSelection m_range;
  vls::cut::CutStageResult m_result;
  bool m_filling = false;  // controls are being filled from the order
  bool m_curvesMode = false;
  QString m_drawingText;  // the order's bform as last reloaded (its art prints)
  vls::drawing::SolveProgressDialog* m_progress = nullptr;
};

}  // namespace vls::editor::ui
