#pragma once
// The mounting tab ("Монтаж"): the tool bar (element tools, ruler, protractor,
// grid and its step, zoom), the mounting plan in its scroll box, the element
// list and the three wall check lists. The plan is painted by the plain
// painter of editor/mounting; the tab keeps what a painting leaves (scale,
// picture, list-to-record map) for the element pages and the mouse editor.
//
// The element tools, the page buttons and list clicks stay disabled until the
// element pages exist; presses on the plan do nothing until the mouse editor
// exists.

#include "editor/mounting/planpainter.h"
#include "editor/ui/bitmapcanvas.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace vls {
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {
struct DrawingState;
}

namespace vls::editor {
struct ReloadContext;
}

namespace vls::editor::ui {

class MountingTab;

// The plan on screen: the picture of the last painting.
class TMountCanvas : public BitmapCanvas {
  Q_OBJECT
 public:
  TMountCanvas(MountingTab& tab, QWidget* parent);

 protected:
  void PaintTo(vls::Canvas& canvas) override;

 private:
  MountingTab& m_tab;
};

// What the tab needs of the rest of the main window.
struct MountingHost {
  std::function<vls::drawing::DrawingState*()> Drawing;  // the built drawing of the current order
  std::function<bool()> OrderListHasRows;
  std::function<bool()> TabCurrent;  // the mounting page is the main window's current page
};

class MountingTab : public QObject {
  Q_OBJECT
 public:
  MountingTab(const vls::Settings& settings, const vls::TextTable& texts, QWidget* page, MountingHost host);
  ~MountingTab() override;

  // --- controls
  QToolBar* ToolBar6 = nullptr;
  // The element tools (placing an element), then the loose-wall tool.
  QToolButton *ToolSvet, *ToolLustr, *ToolLustrK, *ToolTrub, *ToolSplit, *ToolRazm, *Toolkarn, *ToolFan,
      *ToolAlarm, *ToolTrans, *ToolDiff, *ToolMebel, *ToolZaklad, *ToolWall;
  QToolButton *ToolLine, *ToolAng, *ToolButton37;
  QLineEdit* EditStep1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QScrollArea* ScrollBoxForms = nullptr;
  TMountCanvas* ImageForms = nullptr;
  QListWidget* ListBoxMont = nullptr;
  QTabWidget* WallLists = nullptr;
  QListWidget *CheckWall, *CheckWallBold, *CheckGVL;
  QPushButton *ButtonNewSvet, *Button9;
  QWidget* PanelLine = nullptr;
  QPlainTextEdit* MemoLine = nullptr;
  QPushButton* Button4 = nullptr;

  // --- what the last painting left
  double MountPlanScale = 0, MountPickScale = 0;
  QImage MountPlanBitmap;  // the finished plan, the size of ImageForms
  QImage Picture;          // the picture of ImageForms, 5 pixels larger each way
  std::vector<int> MountElemNumbers;
  double PlanWidthCm = 0, PlanHeightCm = 0;
  double TiledWallLength = 0;
  mounting::PlanResult LastPlan;

  // --- view state
  double ViewZoom = 1.0;
  bool MountGridOn = false;
  bool RulerMode = false, ProtractorMode = false, RulerOpen = false;
  std::vector<int> RulerPoints;

  // Repaints the whole plan from the current drawing and drawing text.
  void DrawMountingPlan();
  // The drawing reload's stage, after the cut layout.
  void OrderReloaded(const vls::editor::ReloadContext& context);

  // --- view handlers
  void TabFormsShow();
  void ScrollBoxFormsResize();
  void ComboBox1Change();
  void ToolLineClick();
  void ToolAngClick();
  void ToolButton37Click();
  void EditStep1Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets(QWidget* page);
  void SizeToZoom();
  QString Text(int number) const;

  const vls::Settings& m_settings;
  const vls::TextTable& m_texts;
  MountingHost m_host;
  QWidget* m_page = nullptr;
  bool m_orderLoaded = false;
  QString m_drawingText;
  bool m_spayk = false;
};

// The mounting tab of a main window once its page is filled; null before.
MountingTab* FindMountingTab(QObject* mainWindow);

}  // namespace vls::editor::ui
