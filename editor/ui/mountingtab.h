#pragma once
// The mounting tab ("Монтаж"): the tool bar (element tools, ruler, protractor,
// grid and its step, zoom), the mounting plan in its scroll box, the element
// list and the three wall check lists. The plan is painted by the plain
// painter of mounting/; the tab keeps what a painting leaves (scale,
// picture, list-to-record map) for the element pages and the mouse editor.
//
// The mouse on the plan is the mouse editor of editor/mounting: the canvas
// hands it each press, move and release; the overlay of the active page's
// element is drawn over the plan copy at the point it names.

#include "editor/ui/editortabs.h"
#include "editor/ui/drawingtabhost.h"
#include "editor/mounting/mountedits.h"
#include "editor/mounting/mountmouse.h"
#include "mounting/planpainter.h"
#include "editor/shapes/shapeselements.h"
#include "editor/ui/bitmapcanvas.h"
#include "texts/textid.h"

#include <QImage>
#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QComboBox;
class QMouseEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace vls {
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

namespace vls::editor::ui {

class MountingTab;
class MountingMouseView;
class MountingPages;

// The plan on screen: the picture of the last painting.
class TMountCanvas : public BitmapCanvas {
  Q_OBJECT
 public:
  TMountCanvas(MountingTab& tab, QWidget* parent);

 protected:
  void PaintTo(vls::Canvas& canvas) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MountingTab& m_tab;
};

// What the tab needs of the rest of the main window.
class MountingHost : public DrawingTabHost {
 public:
  virtual ~MountingHost() = default;

  // The mounting page is the main window's current page.
  virtual bool TabCurrent() const = 0;
  // What the element pages store through and ask with.
  virtual vls::Database& Db() = 0;
  virtual vls::Prompt& Prompt() = 0;
  // After a ruler pick on the plan: the shapes tab's ruler overlay is drawn
  // again (nothing while no shapes tab draws one).
  virtual void RulerOverlay() {}
};

class MountingTab : public QObject {
  Q_OBJECT
 public:
  // `viewZoom` is the zoom the multi-texture view shares; it outlives the tab.
  MountingTab(const vls::Settings& settings, const vls::TextTable& texts, QWidget* page,
              std::unique_ptr<MountingHost> host, double& viewZoom);
  ~MountingTab() override;

  // --- controls
  QToolBar* ToolBarMounting = nullptr;
  // The element tools (placing an element), then the loose-wall tool.
  QToolButton *ToolSvet, *ToolLustr, *ToolLustrK, *ToolTrub, *ToolSplit, *ToolRazm, *Toolkarn, *ToolFan, *ToolAlarm,
      *ToolTrans, *ToolDiff, *ToolMebel, *ToolZaklad, *ToolWall;
  QToolButton *ToolWallBold = nullptr, *ToolButtonGypsumSheets = nullptr;  // tiled walls, gypsum-fibre sheets
  QToolButton *ToolLine, *ToolAng, *ToolButtonGrid;
  QLineEdit* EditStep = nullptr;
  QComboBox* ComboBoxZoom = nullptr;
  QScrollArea* ScrollBoxForms = nullptr;
  TMountCanvas* ImageForms = nullptr;
  QListWidget* ListBoxMont = nullptr;
  QTabWidget* WallLists = nullptr;
  QListWidget *CheckWall, *CheckWallBold, *CheckGVL;
  QPushButton *ButtonNewSvet = nullptr, *ButtonAcceptLight = nullptr;
  MountingPages* PageControlElements = nullptr;
  QPlainTextEdit* MemoNotes = nullptr;     // the notes for the mounting crew
  QPushButton* ButtonSaveNotes = nullptr;  // stores them
  QToolButton *ToolMontDel = nullptr, *ToolUndo = nullptr, *ToolRedo = nullptr;
  QMenu* PopupMenuPlan = nullptr;     // the plan's popup
  QAction* MenuItemDelete = nullptr;  // "Удалить" in it
  QWidget* PanelLine = nullptr;
  QPlainTextEdit* MemoLine = nullptr;
  QPushButton* ButtonResetLine = nullptr;

  // --- what the last painting left
  double MountPlanScale = 0, MountPickScale = 0;
  QImage MountPlanBitmap;  // the finished plan, the size of ImageForms
  QImage Picture;          // the picture of ImageForms, 5 pixels larger each way
  std::vector<int> MountElemNumbers;
  double PlanWidthCm = 0, PlanHeightCm = 0;
  double TiledWallLength = 0;
  mounting::PlanResult LastPlan;

  // --- element pages
  int ArmedTool = 0;                        // the kind whose tool is armed, 0 for none
  QPointF MountPoint;                       // the position of the element chosen in the list
  double RulerStartX = 0, RulerStartY = 0;  // the chosen installation dimension's first end

  // --- the mouse editor (element, dimension and ruler state) and what it shows
  std::unique_ptr<mounting::MountMouseHost> MouseView;  // the tab as the editor sees it
  std::unique_ptr<mounting::MountMouse> Mouse;
  QString StatusStrip;  // the status strip's text

  // --- view state
  double& ViewZoom;  // shared with the multi-texture view
  bool MountGridOn = false;
  bool RulerMode = false, ProtractorMode = false;

  // Repaints the whole plan from the current drawing and drawing text.
  void DrawMountingPlan();
  // The plan copy restored and the overlay of the active page drawn at a plan point.
  void HandleMountCanvas(QPointF point);
  // What the mouse editor sees of the tab now.
  mounting::MountScene MouseScene() const;
  // The drawing reload's stage, after the cut layout.
  void OrderReloaded(const vls::editor::ReloadContext& context);

  // --- element commands
  void ToolClick(int kind);
  void ClearElementTools();
  void ButtonNewClick();
  void ButtonAcceptClick();
  void ListBoxMontClick();
  void CentreClick(int page);
  void ToolMontDelClick();
  void ButtonRemoveDimensionsClick();
  void ButtonSaveNotesClick();
  // The wall and sheet list tools and their pages' accept.
  void SideListToolClick(int kind);
  void SideListAcceptClick(int kind);
  // The last list line of an element of `kind`, -1 for none.
  int LastLineOfKind(int kind) const;
  // A new element of the list kind with `sides`, stored and chosen.
  void AddSideList(int kind, const std::vector<int>& sides);
  // The record of a list line; recordIndex -1 for no line.
  mounting::ListedRecord ListedLine(int line) const;
  // A light or a fitting set into the film whose typed position lies off the
  // ceiling: told, and true (the caller stores nothing).
  bool RefusedOffTheCeiling(const mounting::MountElement& element);
  // Stores a changed drawing text through the drawing tabs' store step;
  // true when it was written.
  bool StoreText(vls::editor::shapes::StoreCaller caller, const QString& changed);

  // --- view handlers
  void TabFormsShow();
  void ScrollBoxFormsResize();
  void ComboBoxZoomChange();
  void ToolLineClick();
  void ToolAngClick();
  void ToolButtonGridClick();
  void EditStepChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class MountingMouseView;
  void BuildWidgets(QWidget* page);
  void BuildMouse();
  void ShowStatus(const QString& text);
  void SizeToZoom();
  QString Text(vls::TextId id) const;
  vls::drawing::DrawingState* Drawing() const;
  vls::editor::DrawingEdits* Edits() const;
  QListWidget* SideListOf(int kind) const;
  std::vector<int> CheckedSides(int kind) const;

  const vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  std::unique_ptr<MountingHost> m_host;
  QWidget* m_page = nullptr;
  bool m_orderLoaded = false;
  QString m_drawingText;
  qint64 m_shownOrder = 0;
  qint64 m_notesOrder = 0;  // the order whose notes MemoNotes shows
  bool m_spayk = false;
};

}  // namespace vls::editor::ui
