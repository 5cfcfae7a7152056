#include "editor/multi/ui/registermultiwindow.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"
#include "editor/heldorder.h"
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
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"

#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

namespace vls::editor::multi::ui {

namespace zakaz = vls::records::zakaz;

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
void AskPointOnLine(const vls::TextTable& texts, QWidget* owner, TFormMulti& form) {
  MultiEditor& editor = form.Editor();
  const int lines = int(vls::editor::LinesOfContours(editor.Drawing().Contours).size());
  if (lines == 0) return;
  vls::editor::ui::TFormPOnLine dialog(texts, owner);
  dialog.Outline = &editor.Drawing();
  dialog.UpDownSide->setRange(0, lines - 1);
  dialog.UpDownSide->setValue(0);
  dialog.UpDownSideClick();
  dialog.EditIndent->setText(QStringLiteral("0"));
  if (dialog.exec() != QDialog::Accepted) return;
  editor.AddPointOnLine(dialog.UpDownSide->value(), dialog.EditIndent->text());
  form.PaintDesign();
}

// The window's host over the current order and its built drawing: the
// window is modal over the order it was opened on.
class MainWindowMultiHost final : public MultiWindowHost {
 public:
  MainWindowMultiHost(vls::shell::Shell& shell, vls::orders::CurrentOrder& current, vls::drawing::DrawingState& drawing,
                      const CDataCatalog& catalogue, const MultiWindowHooks& hooks, qint64 id)
      : m_shell(shell),
        m_current(current),
        m_drawing(drawing),
        m_catalogue(catalogue),
        m_hooks(hooks),
        m_id(id),
        m_films(vls::orders::CatalogueFilms(catalogue)),
        m_textures(LiveTextures(catalogue)),
        // The art prints and Apply strips of the drawing of the order shown.
        m_bform(zakaz::bform.in(current.Row())) {}

  vls::Database* db() const override { return m_shell.ADOConnection.get(); }
  qint64 idZakaz() const override { return m_id; }
  QList<std::pair<int, QString>> Textures() const override { return m_textures; }

  void Rebuild() override {
    vls::drawing::BuildMultiTextureParts(m_drawing.MultiDrawing, m_drawing.ContourX, m_drawing.ContourY, false, Texts(),
                                         m_films);
  }
  std::optional<double> ShrinkOf(int texture) const override {
    const int at = m_catalogue.IndexOfFactura(texture);
    // The catalogue and the part both keep the shrink as a fraction (0.07 = 7 %).
    return at < 0 ? 0.0 : m_catalogue.Factura(at).kpr;
  }
  QList<std::pair<int, QString>> ColoursOf(int texture) const override {
    QList<std::pair<int, QString>> colours;
    for (const ::catalog::PickerItem& item : ::catalog::ColorPickerItems(m_catalogue, texture, 0).items)
      if (item.id > 0) colours.append({item.id, item.text});
    return colours;
  }
  bool HasArtPrints() const override { return vls::images::HasPictureElements(m_bform); }
  // Never mirrored.
  void ArtPrints(vls::Canvas& canvas, int originX, int originY, double scale) const override {
    vls::drawing::PaintView view;
    view.originX = originX;
    view.originY = originY;
    view.scale = scale;
    view.extentWidth = m_drawing.DrawingWidth;
    view.extentHeight = m_drawing.DrawingHeight;
    vls::images::PaintPictures(canvas, view, m_bform, m_drawing.ContourX, m_drawing.ContourY,
                               vls::images::PictureOptions(m_shell.State.Settings, false));
  }

  void PointOnLine(QWidget* owner, TFormMulti& form) override { AskPointOnLine(Texts(), owner, form); }
  bool HasChildSession() const override { return true; }
  ChildOrderSession ChildSession() const override { return vls::editor::ui::ChildSessionOf(m_shell); }
  bool HasShow3D() const override { return bool(m_hooks.show3D); }
  void Show3D(QWidget* owner) override { m_hooks.show3D(owner); }

  // The window's writes of the order are actions of the current order: one
  // transaction, one notice.
  bool RunOnOrder(const std::function<bool()>& write) override {
    if (m_current.Id() != m_id) return false;
    bool wrote = false;
    const bool ran = m_current.Run([&](int order) {
      wrote = write();
      if (!wrote) return vls::orders::OrderChange();
      // The parent's area to pay and weld length follow the parts just
      // stored, in the same transaction: the page that shows them then
      // finds them stored.
      vls::Database& db = *m_shell.ADOConnection;
      const vls::editor::HeldOrderFields row = vls::editor::ReadHeldOrder(m_current, db, order);
      if (row.spayk && !row.fpoint.isEmpty())
        vls::editor::StorePartSums(db, order, m_drawing, row.fpoint, Texts(), m_films);
      return vls::orders::OrderChange::OrderRow(order);
    });
    return ran && wrote;
  }

 private:
  const vls::TextTable& Texts() const { return m_shell.State.TextTable; }

  vls::shell::Shell& m_shell;
  vls::orders::CurrentOrder& m_current;
  vls::drawing::DrawingState& m_drawing;
  const CDataCatalog& m_catalogue;
  const MultiWindowHooks& m_hooks;
  const qint64 m_id;
  const vls::drawing::FilmLookup m_films;
  const QList<std::pair<int, QString>> m_textures;
  const QString m_bform;
};

// What the commands of the multi-texture windows need of the running program.
struct MultiEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<Prompt&()> prompt;
  vls::editor::ui::EditorTabs& tabs;
  vls::orders::CurrentOrder& current;
  const CDataCatalog& catalogue;
  const vls::orders::OrderTabServices& card;
  const MultiWindowHooks& hooks;
  QPointer<TFormMulti> open;        // the window while it is open (one at a time)
  QPointer<TFormCombpot> combined;  // the combined-ceiling dialog once made
};

// The multi-texture tab's design button: the window on the current order's
// outline and part text.
void OpenMultiWindow(MultiEnv& env) {
  vls::editor::ui::ConstructionTab* c = env.tabs.construction;
  if (!env.current.Attached() || !c || !env.shell.ADOConnection || env.open) return;
  const qint64 id = env.current.Id();
  vls::drawing::DrawingState& d = c->Reload().Drawing();
  if (id <= 0 || d.ContourX.empty() || d.ContourX[0].size() < 2) return;
  if (env.card.tab) env.card.tab->ReloadCatalogue();
  auto host = std::make_unique<MainWindowMultiHost>(env.shell, env.current, d, env.catalogue, env.hooks, id);
  auto* form = new TFormMulti(d.MultiDrawing, std::move(host), env.shell.State.TextTable, env.prompt(), env.main);
  form->setAttribute(Qt::WA_DeleteOnClose);
  env.open = form;
  // Closed: the order list is read again, standing on the same order, so
  // that the part orders the window made are listed; loading the order
  // anew rebuilds every view from the stored row.
  QObject::connect(form, &QDialog::finished, &env.current, &vls::orders::CurrentOrder::FollowList);
  form->open();
}

// The construction tab's "Комбинированный потолок": the joined outline of
// two stored orders becomes the current order's drawing.
void CombineCeiling(MultiEnv& env) {
  vls::editor::ui::ConstructionTab* c = env.tabs.construction;
  if (!c || !env.shell.ADOConnection) return;
  const qint64 id = env.current.Id();
  if (id <= 0) return;
  // The order shown, as the construction tab's last reload read it.
  if (c->Order() != id || !c->LastReload().ran || c->LastReload().order.id_zakaz != id) c->LoadOrderDrawing();
  if (c->Order() != id || !c->LastReload().ran) return;
  vls::Database& db = *env.shell.ADOConnection;
  const vls::TextTable& texts = env.shell.State.TextTable;
  // The drawing the order holds now: the joined outline is written only over it.
  const QString opened = c->LastReload().order.bform;
  if (!env.combined) env.combined = new TFormCombpot(db, texts, env.main);
  TFormCombpot* form = env.combined;
  form->Open(id);
  if (form->exec() != QDialog::Accepted) return;
  // One action on the order, which empties the undo history: the
  // combination cannot be undone.
  // Written only into the order the window was opened on.
  const auto store = [c, id](const std::function<bool()>& write) {
    return c->StoreNewOutline([&](qint64 order) {
      if (order != id || !write()) return false;
      c->Reload().SolveFromMeasurements();
      return true;
    });
  };
  if (!CombineIntoOrder(*form, db, id, opened, texts, env.prompt(), store)) return;
  // The joined room is larger than either of its parts: it is shown whole.
  c->ShowWholeRoom();
}

// The joined outline goes into the order shown: none without one.
bool OrderShown(MultiEnv& env) { return env.tabs.construction != nullptr && env.current.Id() > 0; }

const vls::shell::CommandRow<MultiEnv> MultiCommands[] = {
    {cmd::CombinedDesign, &OpenMultiWindow},
    {cmd::CombinedCeiling, &CombineCeiling, &OrderShown},
};

}  // namespace

void RegisterMultiWindow(vls::shell::ShellParts& parts) {
  auto env = std::make_shared<MultiEnv>(MultiEnv{parts.shell,
                                                 parts.mainWindow,
                                                 parts.prompt,
                                                 vls::editor::ui::EditorTabsOf(parts),
                                                 *parts.currentOrder,
                                                 *parts.catalogue,
                                                 parts.hooks.of<vls::orders::OrderTabServices>(),
                                                 parts.hooks.of<MultiWindowHooks>(),
                                                 {},
                                                 {}});
  vls::shell::AttachCommands(parts.shell.Commands, env, MultiCommands);
}

}  // namespace vls::editor::multi::ui
