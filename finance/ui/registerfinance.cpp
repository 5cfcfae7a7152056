#include "finance/ui/registerfinance.h"

#include "calc/componentcache.h"
#include "calc/ui/calctab.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/registercalc.h"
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
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "platform/ui/widgetanchor.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "texts/textids.h"

#include <QAction>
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

int ServerIdOf(vls::Database& db, int orderId) { return vls::orders::OrderStore(db).ReadOrEmpty(orderId).id_server; }

FinanceHost MakeHost(const vls::shell::ShellParts& parts, const std::shared_ptr<SharedFinanceState>& state,
                     vls::Prompt& prompt) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  FinanceHost host;
  host.db = shell.ADOConnection.get();
  host.prompt = &prompt;
  host.texts = &shell.State.TextTable;
  host.settings = &shell.State.Settings;
  host.session.userId = shell.State.Settings.UserId;
  host.session.userGroup = shell.State.UserGroup;
  host.session.sqlServerMode = shell.State.Settings.SqlServerMode == 1;
  host.session.replication = shell.State.Settings.mssql_replication != 0;
  host.currency =
      shell.State.Settings.currency.isEmpty() ? QLocale::system().currencySymbol() : shell.State.Settings.currency;
  host.simplified = state->simplified;
  for (const auto& form : shell.State.PaymentForms) host.paymentForms.append({form.text, form.code});
  for (const auto& man : shell.State.ManagerList) host.managers.append({man.id, man.name});
  vls::orders::CurrentOrder* current = parts.currentOrder;
  const vls::orders::OrderTabServices* list = &parts.hooks.of<vls::orders::OrderTabServices>();
  const CDataCatalog* catalogue = parts.catalogue;
  host.CurrentOrderServerId = [current] {
    return current->Row().isEmpty() ? 0 : current->Row().asInt(QStringLiteral("id_server"));
  };
  host.CurrentOrderClient = [current] {
    return current->Row().isEmpty() ? 0 : current->Row().asInt(QStringLiteral("id_client"));
  };
  host.CurrentOrderId = [current] { return current->Row().isEmpty() ? 0 : current->Id(); };
  vls::Database* db = host.db;
  host.ChosenOrderServerIds = [list, db] {
    QList<int> ids;
    if (list->chosenOrders)
      for (int key : list->chosenOrders()) ids << ServerIdOf(*db, key);
    return ids;
  };
  // The list and the current order read again (a write of the invoices or
  // payments touched orders): loading the order anew reads its row too.
  host.ReloadOrders = [current] { current->ReloadList(); };
  vls::Prompt* told = &prompt;
  host.FilterOrdersByClient = [current, told](int clientServerId) {
    try {
      current->FilterByClient(clientServerId);
    } catch (const vls::DatabaseError& e) {
      told->failure(e);
    }
  };
  host.Components = [state, current, catalogue, db, &shell]() -> const vls::calc::ComponentCache* {
    // Read again once the catalogue or the components were written (a
    // catalogue import, a price change), whatever window wrote them.
    quint64 stamp = 0;
    for (const char* table : {"components", "faktura", "mcolor", "faktwc", "catalog"})
      stamp += db->changes().Generation(QString::fromLatin1(table));
    if (!state->componentsLoaded || stamp != state->componentsStamp) {
      if (!current->Attached()) return nullptr;
      state->components.FilmUnit = shell.text(txt::M2).trimmed();
      state->components.Load(*db, *catalogue);
      state->componentsLoaded = true;
      state->componentsStamp = stamp;
    }
    return &state->components;
  };
  host.PickClient = [&windows, main, told](int current) {
    auto* picker = qobject_cast<vls::clients::ui::TGetClient*>(windows.window(QStringLiteral("TGetClient"), main));
    if (!picker) return 0;
    try {
      picker->Start(current);
    } catch (const vls::DatabaseError& e) {
      told->failure(e);
      return 0;
    }
    if (picker->exec() != QDialog::Accepted || !picker->HasChoice()) return 0;
    return picker->ChosenServerId();
  };
  vls::SettingsStore* store = shell.Store.get();
  vls::Settings* settings = &shell.State.Settings;
  host.StoreSimplified = [store, settings](bool on) {
    settings->fl_easyschet = on;
    if (!store) return;
    store->setValue(QStringLiteral("fl_easyschet"), on ? QStringLiteral("1") : QStringLiteral("0"));
    store->sync();
  };
  return host;
}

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

// "Обновить цены" of the calculation tab: the current order's positions
// repriced for its client at the tab's price level, then its estimate and
// totals recomputed. The button follows the tab's other calculation controls.
void HookPriceRefresh(vls::shell::Shell& shell, QWidget* main, vls::orders::CurrentOrder* current,
                      const std::function<Prompt&()>& prompt, vls::calc::CurrentEstimate* estimate,
                      const CDataCatalog* catalogue) {
  vls::calc::ui::CalcTab* calc = vls::calc::ui::FindCalcTab(main);
  if (!calc || !calc->ToolButtonUpdatePrices || calc->ToolButtonUpdatePrices->property("commandJoined").toBool())
    return;
  calc->ToolButtonUpdatePrices->setProperty("commandJoined", true);
  QObject::connect(
      calc->ToolButtonUpdatePrices->defaultAction(), &QAction::triggered, calc,
      [&shell, current, prompt, estimate, catalogue] {
        if (!current->Attached() || !shell.ADOConnection || !shell.ADOConnection->isOpen()) return;
        if (current->Id() <= 0) return;
        const int client = current->Row().asInt(QStringLiteral("id_client"));
        // One action: the positions repriced and the totals stored with them.
        int positions = 0;
        const vls::calc::CurrentEstimate::Outcome outcome = estimate->Run(
            *current, vls::calc::ui::EstimateSource(*shell.ADOConnection, shell.State, *catalogue), QString(),
            [&](int order) {
              positions = RepriceOrderPositions(*shell.ADOConnection, order, client, std::max(0, estimate->priceLevel));
              return positions > 0;
            });
        // A failure is told by the runner.
        if (outcome == vls::calc::CurrentEstimate::Outcome::Failed) return;
        // The command tells what it did, also when there was nothing to do.
        if (positions > 0)
          prompt().information(shell.text(txt::Information), shell.text(kTextPricesUpdated).arg(positions));
        else
          prompt().information(shell.text(txt::Information), shell.text(kTextNoPositionsToPrice));
      });
  calc->ToolButtonUpdatePrices->defaultAction()->setEnabled(calc->CheckBoxDealer->isEnabled() && current->Id() > 0);
}

// The client names a tab shows come from the client table: when this
// program writes it (the clients window renames a client, an import adds
// one), the tab in front shows its list again, on the row it had; a tab
// behind reads its list when it is opened.
void FollowClientTable(vls::shell::Shell& shell, QWidget* tab, std::function<void()> reload) {
  if (!shell.ADOConnection) return;
  QObject::connect(&shell.ADOConnection->changes(), &vls::TableChanges::Changed, tab,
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

}  // namespace

InvoicesTab* FindInvoicesTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<InvoicesTab>(mainWindow); }
PaymentsTab* FindPaymentsTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<PaymentsTab>(mainWindow); }
ShippingTab* FindShippingTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<ShippingTab>(mainWindow); }

void RegisterFinanceTabs(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  vls::shell::WindowRegistry& windows = parts.windows;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  auto state = std::make_shared<SharedFinanceState>();
  auto ready = [&shell] { return shell.ADOConnection && shell.ADOConnection->isOpen(); };
  const vls::shell::ShellParts* running = &parts;
  vls::orders::CurrentOrder* current = parts.currentOrder;
  vls::calc::CurrentEstimate* estimate = &parts.hooks.of<vls::calc::CurrentEstimate>();
  const CDataCatalog* catalogue = parts.catalogue;

  windows.registerPage(
      QStringLiteral("TabSchet"),
      [&shell, &windows, main, pages, prompt, state, ready, running](QWidget* page) {
        if (!ready() || FindInvoicesTab(main)) return;
        auto* tab = new InvoicesTab(MakeHost(*running, state, prompt()), page);
        vls::ui::AnchorWidget(main, tab);
        FollowClientTable(shell, tab, [tab] { tab->Reload(tab->CurrentInvoice()); });
        tab->SetInvoicePrinter([&shell, main, prompt, state](const vls::calc::TSchetData& data) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          try {
            CSchetPrint(shell.State.Settings.fl_office == 0, data)
                .Print(*shell.ADOConnection, session.Services(), shell.State.DataFolder, shell.State.Settings.LangIndex,
                       *state->simplified);
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          } catch (const vls::DatabaseError& e) {
            prompt().failure(e);
          }
        });
        Fill(page, tab);
        // Shown now, the page reads its list in the tab refresh;
        // made for the shipping page, it reads it here.
        if (!pages.isCurrent(page)) tab->LoadList();
        // A shipping page made before, when this page failed, is joined now.
        JoinShippingToInvoices(main);
        // The documents menu prints for the selected invoice while this page is in front.
        QPointer<InvoicesTab> shown(tab);
        QPointer<QWidget> ownPage(page);
        vls::documents::ui::SetInvoiceSource(
            running->hooks, [pages, shown, ownPage]() -> std::optional<vls::documents::ui::SelectedInvoice> {
              if (!shown || !ownPage || !pages.isCurrent(ownPage)) return std::nullopt;
              return shown->Selected();
            });
      },
      vls::shell::PageFill::WhenShown);
  windows.registerPage(
      QStringLiteral("TabPayment"),
      [&shell, &windows, main, pages, prompt, state, ready, running](QWidget* page) {
        if (!ready() || FindPaymentsTab(main)) return;
        auto* tab = new PaymentsTab(MakeHost(*running, state, prompt()), page);
        vls::ui::AnchorWidget(main, tab);
        FollowClientTable(shell, tab, [tab] { tab->LoadClients(tab->CurrentClient()); });
        tab->PrintAct = [&shell, main, prompt](const QList<QVariantList>& rows, const QString& company,
                                               const QString& heading) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          try {
            CActPayPrint(shell.State.Settings.fl_office == 0, rows)
                .Print(session.Services(), shell.State.DataFolder, shell.State.Settings.LangIndex, company,
                       QDate::currentDate(), heading);
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          }
        };
        tab->PrintStatement = [&shell, main, prompt](const QList<StatementCell>& cells, const QString& company,
                                                     bool allClients) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          try {
            PrintPaymentStatement(cells, session.Services(), shell.State.DataFolder, company, allClients,
                                  QDate::currentDate(), nullptr, shell.State.Settings.LangIndex);
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          }
        };
        tab->SetInvoiceListExporter([&shell, main, prompt](const InvoiceListSheet& sheet) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          try {
            ExportInvoiceList(sheet, session.Services(), shell.State.DataFolder);
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          }
        });
        // "Чек ордер" is the documents menu's sales receipt, run unchanged.
        QObject::connect(tab->ButtonSalesReceipt, &QPushButton::clicked, tab,
                         [&shell] { shell.Commands.trigger(QStringLiteral("N59")); });
        auto receiptState = [&shell, button = QPointer<QPushButton>(tab->ButtonSalesReceipt)] {
          if (button) button->setEnabled(shell.Commands.isEnabled(QStringLiteral("N59")));
        };
        QObject::connect(&shell.Commands, &vls::shell::CommandRegistry::changed, tab, receiptState);
        receiptState();
        // The sales receipt describes the selected payment while this page is in front.
        QPointer<PaymentsTab> shownPayments(tab);
        QPointer<QWidget> paymentsPage(page);
        vls::documents::ui::SetPaymentSource(
            running->hooks,
            [pages, shownPayments, paymentsPage]() -> std::optional<vls::documents::ui::SelectedPayment> {
              if (!shownPayments || !paymentsPage || !pages.isCurrent(paymentsPage)) return std::nullopt;
              return vls::documents::ui::SelectedPayment{shownPayments->SelectedPayment(),
                                                         shownPayments->CurrentClient()};
            });
        Fill(page, tab);
      },
      vls::shell::PageFill::WhenShown);
  windows.registerPage(
      QStringLiteral("TabOtgr"),
      [&shell, &windows, main, pages, prompt, state, ready, running](QWidget* page) {
        if (!ready() || FindShippingTab(main)) return;
        // Its "Готово" and print act on the invoice chosen on the invoices page.
        pages.filledTab(vls::shell::PageSchet);
        auto* tab = new ShippingTab(MakeHost(*running, state, prompt()), page);
        vls::ui::AnchorWidget(main, tab);
        FollowClientTable(shell, tab, [tab] { tab->Reload(tab->CurrentSpecification()); });
        tab->SetDocumentPrinter([&shell, main, prompt](ShippingDocument kind, const ShippingDocumentInput& input,
                                                       const vls::calc::TSchetData& data) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          ShippingDocumentInput in = input;
          in.dataFolder = shell.State.DataFolder;
          try {
            CNakladPotPrint(shell.State.Settings.fl_office == 0, data, kind)
                .Print(*shell.ADOConnection, in, session.Services());
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          } catch (const vls::DatabaseError& e) {
            prompt().failure(e);
          }
        });
        tab->SetSpecificationPrinter([&shell, main, prompt](const ShippingDocumentInput& input, const QString& number,
                                                            const QDateTime& date, const vls::calc::TSchetData& data) {
          vls::documents::ui::DocumentSession session(shell.State, main, prompt());
          try {
            CSpecPrint(shell.State.Settings.fl_office == 0, data)
                .Print(*shell.ADOConnection, session.Services(), shell.State.DataFolder, shell.State.Settings.LangIndex,
                       input.simplified, input.specIndex, number, date);
          } catch (const vls::documents::DocumentError& e) {
            prompt().failure(e);
          } catch (const vls::DatabaseError& e) {
            prompt().failure(e);
          }
        });
        Fill(page, tab);
        JoinShippingToInvoices(main);
      },
      vls::shell::PageFill::WhenShown);
  // The invoice and shipping boxes start from the stored setting.
  shell.SessionSetUp.append([&shell, state] { *state->simplified = shell.State.Settings.fl_easyschet; });
  shell.MainBlock.append([&shell, main, current, prompt, estimate, catalogue] {
    HookPriceRefresh(shell, main, current, prompt, estimate, catalogue);
    // The tabs read their records when they are opened (the tab refresh
    // below), or now when one is in front at the start.
    if (auto* t = FindInvoicesTab(main); t && t->isVisible()) t->LoadList();
    if (auto* t = FindShippingTab(main); t && t->isVisible()) t->LoadList();
    if (auto* t = FindPaymentsTab(main); t && t->isVisible()) t->LoadClients();
  });
  // An order deleted from the menu while the invoices or the shipping tab is
  // in front leaves that tab's list: it is read again.
  QObject::connect(current, &vls::orders::CurrentOrder::ordersDeleted, main, [main] {
    if (auto* t = FindInvoicesTab(main); t && t->isVisible()) t->Reload(t->CurrentInvoice());
    if (auto* t = FindShippingTab(main); t && t->isVisible()) t->Reload(t->CurrentSpecification());
  });
  // Opening a tab shows its records as they stand now; the simplified
  // contents follow the box of the other tab.
  shell.TabChanged.append([&shell, main, current, state, prompt, estimate, catalogue](int) {
    HookPriceRefresh(shell, main, current, prompt, estimate, catalogue);
    state->componentsLoaded = false;
    if (auto* t = FindInvoicesTab(main); t && t->isVisible()) {
      t->Checkeasy_schet->setChecked(*state->simplified);
      t->Opened();
    }
    if (auto* t = FindShippingTab(main); t && t->isVisible()) {
      t->Checkeasyschet1->setChecked(*state->simplified);
      t->Reload(t->CurrentSpecification());
    }
    if (auto* t = FindPaymentsTab(main); t && t->isVisible()) {
      t->Opened();
      t->ButtonSalesReceipt->setEnabled(shell.Commands.isEnabled(QStringLiteral("N59")));
    }
  });
}

}  // namespace vls::finance::ui
