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
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"

#include <QDialog>
#include <QLineEdit>

namespace zakaz = vls::records::zakaz;

namespace vls::editor::ui {

namespace {

// Right after the drawing build: the element list is the build's legend.
constexpr int RankShapesTab = RankMultiTexture - 1;
const QString kShapesStage = QStringLiteral("shapestab");

}  // namespace

void RegisterShapesTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;
  vls::shell::WindowRegistry& windows = parts.windows;
  EditorTabs* tabs = &EditorTabsOf(parts);
  vls::orders::CurrentOrder* current = parts.currentOrder;
  vls::images::LoadedDrawing* loaded = parts.loadedDrawing;
  const vls::orders::OrderTabServices* card = &parts.hooks.of<vls::orders::OrderTabServices>();
  auto construction = [tabs] { return tabs->construction.data(); };

  auto hookUp = [tabs, construction] {
    ShapesTab* shapes = tabs->shapes;
    ConstructionTab* c = construction();
    if (!shapes || !c) return false;
    c->Reload().Stages().Add(kShapesStage, RankShapesTab,
                             [shapes](const ReloadContext& context) { shapes->OrderReloaded(context); });
    // One grid, dimension and mirror switch for both views.
    QObject::connect(c, &ConstructionTab::ViewSwitched, shapes, &ShapesTab::FollowViewSwitches, Qt::UniqueConnection);
    return true;
  };

  windows.registerPage(
      QStringLiteral("TabDopForms"),
      [&shell, &windows, main, prompt, tabs, current, loaded, card, construction, hookUp](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || tabs->shapes) return;
        ShapesHost host;
        WireDrawingTabHost(host, *current, construction);
        host.KeepPictures = [loaded](const vls::images::CollectedPictures& pictures) {
          loaded->KeepPictures(pictures);
        };
        host.GridOn = [construction] { return construction() && construction()->View().grid; };
        host.SizesOn = [construction] { return construction() && construction()->View().showSizes; };
        host.MirrorOn = [construction] { return construction() && construction()->View().mirror; };
        host.ToggleGrid = [construction] {
          if (auto* c = construction()) c->ToolButtonGridClick();
        };
        host.ToggleSizes = [construction] {
          if (auto* c = construction()) c->ToolButtonSizesClick();
        };
        host.ToggleMirror = [construction] {
          if (auto* c = construction()) c->ToolButtonMirrorClick();
        };
        if (windows.hasWindow(QStringLiteral("TDlgExportContour")))
          host.ContourDialog = [&windows, main] {
            return qobject_cast<QDialog*>(windows.window(QStringLiteral("TDlgExportContour"), main));
          };
        host.CopyIntoNewOrder = [current, card, prompt](const QString& bform) {
          if (!current->Attached() || current->Id() <= 0 || !card->tab) return;
          const qint64 source = current->Id();
          const std::optional<QString> version = card->tab->AskCopyVersion(
              variantToString(zakaz::numzak.value(current->Row())), zakaz::dvers.in(current->Row()));
          if (!version) return;
          qint64 id = 0;
          try {
            id = shapes::CopyContourIntoNewOrder(*current->Context(), source, bform, *version);
          } catch (const vls::DatabaseError& e) {
            prompt().failure(e);
            return;
          }
          // The new order becomes the current one and is loaded.
          current->Open(int(id), true);
        };
        host.StoreFlag = [&shell](const char* name, bool on) {
          if (!shell.Store) return;
          shell.Store->setValue(QString::fromLatin1(name), on ? QStringLiteral("1") : QStringLiteral("0"));
          shell.Store->sync();
        };
        auto* tab = new ShapesTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                                  std::move(host));
        tab->setParent(main);
        tabs->shapes = tab;
        // The contour editor's command comes with its window (editor/contour/ui).
        vls::shell::BindCommandButton(tab->ToolButtonContourEditor, shell.Commands, cmd::ContourEditorShapes);
        // The 3D view's command comes with its window (view3d/ui).
        vls::shell::BindCommandButton(tab->ToolButton3D, shell.Commands, cmd::Show3D);
        // Made at its first showing, after the order's reload: its elements are listed now.
        if (hookUp()) construction()->CatchUpStage(kShapesStage);
      },
      vls::shell::PageFill::WhenShown);

  // The construction page may be filled after this one: hook up once the order list opens.
  shell.MainBlock.append([hookUp] { hookUp(); });
}

}  // namespace vls::editor::ui
