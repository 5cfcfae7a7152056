/*
 * Puts the write-off page into the main window and opens the store transfer window. The page is
 * built when first shown; from then on a shared WriteOffFollowsOrder renews its heading when the
 * current order changes and loads the order's positions when the page comes up. The transfer
 * window runs modally on engines that live on the stack of OpenStoreTransfer. Its host structure
 * carries callbacks for waybills, shipping documents and changes to the order list, which refer to
 * those locals and so may not be used after that function returns.
 */
#include "stock/ui/registermovements.h"

#include "calc/componentcache.h"
#include "documents/ui/documentsession.h"
#include "finance/invoicedocument.h"
#include "finance/shippingdocuments.h"
#include "finance/shippingrecords.h"
#include "finance/ui/financehost.h"
#include "orders/orderscontext.h"
#include "orders/currentorder.h"
#include "platform/databaseerror.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "platform/daytext.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "stock/movements/waybill.h"
#include "stock/movements/writeoff.h"
#include "stock/stockbalance.h"
#include "stock/stockstore.h"
#include "stock/ui/transferwindow.h"
#include "stock/ui/writeofftab.h"
#include "images/textids.h"
#include "stock/textids.h"
#include "texts/texttable.h"

#include <QLabel>
#include <QPointer>
#include <QLocale>
#include <QTabWidget>

#include <memory>

namespace vls::stock::ui {

namespace {

// The live stores by name, as the calculation tab's store list holds them.
StoreNames StoreChoices(Database& db) {
  // Ids and names are parallel lists, so the two are appended together for each store.
  StoreNames out;
  for (const StoreRow& store : LiveStores(db, StoreTies::ByKey)) {
    out.ids << store.id_sclad;
    out.names << store.namesclad;
  }
  return out;
}

// A harpoon whose article is not known, in the interface language and in
// lower case as the list has always shown it ("гарпун").
QString UnnamedHarpoon(const TextTable& texts) {
  // Only the first letter is lowered, the rest stays as translated: "Harpoon" becomes "harpoon".
  // An empty text stays empty.
  const QString harpoon = texts.text(txt::Harpoon);
  return harpoon.left(1).toLower() + harpoon.mid(1);
}

// The write-off page's engine, kept as long as the page.
class WriteOffPage : public QObject {
 public:
  // Being a child of the page, this object is deleted with it, which keeps the balance and engine
  // alive while the page exists.
  WriteOffPage(Database& db, int stockBlocked, const CDataCatalog* catalog, const TextTable& texts, Prompt& prompt,
               QWidget* page)
      : QObject(page),
        balance(db, stockBlocked),
        engine(db, balance, catalog, StoreChoices(db), texts.text(txt::No), UnnamedHarpoon(texts),
               [](const QDate& d) { return vls::DayText(d); }),
        tab(new WriteOffTab(engine, texts, prompt, page)) {}
  // The order of these three members matters: the engine is built on the balance and the tab on
  // the engine, and C++ initialises members in the order of declaration.
  StockBalance balance;
  WriteOff engine;
  WriteOffTab* tab;
};

// A transfer's shipping document: its specification's contents built and
// printed as the shipping tab does for a specification it shows.
void PrintTransferDocument(shell::Shell& shell, Database& db, const CDataCatalog* catalog,
                           const documents::DocumentServices& services, TransferDocument kind,
                           const TransferRow& transfer) {
  // Without a catalogue the cache stays empty, and the contents are built from that.
  calc::ComponentCache components;
  if (catalog) components.Load(db, *catalog);
  finance::ui::FinanceHost host;
  host.db = &db;
  host.texts = &shell.State.TextTable;
  host.settings = &shell.State.Settings;
  host.currency = services.currency;
  *host.simplified = shell.State.Settings.fl_easyschet;
  const finance::Contents contents = host.Builder(&components).Shipping(transfer.id_index);

  const std::optional<finance::SpecificationHeader> spec = finance::ReadSpecificationHeader(db, transfer.id_index);
  // A transfer without a readable specification header prints nothing and gives no message.
  if (!spec) return;
  // The client name comes from the transfer row; the client id, numbers and dates come from the
  // specification header.
  finance::ShippingDocumentInput input;
  input.specIndex = transfer.id_index;
  input.clientServerId = spec->clientServerId;
  input.clientName = transfer.clientname;
  input.waybillNumber = spec->waybillNumber;
  input.waybillDate = spec->waybillDate;
  input.sfNumber = spec->sfNumber;
  input.sfDate = spec->sfDate;
  input.simplified = *host.simplified;
  input.dataFolder = shell.State.DataFolder;
  // A setting of 0 selects Excel; any other value passes false to the printers.
  const bool useExcel = shell.State.Settings.fl_office == 0;
  // The specification is printed with its own number and date, while the other two documents take
  // the waybill and invoice data from `input`.
  switch (kind) {
    case TransferDocument::Specification:
      finance::CSpecPrint(useExcel, contents.data)
          .Print(db, services, input.dataFolder, shell.State.Settings.LangIndex, input.simplified, input.specIndex,
                 spec->number, spec->date);
      break;
    case TransferDocument::InvoiceFactura:
      finance::CNakladPotPrint(useExcel, contents.data, finance::ShippingDocument::InvoiceFactura)
          .Print(db, input, services);
      break;
    case TransferDocument::Torg12:
      finance::CNakladPotPrint(useExcel, contents.data, finance::ShippingDocument::Torg12).Print(db, input, services);
      break;
  }
}

}  // namespace

// The current order must already have a context, since it is dereferenced at once. The warehouse's
// CanTransferStores answers by whether the current order was attached when the warehouse opened.
bool OpenStoreTransfer(shell::Shell& shell, orders::CurrentOrder& current, const CDataCatalog* catalog, Prompt& prompt,
                       QWidget* parent) {
  orders::OrdersContext& ctx = *current.Context();
  StockBalance balance(ctx.db, shell.State.Settings.sclad_block);
  StoreTransfer engine(ctx, balance, catalog, [&shell](vls::TextId n) { return shell.text(n); });
  const QList<TransferStore> stores = engine.Stores();
  if (stores.isEmpty()) {
    prompt.information(shell.text(txt::Information), shell.text(txt::SetUpStores));
    return false;
  }
  TransferWindowHost host;
  host.factoryId = shell.State.FactoryId;
  // These are all the live stores, a separate list from `stores`, which the engine supplies for
  // the transfer itself.
  const StoreNames live = StoreChoices(ctx.db);
  host.storeIds = live.ids;
  host.storeNames = live.names;
  // The callbacks below hold this session by reference; it stays valid because exec returns before
  // the session is destroyed.
  documents::ui::DocumentSession documents(shell.State, parent, prompt);
  // Makes one callback per waybill kind. The inner lambda copies `kind`, which is a parameter of
  // the outer one and gone once that returns; the references lead to objects that outlive the
  // window.
  auto waybill = [&shell, &documents, &prompt](WaybillKind kind) {
    return [&shell, &documents, &prompt, kind](const TransferRow& t, const QList<TransferPosition>& positions,
                                               const QString& sending, const QString& receiving) {
      const documents::DocumentServices& services = documents.Services();
      // A failed document is reported here, so the error does not escape into the window's event
      // handling and the transfer window stays open.
      try {
        MakeWaybill(kind, services, shell.State.DataFolder, t, positions,
                    {sending, receiving, services.KopeckCurrency(), services.kopeckWord});
      } catch (const documents::DocumentError& e) {
        prompt.failure(e);
      }
    };
  };
  host.issueWaybill = waybill(WaybillKind::Issue);
  host.receiptWaybill = waybill(WaybillKind::Receipt);
  // Also catches DatabaseError, because PrintTransferDocument reads the specification from the
  // database before it prints.
  host.shippingDocument = [&shell, &documents, &prompt, &ctx, catalog](TransferDocument kind, const TransferRow& t) {
    try {
      PrintTransferDocument(shell, ctx.db, catalog, documents.Services(), kind, t);
    } catch (const documents::DocumentError& e) {
      prompt.failure(e);
    } catch (const DatabaseError& e) {
      prompt.failure(e);
    }
  };
  // The result of `work` decides what the order list is told: true reports changed list rows,
  // false an empty change.
  host.runOnOrders = [&current](const std::function<bool()>& work) {
    return current.RunOnList(QString(),
                             [&](int) { return work() ? orders::OrderChange::ListRows() : orders::OrderChange(); });
  };
  StoreTransferWindow window(engine, stores, std::move(host), shell.State.TextTable, prompt, parent);
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
  return true;
}

namespace {

// The write-off page follows the current order: its heading names the order
// the positions belong to (the one loaded when the page is made at its first
// showing, and each one after it), and showing the page loads that order's
// positions.
class WriteOffFollowsOrder final {
 public:
  explicit WriteOffFollowsOrder(orders::CurrentOrder& current) : m_current(current) {}

  // The catalogue is read once the orders tab is made.
  bool OrderListThere() const { return m_current.Attached(); }
  // The tab is remembered even when the current order is not attached; the heading is then neither
  // set nor followed.
  void Attach(WriteOffTab* tab) {
    m_tab = tab;
    if (!OrderListThere()) return;
    // The tab is the context of this connection, so the connection ends when the tab is deleted.
    QObject::connect(&m_current, &orders::CurrentOrder::changed, tab, [this] { ShowHeading(); });
    // The signal reports later changes only, so the order already loaded needs this first call.
    ShowHeading();
  }
  void PageMaybeShown(const shell::MainWindowParts& pages) {
    // Tab changes also arrive before the write-off page is built and while other pages are in
    // front; neither loads anything.
    if (!m_tab || !pages.isCurrent(pages.tab(shell::PageSpis))) return;
    m_tab->Load(m_current.Id());
  }

 private:
  void ShowHeading() {
    if (!m_tab) return;
    // When there is no heading to give, the previous one stays.
    if (const std::optional<QString> heading = m_current.WriteOffHeading()) m_tab->Heading->setText(*heading);
  }

  orders::CurrentOrder& m_current;
  // Becomes null by itself when the page deletes the tab, which the checks on m_tab rely on.
  QPointer<WriteOffTab> m_tab;
};

}  // namespace

void RegisterStockMovements(shell::ShellParts& parts) {
  shell::Shell& shell = parts.shell;
  const std::function<Prompt&()> prompt = parts.prompt;
  const CDataCatalog* catalogue = parts.catalogue;
  // Shared by the page builder and the tab change handler, so it lives as long as either of them
  // is kept.
  auto follow = std::make_shared<WriteOffFollowsOrder>(*parts.currentOrder);
  parts.windows.registerPage(
      QStringLiteral("TabSpis"),
      [&shell, prompt, follow, catalogue](QWidget* page) {
        // With the database closed the page stays empty and `follow` gets no tab.
        if (!shell.DatabaseOpen()) return;
        auto* writeOff =
            new WriteOffPage(*shell.ADOConnection, shell.State.Settings.sclad_block,
                             follow->OrderListThere() ? catalogue : nullptr, shell.State.TextTable, prompt(), page);
        follow->Attach(writeOff->tab);
      },
      shell::PageFill::WhenShown);
  // The index passed in is ignored; PageMaybeShown asks the main window which page is in front.
  shell.TabChanged.append([follow, pages = parts.main](int) { follow->PageMaybeShown(pages); });
}

}  // namespace vls::stock::ui
