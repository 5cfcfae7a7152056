#include "editor/ui/registershapes.h"

#include "editor/drawingreload.h"
#include "editor/shapes/contourcopy.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/shapestab.h"
#include "orders/orderscontroller.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QDialog>
#include <QLineEdit>

namespace vls::editor::ui {

ShapesTab* FindShapesTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<ShapesTab*>(QStringLiteral("ShapesTab"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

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
  auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
  auto construction = [main] { return FindConstructionTab(main); };

  auto hookUp = [main, construction] {
    ShapesTab* shapes = FindShapesTab(main);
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
      [&shell, &windows, main, prompt, orders, construction, hookUp](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindShapesTab(main)) return;
        ShapesHost host;
        WireDrawingTabHost(host, orders, construction);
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
        host.CopyIntoNewOrder = [orders, main](const QString& bform) {
          auto* t = orders();
          if (!t) return;
          vls::orders::OrdersController& c = t->Controller();
          const qint64 source = c.CurrentOrderId();
          vls::orders::ui::TFormNewVers dialog(t->TextLookup(), main);
          dialog.EditVers->setText(c.Current(QStringLiteral("dvers")).toString());
          dialog.EditName->setText(c.Current(QStringLiteral("numzak")).toString());
          if (dialog.exec() != QDialog::Accepted) return;
          const QString version = dialog.Version();
          qint64 id = 0;
          if (!t->Run([&] { id = shapes::CopyContourIntoNewOrder(t->Context(), source, bform, version); })) return;
          // The new order becomes the current one and is loaded.
          t->Run([&] {
            c.ReloadOrderListKeepPosition();
            const int row = c.Rows().RowOf(int(id));
            if (row >= 0) c.SetCurrentRow(row);
          });
        };
        host.StoreFlag = [&shell](const char* name, bool on) {
          if (!shell.Store) return;
          shell.Store->setValue(QString::fromLatin1(name), on ? QStringLiteral("1") : QStringLiteral("0"));
          shell.Store->sync();
        };
        auto* tab = new ShapesTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                                  std::move(host));
        tab->setParent(main);
        // The contour editor's command comes with its window (editor/contour/ui).
        vls::shell::BindCommandButton(tab->ToolButtonContourEditor, shell.Commands, QStringLiteral("ToolButton41"));
        // The 3D view's command comes with its window (view3d/ui).
        vls::shell::BindCommandButton(tab->ToolButton3D, shell.Commands, QStringLiteral("ToolButton99"));
        // Made at its first showing, after the order's reload: its elements are listed now.
        if (hookUp()) construction()->CatchUpStage(kShapesStage);
      },
      vls::shell::PageFill::WhenShown);

  // The construction page may be filled after this one: hook up once the order list opens.
  shell.MainBlock.append([hookUp] { hookUp(); });
}

}  // namespace vls::editor::ui
