#pragma once
// The construction tab ("Построение"): the tool bar (undo, redo, grid,
// dimensions, mirror, rotate, letters or numbers, delete, construction, zoom),
// the vertex-count panel, the canvas with the solved outline, the grid-step
// field and deviation label, the sides-and-diagonals tree with its length
// entry, and the measurement memo. The widgets show state and call the
// editor's plain classes; every write goes through DrawingEdits and is
// followed by the drawing reload.

#include "editor/constructionview.h"
#include "editor/ui/bitmapcanvas.h"
#include "editor/drawingedits.h"
#include "editor/drawingreload.h"
#include "editor/measurements.h"
#include "editor/partialconstruction.h"
#include "editor/ui/anglespage.h"
#include "editor/ui/outlinetools.h"
#include "editor/ui/windowresize.h"
#include "texts/textid.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace vls {
class Canvas;
class Database;
class Prompt;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {
class SolveProgressDialog;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::editor::ui {

class ConstructionTab;
class ViewRuler;

// The construction picture on screen: paints the tab's view on an off-screen
// bitmap and feeds mouse, wheel and size events to the view.
class TBaseCanvas : public BitmapCanvas {
  Q_OBJECT
 public:
  explicit TBaseCanvas(ConstructionTab& tab, QWidget* parent = nullptr);

 protected:
  void PaintTo(vls::Canvas& canvas) override;
  void resizeEvent(QResizeEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  ConstructionTab& m_tab;
};

// What the tab needs of the rest of the main window.
class ConstructionHost {
 public:
  virtual ~ConstructionHost() = default;

  // The current order: every edit of the tab runs through it (one
  // transaction with the reload that follows, one notice).
  virtual vls::orders::CurrentOrder& Order() = 0;
  virtual qint64 CurrentOrder() const = 0;  // the order list's current order (0: none)
  virtual bool OrderLoaded() const = 0;     // its card was filled
  virtual bool OrderListHasRows() const = 0;
  virtual bool ComponentsMode() const = 0;  // the list shows component orders
  virtual bool TabActive() const = 0;       // the construction tab is the shown page
  virtual void ReopenOrderList() = 0;       // recovery after a failed read
  virtual void ApplyTabs(const DrawingTabs& tabs) = 0;
  // Runs `write`, a change of order `id`'s drawing text to `bform`, keeping a
  // divided ceiling's parts in step with the outline it gives (asking first
  // when parts go or their orders are written again). False when the user
  // declined or `write` wrote nothing. By default `write` alone.
  virtual bool WriteOutline(qint64 id, const QString& bform, const std::function<bool()>& write) {
    Q_UNUSED(id);
    Q_UNUSED(bform);
    return write();
  }
  virtual void Reloaded() {}  // a drawing reload ended (LastReload() tells how)
  // The order's texture (roll width and shrink coefficient) for the film
  // cut-off; nothing when the catalogue does not hold it.
  virtual std::optional<TextureWidth> TextureOf(qint64 texture) const {
    Q_UNUSED(texture);
    return std::nullopt;
  }
};

class ConstructionTab : public QObject {
  Q_OBJECT
 public:
  // When the tab's controls are made: with the tab, or once its page is
  // first shown (MakeControls). Until then the drawing reload and every
  // command run as they do with the controls, and the controls show the
  // last reload when they are made.
  enum class Controls { Now, Later };
  ConstructionTab(vls::Database& db, const vls::Settings& settings, const vls::TextTable& texts, vls::Prompt& prompt,
                  QWidget* page, std::unique_ptr<ConstructionHost> host, Controls controls = Controls::Now);
  ~ConstructionTab() override;
  // Makes the controls on the page, showing the order the last reload
  // built; nothing when they are made already.
  void MakeControls();
  bool ControlsMade() const { return ImageBaseForm != nullptr; }

  // --- the engine side
  DrawingReload& Reload() { return m_reload; }
  DrawingEdits& Edits() { return m_edits; }
  ConstructionView& View() { return m_view; }
  OutlineTools& Tools() { return *m_tools; }
  const MeasureState& Measures() const { return m_measures; }
  const ReloadOutcome& LastReload() const { return m_last; }
  // The contours the current order would have with the drawing text `bform`
  // (nothing when it does not build); the views are left as they are.
  std::optional<std::pair<DoubleRows, DoubleRows>> PreviewContours(const QString& bform);
  // A write of the current order's drawing text through the host's
  // WriteOutline (see ConstructionHost).
  bool WriteKeepingParts(const QString& bform, const std::function<bool()>& write);
  // Runs the reload stage `name` alone on the order the last reload built,
  // when that order is still the current one: a tab made after that reload
  // (at its first showing) shows that order as if it had been there. A tab
  // made while a reload runs (its page shown because the reload closed the
  // page on screen) missed that reload's stages: its stage runs once the
  // reload is through.
  void CatchUpStage(const QString& name);
  // Whether a drawing reload runs now.
  bool Reloading() const { return m_loading; }

  // --- controls (names of the design)
  // The drawing tools ("ToolBar4"); other subsystems add the buttons of their windows.
  // All of them null until the controls are made.
  QToolBar* DrawingToolBar = nullptr;
  QToolButton *ToolUndo = nullptr, *ToolRedo = nullptr, *ToolButtonGrid = nullptr, *ToolButtonSizes = nullptr,
              *ToolButtonMirror = nullptr, *ToolButtonRotate = nullptr, *ToolButtonLetters = nullptr,
              *ToolButtonDeleteAll = nullptr, *ButtonReDraw = nullptr;
  QComboBox* ComboBaseZoom = nullptr;
  QLabel *LabelAngles = nullptr, *LabelLastVertex = nullptr;
  QLineEdit *EditpAng = nullptr, *EditUD = nullptr;
  QSpinBox* UpDown = nullptr;
  QPushButton* ButtonApplyAng = nullptr;
  QWidget* ScrollBoxBaseForm = nullptr;
  TBaseCanvas* ImageBaseForm = nullptr;
  QWidget* PanelStep = nullptr;
  QLabel *LabelPogr = nullptr, *LabelStepBase = nullptr;
  QLineEdit* EditStepBase = nullptr;
  QTabWidget* PageControlBase = nullptr;
  QWidget* TabSheetLines = nullptr;
  QLabel* LabelSides = nullptr;
  QTreeWidget* TreeView = nullptr;
  QLineEdit *EditOrtView = nullptr, *EditOrt = nullptr;
  QPushButton *ButtonApply = nullptr, *ButtonRightAngles = nullptr, *ButtonExpTree = nullptr,
              *ButtonCollapTree = nullptr;
  QWidget* TabSheetPoints = nullptr;         // the coordinates page
  QTableWidget* StringGridPoints = nullptr;  // "X" and "Y" of every vertex of the built outline
  QLabel* LabelMeasures = nullptr;
  QPlainTextEdit* MemoLength = nullptr;
  QPushButton* ButtonApplyLength = nullptr;

  // --- pieces of the tab kept in files of their own
  AnglesPage* Angles = nullptr;    // the angles page
  ViewRuler* BaseRuler = nullptr;  // ToolLineBase and its panel
  // The picture of a room that could not be solved (no vertex when solved).
  const PartialLayout& Partial() const { return m_partial; }

  // --- used by those pieces
  qint64 Order() const { return m_order; }
  vls::Database& Database() { return m_db; }
  bool GuardedRead(const std::function<void()>& read) { return Guarded(read); }
  bool StoreEdit(const std::function<bool(qint64 order)>& write) { return Store(write, false); }
  // StoreEdit for a whole outline that replaced the drawing: its undo
  // history starts afresh (the new outline cannot be undone).
  bool StoreNewOutline(const std::function<bool(qint64 order)>& write) { return Store(write, true); }
  // A warning of the tab or of a reload stage: while the order's rows are
  // being written (a reload, an action of the current order) it waits for
  // the transaction's end, so that no box waits for the user meanwhile.
  void Warn(const QString& text);
  // Selects the side that starts at `vertex` in the sides tree; none for the
  // last vertex (its side closes the outline).
  void SelectSideOf(int vertex);
  // What the outline tools read of the tab.
  bool DrawingBuilt() const { return m_last.ran; }
  bool NumberLabels() const { return m_view.indexLabels; }
  QWidget* DrawingCanvas();
  QWidget* LengthPages();
  void SetStepPainter(std::function<void(vls::Canvas&)> painter) { m_stepPainter = std::move(painter); }
  std::optional<TextureWidth> TextureOf(qint64 texture) const { return m_host->TextureOf(texture); }
  std::optional<qint64> OrderTexture(qint64 order);
  // An order is shown and no reload runs: a size change of the window builds
  // its drawing again for the new space.
  bool FollowsWindowSize() const;

  // --- the drawing reload of the current order
  void LoadOrderDrawing();
  // Fit, zoom and repaint the canvas (after a change of a view setting).
  void RedrawBaseForm();
  // Shows the whole room from the home origin, at the zoom at which it fits
  // (a room new to the tab, such as a joined ceiling).
  void ShowWholeRoom();
  // After a change of the interface language: the deviation of the shown
  // drawing in the new language (the language pass puts the label's design
  // caption back).
  void ShowDeviationInLanguage();
  // The last build's deviation on its label again, after a language pass of
  // the page alone (the controls' first showing) put the design caption back.
  void ShowDeviationLabel();
  // The picture the canvas shows, and painting it on any canvas.
  ConstructionPicture Picture() const;
  void PaintTo(vls::Canvas& canvas);

  // --- commands of the tab
  void ButtonApplyClick();          // a length of the tree
  void ButtonApplyLengthClick();    // the memo
  void ButtonApplyAngClick();       // the vertex count
  void ButtonRightAnglesClick();    // right angles everywhere
  void ToolButtonDeleteAllClick();  // delete the construction
  void ButtonReDrawClick();         // construct now
  void ToolUndoClick();
  void ToolRedoClick();
  void ToolButtonGridClick();     // grid
  void ToolButtonSizesClick();    // dimensions
  void ToolButtonMirrorClick();   // mirror
  void ToolButtonRotateClick();   // rotate a quarter turn
  void ToolButtonLettersClick();  // letters or numbers
  void ComboBaseZoomChange();
  void TreeViewClick();
  // The mirrored view set from another tab (the print tab's "Отразить").
  void SetMirror(bool on);

 signals:
  // The grid, dimension or mirror switch changed; the shapes tab shares them.
  void ViewSwitched();
  // The mirrored view was switched (the print tab shows it too).
  void MirrorSwitched(bool on);

 private:
  // What the tab hands its pieces: each a set of callbacks into the tab, so
  // that the pieces never hold the tab itself.
  ConstructionToolHost ToolHost();
  AnglesPageHost AnglesHost();
  OutlineToolsHost ToolsHost();
  ResizeFollower ResizeHost();

  friend class TBaseCanvas;
  // What a reload of the current order is given now.
  ReloadInputs ReloadInputsNow() const;
  void BuildWidgets(QWidget* page);
  // What the last reload shows on the controls (when they are made).
  void ShowReloadOnControls();
  // The size of the construction picture: the canvas's, or before the
  // controls are made the least size a canvas has before it is laid out,
  // which is the size a hidden page's canvas keeps until it is shown.
  QSize PictureSize() const;
  QToolBar* BuildToolBar(QWidget* page, QVBoxLayout* outer);
  void BuildVertexCountRow(QWidget* page, QVBoxLayout* outer);
  QVBoxLayout* BuildDrawingPanel(QSplitter* split);  // returns the panel's column
  void BuildRuler(QToolBar* bar, QVBoxLayout* leftLayout);
  void BuildLengthPages(QSplitter* split);
  void BuildLinesPage();
  void BuildPointsPage();
  void ShowToolStates();
  void ConnectToolBar();
  void ConnectVertexCount();
  void ConnectLengths();
  void FillSidesTree();
  // The coordinates the points grid shows, kept for controls made later.
  void KeepPoints(bool otherOrder);
  void ShowPointsGrid();
  void ShowVertexCount(int lastVertex);
  void FollowHistory();
  // Undo and redo on this tab: the next build solves or keeps the stored
  // coordinates as the restored steps say.
  void FollowStoredCoordinates();
  // Runs a read; a failure is told (908/909), the order list is reopened and
  // false returned.
  bool Guarded(const std::function<void()>& read);
  bool Store(const std::function<bool(qint64 order)>& write, bool newOutline);
  int NodeOf(QTreeWidgetItem* item) const;
  void SelectNode(int node);
  QString Text(vls::TextId id) const;

  vls::Database& m_db;
  QWidget* m_page;
  const vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  std::unique_ptr<ConstructionHost> m_host;
  DrawingReload m_reload;
  vls::drawing::SolveProgressDialog* m_solveProgress = nullptr;  // made at the first reload
  DrawingEdits m_edits;
  ConstructionView m_view;
  MeasureState m_measures;
  ReloadOutcome m_last;
  PartialLayout m_partial;
  bool m_loading = false;             // a drawing reload runs
  QStringList m_catchUpsAfterReload;  // stages of tabs made while it ran
  qint64 m_pointsGridOrder = 0;       // the order whose coordinates the points grid shows
  QList<QStringList> m_points;        // what the points grid shows
  std::vector<SideNode> m_nodes;
  std::vector<QTreeWidgetItem*> m_items;
  qint64 m_order = 0;
  int m_holdingWarnings = 0;  // reloads in progress: warnings wait
  QStringList m_heldWarnings;
  OutlineTools* m_tools = nullptr;
  // While set, the canvas shows this picture (the step-by-step construction).
  std::function<void(vls::Canvas&)> m_stepPainter;
};

}  // namespace vls::editor::ui
