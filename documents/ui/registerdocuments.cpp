#include "documents/ui/registerdocuments.h"

#include "calc/estimate.h"
#include "calc/manualcalc.h"
#include "calc/ui/calctab.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/registercalc.h"
#include "catalog/datacatalog.h"
#include "documents/calcsheet.h"
#include "documents/cashdocuments.h"
#include "documents/fullcalc.h"
#include "documents/saledocuments.h"
#include "documents/statement.h"
#include "documents/ui/documentsession.h"
#include "documents/ui/invoicesource.h"
#include "documents/workorder.h"
#include "orders/currentorder.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/daytext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/textids.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <tuple>

namespace vls::documents::ui {

namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId kTextInformation = txt::Information;
constexpr TextId kTextComponents = txt::Components;
constexpr TextId kTextShowPrices = txt::ViewPrice;
constexpr TextId kTextAreaUnit = txt::M2;
constexpr TextId kTextOrderPrefix = txt::C;
constexpr TextId kTextNotPaid = txt::OrderNotPaid;
constexpr TextId kTextEmptyInvoice = txt::InvoiceHoldsNoOrder;
constexpr TextId kTextTotal = txt::TotalReports;

QString DisplayedNumber(const vls::orders::CurrentOrder& order) { return order.NumberText(); }

// The order's texture and colour by their names in the catalogue, as the
// order card shows them (empty for one the catalogue does not hold).
std::pair<QString, QString> MaterialNames(const CDataCatalog& catalogue, const vls::RowSet& row) {
  const int texture = catalogue.IndexOfFacturaInCatalog(zakaz::id_faktura.in(row), zakaz::id_catalog.in(row));
  if (texture < 0) return {};
  const int colour = catalogue.IndexOfColor(zakaz::id_color.in(row));
  return {catalogue.Factura(texture).displayname, colour >= 0 ? catalogue.Color(colour).name : QString()};
}

QString ShownDate(const QVariant& dayNumber) {
  return dayNumber.isNull() ? QString() : vls::DayText(vls::dateFromDayNumber(dayNumber.toDouble()));
}

// Runs one printer with the main window's document services; a document that
// cannot be made is told as a warning.
template <typename Print>
void RunPrinter(const vls::shell::MainState& state, QWidget* main, Prompt& ask, Print print) {
  try {
    DocumentSession session(state, main, ask);
    print(session.Services());
  } catch (const DocumentError& e) {
    ask.failure(e);
  }
}

// The invoice a document describes: none while another page than the
// invoices tab is in front (the current order is described). With the
// invoices tab in front and no invoice selected the command is refused and
// false returned: the document never falls back to the order or another invoice.
bool ChosenInvoice(const vls::shell::Hooks& hooks, Prompt& ask, const vls::TextTable& texts,
                   std::optional<SelectedInvoice>& invoice) {
  invoice = ActiveInvoice(hooks);
  if (invoice && invoice->index <= 0) {
    ask.warning(QString(), texts.text(kTextEmptyInvoice));
    return false;
  }
  return true;
}

}  // namespace

void RegisterDocumentsMenu(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto prompt = parts.prompt;
  const vls::shell::Hooks hooks = parts.hooks;
  // The calculation tab waits for its first showing: a document of its estimate fills it.
  const vls::shell::MainWindowParts pages = parts.main;

  vls::orders::CurrentOrder* current = parts.currentOrder;
  const CDataCatalog* catalogue = parts.catalogue;
  vls::calc::CurrentEstimate* estimate = &parts.hooks.of<vls::calc::CurrentEstimate>();
  // The current order's estimate as it stands now, its totals stored through
  // the order's runner (one notice); false when that failed (told).
  auto recalc = [&shell, current, catalogue, estimate] {
    return shell.ADOConnection &&
           estimate->Run(*current, vls::calc::ui::EstimateSource(*shell.ADOConnection, shell.State, *catalogue),
                         QString()) == vls::calc::CurrentEstimate::Outcome::Stored;
  };
  auto currentOrder = [current]() -> const vls::orders::CurrentOrder* {
    return current->Attached() && current->Id() > 0 ? current : nullptr;
  };

  // "Наряд-заказ": the work order of the current order from its estimate as
  // it stands now, or of every order of the selected invoice while the
  // invoices tab is in front, with or without prices.
  shell.Commands.setHandler(
      QStringLiteral("N58"),
      [&shell, main, hooks, prompt, currentOrder, recalc, estimate] {
        const vls::orders::CurrentOrder* orders = currentOrder();
        if (!orders || !shell.ADOConnection) return;
        const vls::TextTable& texts = shell.State.TextTable;
        Prompt& ask = prompt();
        std::optional<SelectedInvoice> invoice;
        if (!ChosenInvoice(hooks, ask, texts, invoice)) return;
        const bool showPrices =
            ask.question(texts.text(kTextInformation), texts.text(kTextShowPrices)) == vls::PromptAnswer::Yes;
        WorkOrderContext context;
        context.langIndex = shell.State.Settings.LangIndex;
        context.dataFolder = shell.State.DataFolder;
        context.orderId = orders->Id();
        context.displayedNumber = DisplayedNumber(*orders);
        WorkOrderTable table;
        if (invoice) {
          // The invoice's own total and estimates, as its tab shows them.
          context.invoiceIndex = invoice->index;
          context.documentTotal = showPrices ? invoice->total : 0.0;
          table = InvoiceWorkOrderTable(invoice->estimates, invoice->total, showPrices, -1, texts.text(kTextComponents),
                                        texts.text(kTextTotal));
        } else {
          if (!recalc()) return;
          const vls::calc::MCalcData& shown = estimate->Estimate();
          // The total of this order's own estimate, never one left by another document.
          context.documentTotal = showPrices && !shown.lines.isEmpty() ? shown.total : 0.0;
          table = OrderWorkOrderTable(shown, showPrices, -1, texts.text(kTextComponents));
        }
        CNaryadPrint printer(shell.State.Settings.fl_office == 0, std::move(table));
        RunPrinter(shell.State, main, ask,
                   [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
      },
      [&shell, main, hooks, pages, currentOrder] {
        return shell.ADOConnection && shell.ADOConnection->isOpen() && currentOrder() &&
               (vls::calc::ui::CalcTabAvailable(pages, main) || ActiveInvoice(hooks));
      });

  // "Договор", "Гарантия", "Акт сдачи/приемки": the sale documents of the
  // current order; the contract describes the selected invoice while the
  // invoices tab is in front.
  const struct {
    const char* id;
    SaleDocument kind;
  } saleCommands[] = {{"N37", SaleDocument::Contract}, {"N38", SaleDocument::Warranty}, {"N39", SaleDocument::Act}};
  for (const auto& c : saleCommands) {
    const SaleDocument kind = c.kind;
    shell.Commands.setHandler(
        QString::fromLatin1(c.id),
        [&shell, main, hooks, prompt, currentOrder, catalogue, kind] {
          const vls::orders::CurrentOrder* orders = currentOrder();
          if (!orders || !shell.ADOConnection) return;
          Prompt& ask = prompt();
          const vls::TextTable& texts = shell.State.TextTable;
          SaleDocumentContext context;
          if (kind == SaleDocument::Contract) {
            std::optional<SelectedInvoice> invoice;
            if (!ChosenInvoice(hooks, ask, texts, invoice)) return;
            if (invoice) {
              context.invoiceIndex = invoice->index;
              context.invoiceTotal = invoice->total;
              context.orderPrefix = texts.text(kTextOrderPrefix);
            }
          }
          context.langIndex = shell.State.Settings.LangIndex;
          context.dataFolder = shell.State.DataFolder;
          context.orderId = orders->Id();
          context.displayedNumber = DisplayedNumber(*orders);
          std::tie(context.textureText, context.colorText) = MaterialNames(*catalogue, orders->Row());
          CSalePrint printer(kind, shell.State.Settings.fl_office == 0);
          RunPrinter(shell.State, main, ask,
                     [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
        },
        [&shell, currentOrder] { return shell.ADOConnection && shell.ADOConnection->isOpen() && currentOrder(); });
  }

  // The calculation tab's "Экспортировать в офисную программу": the full
  // calculation of the current order as the tab shows it after a rebuild.
  auto fullCalc = [&shell, main, prompt, currentOrder, recalc, estimate] {
    const vls::orders::CurrentOrder* orders = currentOrder();
    if (!orders || !shell.ADOConnection || !recalc()) return;
    Prompt& ask = prompt();
    const vls::RowSet& row = orders->Row();
    FullCalcContext context;
    context.langIndex = shell.State.Settings.LangIndex;
    context.dataFolder = shell.State.DataFolder;
    context.displayedNumber = DisplayedNumber(*orders);
    context.orderDate = ShownDate(zakaz::zakdate.value(row));
    context.planDate = ShownDate(zakaz::dateplan.value(row));
    context.idServer = zakaz::id_server.in(row);
    CFullCalc printer(shell.State.Settings.fl_office == 0, estimate->Estimate());
    RunPrinter(shell.State, main, ask,
               [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
  };
  // "Калькуляция" (the main menu and the calculation tab's button): the
  // calculation sheet of the current order and its child orders, from the
  // figures stored with them.
  auto calcSheet = [&shell, main, hooks, prompt, currentOrder, catalogue] {
    const vls::orders::CurrentOrder* orders = currentOrder();
    if (!orders || !shell.ADOConnection) return;
    Prompt& ask = prompt();
    const vls::TextTable& texts = shell.State.TextTable;
    vls::calc::ManualCalcSettings settings;
    settings.calcBaget = shell.State.Settings.calc_baget;
    settings.includedCorners = shell.State.Settings.nopl_ang;
    const QString number = DisplayedNumber(*orders);
    vls::calc::MCalcData estimate;
    vls::calc::BuildManualEstimate(*shell.ADOConnection, *catalogue, orders->Id(), number, settings,
                                   texts.text(kTextAreaUnit), estimate);
    CalcSheetContext context;
    context.langIndex = shell.State.Settings.LangIndex;
    context.dataFolder = shell.State.DataFolder;
    context.displayedNumber = number;
    context.orderDate = ShownDate(orders->Row().value(QStringLiteral("zakdate")));
    // The customer as stored now, like the figures the estimate was built from.
    context.client = vls::orders::OrderStore(*shell.ADOConnection).CustomerName(orders->Id());
    CEasyCalc printer(shell.State.Settings.fl_office == 0, estimate);
    RunPrinter(shell.State, main, ask, [&](const DocumentServices& services) { printer.Print(context, services); });
  };
  auto orderOpen = [&shell, currentOrder] {
    return shell.ADOConnection && shell.ADOConnection->isOpen() && currentOrder();
  };
  // The drawing reload closes the sheet for an order whose drawing is not built.
  auto calcSheetOpen = [main, orderOpen] {
    const QVariant allowed = main->property(vls::shell::CalcMenuAllowedProperty);
    return orderOpen() && (!allowed.isValid() || allowed.toBool());
  };
  shell.Commands.setHandler(QStringLiteral("MenuCalc"), calcSheet, calcSheetOpen);

  // The calculation tab's "Мой склад" button: the estimate's positions as
  // the warehouse calculation sheet.
  auto stockCalcSheet = [&shell, main, prompt, currentOrder, recalc, estimate] {
    const vls::orders::CurrentOrder* orders = currentOrder();
    if (!orders || !shell.ADOConnection || !recalc()) return;
    Prompt& ask = prompt();
    CalcSheetContext context;
    context.langIndex = shell.State.Settings.LangIndex;
    context.dataFolder = shell.State.DataFolder;
    context.displayedNumber = DisplayedNumber(*orders);
    CScladCalc printer(shell.State.Settings.fl_office == 0, estimate->Estimate());
    RunPrinter(shell.State, main, ask, [&](const DocumentServices& services) { printer.Print(context, services); });
  };

  // "Расходный ордер" and "Чек-ордер" of the current order, or of the
  // selected invoice while the invoices tab is in front; the receipt of the
  // selected payment while the payments tab is in front.
  const struct {
    const char* id;
    CashDocument kind;
  } cashCommands[] = {{"Menu_orderKO", CashDocument::CashOrder}, {"N59", CashDocument::SalesReceipt}};
  for (const auto& c : cashCommands) {
    const CashDocument kind = c.kind;
    shell.Commands.setHandler(
        QString::fromLatin1(c.id),
        [&shell, main, hooks, prompt, currentOrder, kind] {
          const vls::orders::CurrentOrder* orders = currentOrder();
          if (!orders || !shell.ADOConnection) return;
          Prompt& ask = prompt();
          const vls::TextTable& texts = shell.State.TextTable;
          std::optional<SelectedInvoice> invoice;
          if (!ChosenInvoice(hooks, ask, texts, invoice)) return;
          if (kind == CashDocument::SalesReceipt) {
            // The order's payment state: an unpaid order is told, not refused.
            if (vls::LeadingInt(orders->Row().asString(QStringLiteral("stateopl"))) == 0)
              ask.information(QString(), texts.text(kTextNotPaid));
          }
          CashDocumentContext context;
          context.langIndex = shell.State.Settings.LangIndex;
          context.dataFolder = shell.State.DataFolder;
          context.displayedNumber = DisplayedNumber(*orders);
          context.orderId = orders->Id();
          context.vatPercent = shell.State.Settings.vat_rate;
          context.orderPrefix = texts.text(kTextOrderPrefix);
          if (invoice) {
            context.invoiceIndex = invoice->index;
            context.invoiceNumber = invoice->number;
            context.invoiceTotal = invoice->total;
          } else if (const std::optional<SelectedPayment> payment = ActivePayment(hooks);
                     payment && kind == CashDocument::SalesReceipt) {
            context.paymentMode = true;
            context.paymentIndex = payment->index;
            context.paymentClient = payment->clientServerId;
            context.paymentFormName = [&shell](int code) {
              for (const auto& form : shell.State.PaymentForms)
                if (form.code == code) return form.text;
              return QString();
            };
          }
          CCashPrint printer(kind, shell.State.Settings.fl_office == 0);
          RunPrinter(shell.State, main, ask,
                     [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
        },
        orderOpen);
  }

  // "Ведомость материалов": the harpoon, components and materials of the
  // current order (or of every order of the selected invoice while the
  // invoices tab is in front) with the items their links bring along.
  shell.Commands.setHandler(
      QStringLiteral("Vedmaterial"),
      [&shell, main, hooks, prompt, currentOrder, estimate] {
        const vls::orders::CurrentOrder* orders = currentOrder();
        if (!orders || !shell.ADOConnection) return;
        Prompt& ask = prompt();
        const vls::TextTable& texts = shell.State.TextTable;
        std::optional<SelectedInvoice> invoice;
        if (!ChosenInvoice(hooks, ask, texts, invoice)) return;
        StatementContext statement;
        statement.orderId = orders->Id();
        statement.invoiceIndex = invoice ? invoice->index : 0;
        statement.showPrices =
            ask.question(texts.text(kTextInformation), texts.text(kTextShowPrices)) == vls::PromptAnswer::Yes;
        statement.orderPrefix = texts.text(kTextOrderPrefix);
        statement.priceLevel = std::max(0, estimate->priceLevel);
        const StatementTable table = StatementRows(*shell.ADOConnection, statement);
        if (!table.found) return;
        const vls::RowSet& row = orders->Row();
        MaterialsOrderContext context;
        context.langIndex = shell.State.Settings.LangIndex;
        context.dataFolder = shell.State.DataFolder;
        context.displayedNumber = DisplayedNumber(*orders);
        context.orderId = orders->Id();
        context.invoiceIndex = statement.invoiceIndex;
        context.numberText = invoice ? invoice->number : variantToString(zakaz::numzak.value(row));
        context.today = vls::DayText(QDate::currentDate());
        // The invoice's or the order's own amount, never one another document left behind.
        const double amount = invoice ? invoice->total : zakaz::allprice.in(row);
        context.documentTotal = statement.showPrices ? amount : 0.0;
        CVedMaterPrint printer(shell.State.Settings.fl_office == 0, table.rows);
        RunPrinter(shell.State, main, ask,
                   [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
      },
      orderOpen);

  auto hookButtons = [main, fullCalc, calcSheet, stockCalcSheet] {
    vls::calc::ui::CalcTab* calc = vls::calc::ui::FindCalcTab(main);
    if (!calc || !calc->ToolButtonExport || calc->ToolButtonExport->property("documentsHooked").toBool()) return;
    calc->ToolButtonExport->setProperty("documentsHooked", true);
    const std::pair<QToolButton*, std::function<void()>> buttons[] = {{calc->ToolButtonExport, fullCalc},
                                                                      {calc->ToolButtonOfficeCalc, calcSheet},
                                                                      {calc->Tool_calc_sclad, stockCalcSheet}};
    for (const auto& [button, command] : buttons) {
      if (!button) continue;
      // The button's action, which the bar's "»" menu shares, runs the document.
      button->defaultAction()->setEnabled(true);
      QObject::connect(button->defaultAction(), &QAction::triggered, calc, command);
    }
  };
  shell.MainBlock.append(hookButtons);
  shell.TabChanged.append([hookButtons](int) { hookButtons(); });
}

}  // namespace vls::documents::ui
