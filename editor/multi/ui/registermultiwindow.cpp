#include "editor/multi/ui/registermultiwindow.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"
#include "editor/multi/ui/formcombpot.h"
#include "editor/multi/ui/formmulti.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/outlineguard.h"
#include "editor/views/multitexture.h"
#include "editor/views/ui/pointdialogs.h"
#include "images/artprint.h"
#include "orders/currentorder.h"
#include "orders/orderlookups.h"
#include "orders/ordertabservices.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

namespace vls::editor::multi::ui {

namespace {

// The live textures by name, each shown with its roll width.
QList<std::pair<int, QString>> LiveTextures(const CDataCatalog& catalog) {
  QList<const CFactura*> live;
  for (int i = 0; i < catalog.FacturaCount(); ++i)
    if (catalog.Factura(i).status == 0) live.append(&catalog.Factura(i));
  std::stable_sort(live.begin(), live.end(),
                   [](const CFactura* a, const CFactura* b) { return a->name.localeAwareCompare(b->name) < 0; });
  QList<std::pair<int, QString>> items;
  for (const CFactura* f : live) items.append({f->id_server, f->displayname});
  return items;
}

// The point-on-a-line dialog over the sides and diagonals of the outline.
void PointOnLine(const vls::TextTable& texts, QWidget* owner, TFormMulti& form) {
  MultiEditor& editor = form.Editor();
  const QList<CShape*> contours = editor.Drawing().Contours;
  const int lines = int(vls::editor::LinesOfContours(contours).size());
  if (lines == 0) return;
  vls::editor::ui::TFormPOnLine dialog(texts, owner);
  dialog.Contours = [contours] { return contours; };
  dialog.UpDownSide->setRange(0, lines - 1);
  dialog.UpDownSide->setValue(0);
  dialog.UpDownSideClick();
  dialog.EditIndent->setText(QStringLiteral("0"));
  if (dialog.exec() != QDialog::Accepted) return;
  editor.AddPointOnLine(dialog.UpDownSide->value(), dialog.EditIndent->text());
  form.PaintDesign();
}

}  // namespace

void RegisterMultiWindow(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const std::function<Prompt&()> prompt = parts.prompt;
  vls::editor::ui::EditorTabs* tabs = &vls::editor::ui::EditorTabsOf(parts);
  vls::orders::CurrentOrder* current = parts.currentOrder;
  const CDataCatalog* catalogue = parts.catalogue;
  const vls::orders::OrderTabServices* card = &parts.hooks.of<vls::orders::OrderTabServices>();
  const MultiWindowHooks* hooks = &parts.hooks.of<MultiWindowHooks>();
  // The window while it is open (one at a time), and the combined-ceiling dialog once made.
  auto open = std::make_shared<QPointer<TFormMulti>>();
  auto combined = std::make_shared<QPointer<TFormCombpot>>();

  shell.Commands.setHandler(
      cmd::CombinedDesign,  // the multi-texture tab's design button
      [&shell, main, prompt, tabs, current, catalogue, card, hooks, open] {
        vls::editor::ui::ConstructionTab* c = tabs->construction;
        if (!current->Attached() || !c || !shell.ADOConnection || *open) return;
        const qint64 id = current->Id();
        vls::drawing::DrawingState& d = c->Reload().Drawing();
        if (id <= 0 || d.ContourX.empty() || d.ContourX[0].size() < 2) return;
        if (card->tab) card->tab->ReloadCatalogue();
        const vls::TextTable& texts = shell.State.TextTable;

        MultiWindowHost host;
        host.db = shell.ADOConnection.get();
        host.idZakaz = id;
        host.Textures = LiveTextures(*catalogue);
        host.Catalog.ShrinkOf = [catalogue](int texture) {
          const int at = catalogue->IndexOfFactura(texture);
          // The catalogue and the part both keep the shrink as a fraction (0.07 = 7 %).
          return at < 0 ? 0.0 : catalogue->Factura(at).kpr;
        };
        host.Catalog.ColoursOf = [catalogue](int texture) {
          QList<std::pair<int, QString>> colours;
          for (const ::catalog::PickerItem& item : ::catalog::ColorPickerItems(*catalogue, texture, 0).items)
            if (item.id > 0) colours.append({item.id, item.text});
          return colours;
        };
        const vls::drawing::FilmLookup films = vls::orders::CatalogueFilms(*catalogue);
        host.Rebuild = [&d, &texts, films] {
          vls::drawing::BuildMultiTextureParts(d.MultiDrawing, d.ContourX, d.ContourY, false, texts, films);
        };
        host.PointOnLine = [&texts](QWidget* owner, TFormMulti& form) { PointOnLine(texts, owner, form); };
        // The art prints and Apply strips of the stored drawing, never mirrored.
        const QString bform = vls::orders::OrderStore(*shell.ADOConnection).ReadOrEmpty(id).bform;
        if (vls::images::HasPictureElements(bform))
          host.ArtPrints = [&d, &shell, bform](vls::Canvas& canvas, int originX, int originY, double scale) {
            vls::drawing::PaintView view;
            view.originX = originX;
            view.originY = originY;
            view.scale = scale;
            view.extentWidth = d.DrawingWidth;
            view.extentHeight = d.DrawingHeight;
            vls::images::PaintPictures(canvas, view, bform, d.ContourX, d.ContourY,
                                       vls::images::PictureOptions(shell.State.Settings, false));
          };

        host.ChildSession = [&shell] { return vls::editor::ui::ChildSessionOf(shell); };
        // The window's writes of the order are actions of the current order
        // (the window is modal over it): one transaction, one notice.
        host.RunOnOrder = [current, id, &shell, &d, &texts, films](const std::function<bool()>& write) {
          if (current->Id() != id) return false;
          bool wrote = false;
          const bool ran = current->Run([&](int order) {
            wrote = write();
            if (!wrote) return vls::orders::OrderChange();
            // The parent's area to pay and weld length follow the parts just
            // stored, in the same transaction: the page that shows them then
            // finds them stored.
            const auto row = vls::orders::OrderStore(*shell.ADOConnection).ReadOrEmpty(order);
            if (row.spayk && !row.fpoint.isEmpty())
              vls::editor::StorePartSums(*shell.ADOConnection, order, d, row.fpoint, texts, films);
            return vls::orders::OrderChange::OrderRow(order);
          });
          return ran && wrote;
        };
        host.Show3D = hooks->show3D;

        auto* form = new TFormMulti(d.MultiDrawing, std::move(host), texts, prompt(), main);
        form->setAttribute(Qt::WA_DeleteOnClose);
        *open = form;
        // Closed: the order list is read again, standing on the same order, so
        // that the part orders the window made are listed; loading the order
        // anew rebuilds every view from the stored row.
        QObject::connect(form, &QDialog::finished, main, [current] { current->FollowList(); });
        form->open();
      });

  // The construction tab's "Комбинированный потолок": the joined outline of
  // two stored orders becomes the current order's drawing.
  shell.Commands.setHandler(
      cmd::CombinedCeiling,
      [&shell, main, prompt, tabs, combined] {
        vls::editor::ui::ConstructionTab* c = tabs->construction;
        if (!c || !shell.ADOConnection) return;
        const qint64 id = c->Order();
        if (id <= 0) return;
        vls::Database& db = *shell.ADOConnection;
        const vls::TextTable& texts = shell.State.TextTable;
        // The drawing the order holds now: the joined outline is written only over it.
        const QString opened = vls::orders::OrderStore(db).ReadOrEmpty(id).bform;
        if (!*combined) *combined = new TFormCombpot(db, texts, main);
        TFormCombpot* form = *combined;
        form->Open(id);
        if (form->exec() != QDialog::Accepted) return;
        // One action on the order, which empties the undo history: the
        // combination cannot be undone.
        const auto store = [c](const std::function<bool()>& write) {
          return c->StoreNewOutline([&](qint64) {
            if (!write()) return false;
            c->Reload().SolveFromMeasurements();
            return true;
          });
        };
        if (!CombineIntoOrder(*form, db, id, opened, texts, prompt(), store)) return;
        // The joined room is larger than either of its parts: it is shown whole.
        c->ShowWholeRoom();
      },
      [tabs] { return tabs->construction != nullptr; });
}

}  // namespace vls::editor::multi::ui
