#include "finance/ui/registerfinance.h"

#include "calc/componentcache.h"
#include "calc/currentestimate.h"
#include "calc/ui/estimatesource.h"
#include "clients/clientbase.h"
#include "clients/ui/clientwindows.h"
#include "documents/ui/documentsession.h"
#include "documents/ui/invoicesource.h"
#include "finance/invoicedocument.h"
#include "finance/orderprices.h"
#include "finance/reconciliation.h"
#include "finance/shippingdocuments.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/shippingtab.h"
#include "catalog/datacatalog.h"
#include "orders/currentorder.h"
#include "orders/ordertabservices.h"
#include "platform/databaseerror.h"
#include "platform/tablechanges.h"
#include "platform/settingsstore.h"
#include "platform/ui/widgetanchor.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "finance/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zakaz = vls::records::zakaz;

namespace vls::finance::ui {

namespace {

// The catalogue entries that name positions, read once per session and
// again whenever the orders tab reloads its catalogue.
struct SharedFinanceState {
  vls::calc::ComponentCache components;
  bool componentsLoaded = false;
  quint64 componentsStamp = 0;  // the writes of the tables it was read from, when it was read
  std::shared_ptr<bool> simplified = std::make_shared<bool>(false);
};

// The tab fills its page; on a small screen its controls are reached by scrolling.
void Fill(QWidget* page, QWidget* tab) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(tab);
  layout->addWidget(scroll);
}

constexpr TextId kTextPricesUpdated = txt::OrderItemPricesUpdated;  // "Цены позиций заказа обновлены ..., позиций: %1"
constexpr TextId kTextNoPositionsToPrice = txt::OrderNoItemsThere;  // "В заказе нет позиций: обновлять нечего"

// The client names a tab shows come from the client table: when this
// program writes it (the clients window renames a client, an import adds
// one), the tab in front shows its list again, on the row it had; a tab
// behind reads its list when it is opened.
void FollowClientTable(vls::shell::Shell& shell, QWidget* tab, std::function<void()> reload) {
  if (!shell.ADOConnection) return;
  QObject::connect(&vls::ChangesOf(*shell.ADOConnection), &vls::TableChanges::Changed, tab,
                   [tab, reload = std::move(reload)](const QStringList& tables) {
                     if (tables.contains(QStringLiteral("client")) && tab->isVisible()) reload();
                   });
}

// The shipping tool bar's "Готово" and print act on the invoice selected on
// the invoices tab, and both tabs' boxes show the one simplified-contents
// setting. Both pages are filled at their first showing; the shipping page
// has the invoices page made first.
void JoinShippingToInvoices(QWidget* main) {
  auto* inv = FindInvoicesTab(main);
  auto* ship = FindShippingTab(main);
  if (!inv || !ship) return;
  if (!ship->ToolButtonDone->isEnabled()) {
    QPointer<InvoicesTab> invoices(inv);
    QObject::connect(ship->ToolButtonDone, &QToolButton::clicked, ship, [invoices] {
      if (invoices) invoices->Ready(true);
    });
    QObject::connect(ship->ToolButtonVatInvoice, &QToolButton::clicked, ship, [invoices] {
      if (invoices) invoices->PrintShown();
    });
    ship->ToolButtonDone->setEnabled(true);
    ship->ToolButtonVatInvoice->setEnabled(inv->CanPrint());
  }
  QObject::connect(inv->Checkeasy_schet, &QCheckBox::clicked, ship->Checkeasyschet1, &QCheckBox::setChecked,
                   Qt::UniqueConnection);
  QObject::connect(ship->Checkeasyschet1, &QCheckBox::clicked, inv->Checkeasy_schet, &QCheckBox::setChecked,
                   Qt::UniqueConnection);
}

struct FinanceWiring;

// What the tabs ask of the order list, the catalogue, the client picker and
// the stored options.
class WiredServices final : public FinanceServices {
 public:
  explicit WiredServices(FinanceWiring& w) : m_w(w) {}
  QList<int> ChosenOrders() override;
  const vls::calc::ComponentCache* Components() override;
  int PickClient(int currentServerId) override;
  void StoreSimplified(bool on) override;

 private:
  FinanceWiring& m_w;
};

// The tabs' documents, made with the main window's document services.
class WiredDocuments final : public FinanceDocuments {
 public:
  explicit WiredDocuments(const FinanceWiring& w) : m_w(w) {}
  void PrintInvoice(const vls::calc::TSchetData& data) override;
  void PrintAct(const QList<QVariantList>& rows, const QString& company, const QString& heading) override;
  void PrintStatement(const QList<StatementCell>& cells, const QString& company, bool allClients) override;
  void ExportInvoiceList(const InvoiceListSheet& sheet) override;
  void PrintShipping(ShippingDocument kind, const ShippingDocumentInput& input,
                     const vls::calc::TSchetData& data) override;
  void PrintSpecification(const ShippingDocumentInput& input, const QString& number, const QDateTime& date,
                          const vls::calc::TSchetData& data) override;

 private:
  const FinanceWiring& m_w;
};

// What the finance tabs' wiring needs of the running program, made once by
// the registration and handed to its page fillers and hooks.
struct FinanceWiring {
  const vls::shell::ShellParts& parts;
  vls::shell::Shell& shell;
  QWidget* main;
  vls::shell::MainWindowParts pages;
  std::function<Prompt&()> prompt;
  std::shared_ptr<SharedFinanceState> state;
  vls::orders::CurrentOrder& current;
  vls::calc::CurrentEstimate& estimate;
  const CDataCatalog* catalogue;
  WiredDocuments documents{*this};
  WiredServices services{*this};

  bool Ready() const { return shell.DatabaseOpen(); }
  bool Office() const { return shell.State.Settings.fl_office == 0; }
  FinanceHost Host();
  // Runs one document of the tabs with the main window's document services;
  // a document or database failure is told.
  template <typename Print>
  void Document(Print print) const {
    vls::documents::ui::DocumentSession session(shell.State, main, prompt());
    try {
      print(session.Services());
    } catch (const vls::documents::DocumentError& e) {
      prompt().failure(e);
    } catch (const vls::DatabaseError& e) {
      prompt().failure(e);
    }
  }
};

FinanceHost FinanceWiring::Host() {
  const vls::Settings& settings = shell.State.Settings;
  FinanceHost host;
  host.db = shell.ADOConnection.get();
  host.prompt = &prompt();
  host.texts = &shell.State.TextTable;
  host.settings = &settings;
  host.session.userId = settings.UserId;
  host.session.userGroup = shell.State.UserGroup;
  host.session.sqlServerMode = settings.SqlServerMode == 1;
  host.session.replication = settings.mssql_replication != 0;
  host.currency = settings.currency.isEmpty() ? QLocale::system().currencySymbol() : settings.currency;
  host.simplified = state->simplified;
  for (const auto& form : shell.State.PaymentForms) host.paymentForms.append({form.text, form.code});
  for (const auto& man : shell.State.ManagerList) host.managers.append({man.id, man.name});
  host.order = &current;
  host.documents = &documents;
  host.services = &services;
  return host;
}

QList<int> WiredServices::ChosenOrders() {
  const vls::orders::OrderTabServices& list = m_w.parts.hooks.of<vls::orders::OrderTabServices>();
  return list.tab ? list.tab->ChosenOrders() : QList<int>();
}

const vls::calc::ComponentCache* WiredServices::Components() {
  vls::Database* db = m_w.shell.ADOConnection.get();
  if (!db) return nullptr;
  SharedFinanceState& state = *m_w.state;
  // Read again once the catalogue or the components were written (a
  // catalogue import, a price change), whatever window wrote them.
  quint64 stamp = 0;
  for (const char* table : {"components", "faktura", "mcolor", "faktwc", "catalog"})
    stamp += vls::ChangesOf(*db).Generation(QString::fromLatin1(table));
  if (!state.componentsLoaded || stamp != state.componentsStamp) {
    if (!m_w.current.Attached()) return nullptr;
    state.components.FilmUnit = m_w.shell.text(txt::M2).trimmed();
    state.components.Load(*db, *m_w.catalogue);
    state.componentsLoaded = true;
    state.componentsStamp = stamp;
  }
  return &state.components;
}

int WiredServices::PickClient(int currentServerId) {
  auto* picker =
      qobject_cast<vls::clients::ui::TGetClient*>(m_w.parts.windows.window(QStringLiteral("TGetClient"), m_w.main));
  if (!picker) return 0;
  try {
    picker->Start(currentServerId);
  } catch (const vls::DatabaseError& e) {
    m_w.prompt().failure(e);
    return 0;
  }
  if (picker->exec() != QDialog::Accepted || !picker->HasChoice()) return 0;
  return picker->ChosenServerId();
}

void WiredServices::StoreSimplified(bool on) {
  m_w.shell.State.Settings.fl_easyschet = on;
  vls::SettingsStore* store = m_w.shell.Store.get();
  if (!store) return;
  store->setValue(QStringLiteral("fl_easyschet"), on ? QStringLiteral("1") : QStringLiteral("0"));
  store->sync();
}

void WiredDocuments::PrintInvoice(const vls::calc::TSchetData& data) {
  const vls::shell::MainState& state = m_w.shell.State;
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    CSchetPrint(m_w.Office(), data)
        .Print(*m_w.shell.ADOConnection, services, state.DataFolder, state.Settings.LangIndex, *m_w.state->simplified);
  });
}

void WiredDocuments::PrintAct(const QList<QVariantList>& rows, const QString& company, const QString& heading) {
  const vls::shell::MainState& state = m_w.shell.State;
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    CActPayPrint(m_w.Office(), rows)
        .Print(services, state.DataFolder, state.Settings.LangIndex, company, QDate::currentDate(), heading);
  });
}

void WiredDocuments::PrintStatement(const QList<StatementCell>& cells, const QString& company, bool allClients) {
  const vls::shell::MainState& state = m_w.shell.State;
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    PrintPaymentStatement(cells, services, state.DataFolder, company, allClients, QDate::currentDate(), nullptr,
                          state.Settings.LangIndex);
  });
}

void WiredDocuments::ExportInvoiceList(const InvoiceListSheet& sheet) {
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    vls::finance::ExportInvoiceList(sheet, services, m_w.shell.State.DataFolder);
  });
}

void WiredDocuments::PrintShipping(ShippingDocument kind, const ShippingDocumentInput& input,
                                   const vls::calc::TSchetData& data) {
  ShippingDocumentInput in = input;
  in.dataFolder = m_w.shell.State.DataFolder;
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    CNakladPotPrint(m_w.Office(), data, kind).Print(*m_w.shell.ADOConnection, in, services);
  });
}

void WiredDocuments::PrintSpecification(const ShippingDocumentInput& input, const QString& number,
                                        const QDateTime& date, const vls::calc::TSchetData& data) {
  const vls::shell::MainState& state = m_w.shell.State;
  m_w.Document([&](const vls::documents::DocumentServices& services) {
    CSpecPrint(m_w.Office(), data)
        .Print(*m_w.shell.ADOConnection, services, state.DataFolder, state.Settings.LangIndex, input.simplified,
               input.specIndex, number, date);
  });
}

void FillInvoicesPage(const std::shared_ptr<FinanceWiring>& w, QWidget* page) {
  if (!w->Ready() || FindInvoicesTab(w->main)) return;
  auto* tab = new InvoicesTab(w->Host(), page);
  vls::ui::AnchorWidget(w->main, tab);
  FollowClientTable(w->shell, tab, [tab] { tab->Reload(tab->CurrentInvoice()); });
  Fill(page, tab);
  // Shown now, the page reads its list in the tab refresh;
  // made for the shipping page, it reads it here.
  if (!w->pages.isCurrent(page)) tab->LoadList();
  // A shipping page made before, when this page failed, is joined now.
  JoinShippingToInvoices(w->main);
  // The documents menu prints for the selected invoice while this page is in front.
  QPointer<InvoicesTab> shown(tab);
  QPointer<QWidget> ownPage(page);
  vls::documents::ui::SetInvoiceSource(
      w->parts.hooks, [pages = w->pages, shown, ownPage]() -> std::optional<vls::documents::ui::SelectedInvoice> {
        if (!shown || !ownPage || !pages.isCurrent(ownPage)) return std::nullopt;
        return shown->Selected();
      });
}

void FillPaymentsPage(const std::shared_ptr<FinanceWiring>& w, QWidget* page) {
  if (!w->Ready() || FindPaymentsTab(w->main)) return;
  vls::shell::CommandRegistry& commands = w->shell.Commands;
  auto* tab = new PaymentsTab(w->Host(), page);
  vls::ui::AnchorWidget(w->main, tab);
  FollowClientTable(w->shell, tab, [tab] { tab->LoadClients(tab->CurrentClient()); });
  // "Чек ордер" is the documents menu's sales receipt, run unchanged.
  QObject::connect(tab->ButtonSalesReceipt, &QPushButton::clicked, tab,
                   [&commands] { commands.trigger(cmd::SalesReceipt); });
  auto receiptState = [&commands, button = QPointer<QPushButton>(tab->ButtonSalesReceipt)] {
    if (button) button->setEnabled(commands.isEnabled(cmd::SalesReceipt));
  };
  QObject::connect(&commands, &vls::shell::CommandRegistry::changed, tab, receiptState);
  receiptState();
  // The sales receipt describes the selected payment while this page is in front.
  QPointer<PaymentsTab> shown(tab);
  QPointer<QWidget> ownPage(page);
  vls::documents::ui::SetPaymentSource(
      w->parts.hooks, [pages = w->pages, shown, ownPage]() -> std::optional<vls::documents::ui::SelectedPayment> {
        if (!shown || !ownPage || !pages.isCurrent(ownPage)) return std::nullopt;
        return vls::documents::ui::SelectedPayment{shown->SelectedPayment(), shown->CurrentClient()};
      });
  Fill(page, tab);
}

void FillShippingPage(const std::shared_ptr<FinanceWiring>& w, QWidget* page) {
  if (!w->Ready() || FindShippingTab(w->main)) return;
  // Its "Готово" and print act on the invoice chosen on the invoices page.
  w->pages.filledTab(vls::shell::PageSchet);
  auto* tab = new ShippingTab(w->Host(), page);
  vls::ui::AnchorWidget(w->main, tab);
  FollowClientTable(w->shell, tab, [tab] { tab->Reload(tab->CurrentSpecification()); });
  Fill(page, tab);
  JoinShippingToInvoices(w->main);
}

// "Обновить цены" of the calculation tab: the current order's positions
// repriced for its client at the tab's price level, then its estimate and
// totals recomputed.
void RefreshOrderPrices(FinanceWiring& w) {
  vls::shell::Shell& shell = w.shell;
  vls::orders::CurrentOrder& current = w.current;
  if (!current.Attached() || !w.Ready() || current.Id() <= 0) return;
  const int client = zakaz::id_client.in(current.Row());
  // One action: the positions repriced and the totals stored with them.
  int positions = 0;
  const vls::calc::CurrentEstimate::Outcome outcome = w.estimate.Run(
      current, vls::calc::ui::EstimateSource(*shell.ADOConnection, shell.State, *w.catalogue), QString(),
      [&](int order) {
        positions = RepriceOrderPositions(*shell.ADOConnection, order, client, std::max(0, w.estimate.priceLevel));
        return positions > 0;
      });
  // A failure is told by the runner.
  if (outcome == vls::calc::CurrentEstimate::Outcome::Failed) return;
  // The command tells what it did, also when there was nothing to do.
  if (positions > 0)
    w.prompt().information(shell.text(txt::Information), shell.text(kTextPricesUpdated).arg(positions));
  else
    w.prompt().information(shell.text(txt::Information), shell.text(kTextNoPositionsToPrice));
}

// The refresh follows the tab's other calculation controls: while an order is loaded.
bool OrderLoaded(FinanceWiring& w) { return w.current.Id() > 0; }

const vls::shell::CommandRow<FinanceWiring> FinanceCommands[] = {
    {cmd::UpdateOrderPrices, &RefreshOrderPrices, &OrderLoaded},
};

// On the calculation tab's bar, ahead of its "Удалить позицию".
void PlacePriceRefresh(vls::shell::CommandRegistry& commands) {
  commands.place({.place = vls::shell::places::CalcTools,
                  .command = cmd::UpdateOrderPrices,
                  .text = txt::PriceUpdate,
                  .before = vls::shell::places::CalcToolsDeleteItem});
}

// The tabs read their records when they are opened (the tab refresh), or
// at the start when one is in front then.
void StartTabs(FinanceWiring& w) {
  if (auto* t = FindInvoicesTab(w.main); t && t->isVisible()) t->LoadList();
  if (auto* t = FindShippingTab(w.main); t && t->isVisible()) t->LoadList();
  if (auto* t = FindPaymentsTab(w.main); t && t->isVisible()) t->LoadClients();
}

// An order deleted from the menu while the invoices or the shipping tab is
// in front leaves that tab's list: it is read again.
void FollowDeletedOrders(QWidget* main) {
  if (auto* t = FindInvoicesTab(main); t && t->isVisible()) t->Reload(t->CurrentInvoice());
  if (auto* t = FindShippingTab(main); t && t->isVisible()) t->Reload(t->CurrentSpecification());
}

// Opening a tab shows its records as they stand now; the simplified
// contents follow the box of the other tab.
void FollowTabChange(FinanceWiring& w) {
  const bool simplified = *w.state->simplified;
  w.state->componentsLoaded = false;
  if (auto* t = FindInvoicesTab(w.main); t && t->isVisible()) {
    t->Checkeasy_schet->setChecked(simplified);
    t->Opened();
  }
  if (auto* t = FindShippingTab(w.main); t && t->isVisible()) {
    t->Checkeasyschet1->setChecked(simplified);
    t->Reload(t->CurrentSpecification());
  }
  if (auto* t = FindPaymentsTab(w.main); t && t->isVisible()) {
    t->Opened();
    t->ButtonSalesReceipt->setEnabled(w.shell.Commands.isEnabled(cmd::SalesReceipt));
  }
}

}  // namespace

InvoicesTab* FindInvoicesTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<InvoicesTab>(mainWindow); }
PaymentsTab* FindPaymentsTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<PaymentsTab>(mainWindow); }
ShippingTab* FindShippingTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<ShippingTab>(mainWindow); }

void RegisterFinanceTabs(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto w = std::shared_ptr<FinanceWiring>(new FinanceWiring{
      parts, shell, parts.mainWindow, parts.main, parts.prompt, std::make_shared<SharedFinanceState>(),
      *parts.currentOrder, parts.hooks.of<vls::calc::CurrentEstimate>(), parts.catalogue});
  const auto whenShown = vls::shell::PageFill::WhenShown;
  parts.windows.registerPage(
      QStringLiteral("TabSchet"), [w](QWidget* page) { FillInvoicesPage(w, page); }, whenShown);
  parts.windows.registerPage(
      QStringLiteral("TabPayment"), [w](QWidget* page) { FillPaymentsPage(w, page); }, whenShown);
  parts.windows.registerPage(
      QStringLiteral("TabOtgr"), [w](QWidget* page) { FillShippingPage(w, page); }, whenShown);
  // The invoice and shipping boxes start from the stored setting.
  shell.SessionSetUp.append([w] { *w->state->simplified = w->shell.State.Settings.fl_easyschet; });
  shell.MainBlock.append([w] { StartTabs(*w); });
  QObject::connect(parts.currentOrder, &vls::orders::CurrentOrder::ordersDeleted, parts.mainWindow,
                   [main = parts.mainWindow] { FollowDeletedOrders(main); });
  shell.TabChanged.append([w](int) { FollowTabChange(*w); });
  vls::shell::AttachCommands(shell.Commands, w, FinanceCommands);
  PlacePriceRefresh(shell.Commands);
}

}  // namespace vls::finance::ui
