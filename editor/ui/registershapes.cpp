#include "editor/ui/registershapes.h"

#include "editor/drawingreload.h"
#include "editor/shapes/contourcopy.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/shapestab.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/ordertabservices.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace zakaz = vls::records::zakaz;

namespace vls::editor::ui {

namespace {

// Right after the drawing build: the element list is the build's legend.
constexpr int RankShapesTab = RankMultiTexture - 1;
const QString kShapesStage = QStringLiteral("shapestab");

// What the shapes tab's registration hands its page fill and its hook-up.
struct ShapesEnv {
  vls::shell::Shell& shell;
  vls::shell::WindowRegistry& windows;
  QWidget* main;
  std::function<Prompt&()> prompt;
  EditorTabs& tabs;
  vls::orders::CurrentOrder& current;
  vls::images::LoadedDrawing& loaded;
  const vls::orders::OrderTabServices& card;
};

// The shapes tab's host in the main window: the drawing tabs' part, the view
// switches of the construction tab, the contour chooser, the copy into a new
// order and the stored picture settings.
class MainWindowShapesHost final : public LinkedDrawingTabHost<ShapesHost> {
 public:
  MainWindowShapesHost(std::shared_ptr<const ShapesEnv> env, bool contourWindow)
      : LinkedDrawingTabHost(env->current, env->tabs), m_env(std::move(env)), m_contourWindow(contourWindow) {}

  bool GridOn() const override { return Construction() && Construction()->View().grid; }
  bool SizesOn() const override { return Construction() && Construction()->View().showSizes; }
  bool MirrorOn() const override { return Construction() && Construction()->View().mirror; }
  void ToggleGrid() override {
    if (ConstructionTab* c = Construction()) c->ToolButtonGridClick();
  }
  void ToggleSizes() override {
    if (ConstructionTab* c = Construction()) c->ToolButtonSizesClick();
  }
  void ToggleMirror() override {
    if (ConstructionTab* c = Construction()) c->ToolButtonMirrorClick();
  }
  bool ExportsContours() const override { return m_contourWindow; }
  QDialog* ContourDialog() override {
    if (!m_contourWindow) return nullptr;
    return qobject_cast<QDialog*>(m_env->windows.window(QStringLiteral("TDlgExportContour"), m_env->main));
  }
  void CopyIntoNewOrder(const QString& bform) override {
    vls::orders::CurrentOrder& current = m_env->current;
    if (!current.Attached() || current.Id() <= 0 || !m_env->card.tab) return;
    const qint64 source = current.Id();
    const std::optional<QString> version = m_env->card.tab->AskCopyVersion(
        variantToString(zakaz::numzak.value(current.Row())), zakaz::dvers.in(current.Row()));
    if (!version) return;
    qint64 id = 0;
    try {
      id = shapes::CopyContourIntoNewOrder(*current.Context(), source, bform, *version);
    } catch (const vls::DatabaseError& e) {
      m_env->prompt().failure(e);
      return;
    }
    // The new order becomes the current one and is loaded.
    current.Open(int(id), true);
  }
  void StoreFlag(const char* name, bool on) override {
    vls::shell::Shell& shell = m_env->shell;
    if (!shell.Store) return;
    shell.Store->setValue(QString::fromLatin1(name), on ? QStringLiteral("1") : QStringLiteral("0"));
    shell.Store->sync();
  }
  void KeepPictures(const vls::images::CollectedPictures& pictures) override { m_env->loaded.KeepPictures(pictures); }

 private:
  ConstructionTab* Construction() const { return m_env->tabs.construction.data(); }

  std::shared_ptr<const ShapesEnv> m_env;
  bool m_contourWindow;  // the contour chooser is registered
};

// The construction tab's reload lists the elements of every order it builds
// on this tab, and both views share one grid, dimension and mirror switch.
// False while either tab is not made.
bool HookUpShapesTab(const EditorTabs& tabs) {
  ShapesTab* shapes = tabs.shapes;
  ConstructionTab* c = tabs.construction;
  if (!shapes || !c) return false;
  c->Reload().Stages().Add(kShapesStage, RankShapesTab,
                           [shapes](const ReloadContext& context) { shapes->OrderReloaded(context); });
  QObject::connect(c, &ConstructionTab::ViewSwitched, shapes, &ShapesTab::FollowViewSwitches, Qt::UniqueConnection);
  return true;
}

// The page "TabDopForms", made at its first showing.
void FillShapesPage(const std::shared_ptr<const ShapesEnv>& env, QWidget* page) {
  vls::shell::Shell& shell = env->shell;
  if (!shell.DatabaseOpen() || env->tabs.shapes) return;
  auto host = std::make_unique<MainWindowShapesHost>(env, env->windows.hasWindow(QStringLiteral("TDlgExportContour")));
  auto* tab = new ShapesTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, env->prompt(), page,
                            std::move(host));
  tab->setParent(env->main);
  env->tabs.shapes = tab;
  // The contour editor's command comes with its window (editor/contour/ui).
  vls::shell::BindCommandButton(tab->ToolButtonContourEditor, shell.Commands, cmd::ContourEditorShapes);
  // The 3D view's command comes with its window (view3d/ui).
  vls::shell::BindCommandButton(tab->ToolButton3D, shell.Commands, cmd::Show3D);
  // Made at its first showing, after the order's reload: its elements are listed now.
  if (HookUpShapesTab(env->tabs)) env->tabs.construction->CatchUpStage(kShapesStage);
}

}  // namespace

void RegisterShapesTab(vls::shell::ShellParts& parts) {
  auto env = std::make_shared<const ShapesEnv>(ShapesEnv{parts.shell, parts.windows, parts.mainWindow, parts.prompt,
                                                         EditorTabsOf(parts), *parts.currentOrder, *parts.loadedDrawing,
                                                         parts.hooks.of<vls::orders::OrderTabServices>()});
  parts.windows.registerPage(
      QStringLiteral("TabDopForms"), [env](QWidget* page) { FillShapesPage(env, page); },
      vls::shell::PageFill::WhenShown);
  // The construction page may be filled after this one: hook up once the order list opens.
  parts.shell.MainBlock.append([env] { HookUpShapesTab(env->tabs); });
}

}  // namespace vls::editor::ui
