#include "documents/ui/registerdocuments.h"

#include "calc/currentestimate.h"
#include "calc/estimate.h"
#include "calc/manualcalc.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/registercalc.h"
#include "catalog/datacatalog.h"
#include "documents/calcsheet.h"
#include "documents/cashdocuments.h"
#include "documents/ordercustomer.h"
#include "documents/orderbuyer.h"
#include "documents/fullcalc.h"
#include "documents/saledocuments.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/statement.h"
#include "documents/ui/documentsession.h"
#include "documents/ui/invoicesource.h"
#include "documents/workorder.h"
#include "orders/currentorder.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/daytext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "documents/textids.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <memory>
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

// What the document commands need of the running program, made once by the
// registration and handed to each command.
struct DocumentsEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<Prompt&()> prompt;
  vls::shell::Hooks hooks;
  // Whether the calculation is part of the program: the work order of the order prints its estimate.
  const vls::shell::WindowRegistry& windows;
  vls::orders::CurrentOrder& current;
  const CDataCatalog* catalogue;
  vls::calc::CurrentEstimate& estimate;

  const vls::TextTable& Texts() const { return shell.State.TextTable; }
  bool Connected() const { return shell.DatabaseOpen(); }
  // The order the documents describe: none before the list has one.
  const vls::orders::CurrentOrder* Order() const { return current.Attached() && current.Id() > 0 ? &current : nullptr; }
  // The current order's estimate as it stands now, its totals stored through
  // the order's runner (one notice); false when that failed (told).
  bool Recalc() {
    return shell.ADOConnection &&
           estimate.Run(current, vls::calc::ui::EstimateSource(*shell.ADOConnection, shell.State, *catalogue),
                        QString()) == vls::calc::CurrentEstimate::Outcome::Stored;
  }
  bool Office() const { return shell.State.Settings.fl_office == 0; }
  // Runs one printer with the main window's document services.
  template <typename Printer>
  void Print(Prompt& ask, Printer print) {
    RunPrinter(shell.State, main, ask, print);
  }
};

bool OrderOpen(DocumentsEnv& env) { return env.Connected() && env.Order(); }

// "Наряд-заказ": the work order of the current order from its estimate as
// it stands now, or of every order of the selected invoice while the
// invoices tab is in front, with or without prices.
void PrintWorkOrder(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection) return;
  const vls::TextTable& texts = env.Texts();
  Prompt& ask = env.prompt();
  std::optional<SelectedInvoice> invoice;
  if (!ChosenInvoice(env.hooks, ask, texts, invoice)) return;
  const bool showPrices =
      ask.question(texts.text(kTextInformation), texts.text(kTextShowPrices)) == vls::PromptAnswer::Yes;
  WorkOrderContext context;
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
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
    if (!env.Recalc()) return;
    const vls::calc::MCalcData& shown = env.estimate.Estimate();
    // The total of this order's own estimate, never one left by another document.
    context.documentTotal = showPrices && !shown.lines.isEmpty() ? shown.total : 0.0;
    table = OrderWorkOrderTable(shown, showPrices, -1, texts.text(kTextComponents));
  }
  CNaryadPrint printer(env.Office(), std::move(table));
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(*env.shell.ADOConnection, context, services); });
}

bool CanPrintWorkOrder(DocumentsEnv& env) {
  return OrderOpen(env) && (vls::calc::ui::CalcTabRegistered(env.windows) || ActiveInvoice(env.hooks));
}

// "Договор", "Гарантия", "Акт сдачи/приемки": the sale documents of the
// current order; the contract describes the selected invoice while the
// invoices tab is in front.
template <SaleDocument kind>
void PrintSaleDocument(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection) return;
  Prompt& ask = env.prompt();
  const vls::TextTable& texts = env.Texts();
  SaleDocumentContext context;
  if (kind == SaleDocument::Contract) {
    std::optional<SelectedInvoice> invoice;
    if (!ChosenInvoice(env.hooks, ask, texts, invoice)) return;
    if (invoice) {
      context.invoiceIndex = invoice->index;
      context.invoiceTotal = invoice->total;
      context.orderPrefix = texts.text(kTextOrderPrefix);
    }
  }
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
  context.orderId = orders->Id();
  context.displayedNumber = DisplayedNumber(*orders);
  std::tie(context.textureText, context.colorText) = MaterialNames(*env.catalogue, orders->Row());
  CSalePrint printer(kind, env.Office());
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(*env.shell.ADOConnection, context, services); });
}

// The calculation tab's "Экспортировать в офисную программу": the full
// calculation of the current order as the tab shows it after a rebuild.
void PrintFullCalc(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection || !env.Recalc()) return;
  Prompt& ask = env.prompt();
  const vls::RowSet& row = orders->Row();
  FullCalcContext context;
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
  context.displayedNumber = DisplayedNumber(*orders);
  context.orderDate = ShownDate(zakaz::zakdate.value(row));
  // The plan as its column's text: the planned hour after the day.
  context.planDate = FieldDateText(zakaz::dateplan.value(row));
  context.idServer = zakaz::id_server.in(row);
  CFullCalc printer(env.Office(), env.estimate.Estimate());
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(*env.shell.ADOConnection, context, services); });
}

// "Калькуляция" (the main menu and the calculation tab's button): the
// calculation sheet of the current order and its child orders, from the
// figures stored with them.
void PrintCalcSheet(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection) return;
  Prompt& ask = env.prompt();
  const vls::TextTable& texts = env.Texts();
  vls::calc::ManualCalcSettings settings;
  settings.calcBaget = env.shell.State.Settings.calc_baget;
  settings.includedCorners = env.shell.State.Settings.nopl_ang;
  const QString number = DisplayedNumber(*orders);
  vls::calc::MCalcData estimate;
  vls::calc::BuildManualEstimate(*env.shell.ADOConnection, *env.catalogue, orders->Id(), number, settings,
                                 texts.text(kTextAreaUnit), estimate);
  CalcSheetContext context;
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
  context.displayedNumber = number;
  context.orderDate = ShownDate(zakaz::zakdate.value(orders->Row()));
  // The customer as stored now, like the figures the estimate was built from.
  context.client = vls::documents::StoredCustomerName(*env.shell.ADOConnection, orders->Id());
  CEasyCalc printer(env.Office(), estimate);
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(context, services); });
}

// The drawing reload closes the sheet for an order whose drawing is not built.
bool CanPrintCalcSheet(DocumentsEnv& env) {
  const QVariant allowed = env.main->property(vls::shell::CalcMenuAllowedProperty);
  return OrderOpen(env) && (!allowed.isValid() || allowed.toBool());
}

// The calculation tab's "Мой склад" button: the estimate's positions as
// the warehouse calculation sheet.
void PrintStockCalcSheet(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection || !env.Recalc()) return;
  Prompt& ask = env.prompt();
  CalcSheetContext context;
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
  context.displayedNumber = DisplayedNumber(*orders);
  CScladCalc printer(env.Office(), env.estimate.Estimate());
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(context, services); });
}

// "Расходный ордер" and "Чек-ордер" of the current order, or of the
// selected invoice while the invoices tab is in front; the receipt of the
// selected payment while the payments tab is in front.
template <CashDocument kind>
void PrintCashDocument(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection) return;
  Prompt& ask = env.prompt();
  const vls::TextTable& texts = env.Texts();
  std::optional<SelectedInvoice> invoice;
  if (!ChosenInvoice(env.hooks, ask, texts, invoice)) return;
  if (kind == CashDocument::SalesReceipt) {
    // The order's payment state: an unpaid order is told, not refused.
    if (vls::LeadingInt(vls::variantToString(zakaz::stateopl.value(orders->Row()))) == 0)
      ask.information(QString(), texts.text(kTextNotPaid));
  }
  vls::shell::Shell& shell = env.shell;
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
  } else if (const std::optional<SelectedPayment> payment = ActivePayment(env.hooks);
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
  CCashPrint printer(kind, env.Office());
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(*shell.ADOConnection, context, services); });
}

// "Ведомость материалов": the harpoon, components and materials of the
// current order (or of every order of the selected invoice while the
// invoices tab is in front) with the items their links bring along.
void PrintMaterialsStatement(DocumentsEnv& env) {
  const vls::orders::CurrentOrder* orders = env.Order();
  if (!orders || !env.shell.ADOConnection) return;
  Prompt& ask = env.prompt();
  const vls::TextTable& texts = env.Texts();
  std::optional<SelectedInvoice> invoice;
  if (!ChosenInvoice(env.hooks, ask, texts, invoice)) return;
  StatementContext statement;
  statement.orderId = orders->Id();
  statement.invoiceIndex = invoice ? invoice->index : 0;
  statement.showPrices =
      ask.question(texts.text(kTextInformation), texts.text(kTextShowPrices)) == vls::PromptAnswer::Yes;
  statement.orderPrefix = texts.text(kTextOrderPrefix);
  statement.priceLevel = std::max(0, env.estimate.priceLevel);
  const StatementTable table = StatementRows(*env.shell.ADOConnection, statement);
  if (!table.found) return;
  const vls::RowSet& row = orders->Row();
  MaterialsOrderContext context;
  context.langIndex = env.shell.State.Settings.LangIndex;
  context.dataFolder = env.shell.State.DataFolder;
  context.displayedNumber = DisplayedNumber(*orders);
  context.orderId = orders->Id();
  context.invoiceIndex = statement.invoiceIndex;
  context.numberText = invoice ? invoice->number : vls::documents::DocumentOrderNumber(row, statement.orderPrefix);
  context.today = vls::DayText(QDate::currentDate());
  // The invoice's or the order's own amount, never one another document left behind.
  const double amount = invoice ? invoice->total : zakaz::allprice.in(row);
  context.documentTotal = statement.showPrices ? amount : 0.0;
  CVedMaterPrint printer(env.Office(), table.rows);
  env.Print(ask, [&](const DocumentServices& services) { printer.Print(*env.shell.ADOConnection, context, services); });
}

using DocumentCommand = vls::shell::CommandRow<DocumentsEnv>;

const DocumentCommand DocumentCommands[] = {
    {cmd::WorkOrder, &PrintWorkOrder, &CanPrintWorkOrder},
    {cmd::Contract, &PrintSaleDocument<SaleDocument::Contract>, &OrderOpen},
    {cmd::Warranty, &PrintSaleDocument<SaleDocument::Warranty>, &OrderOpen},
    {cmd::AcceptanceAct, &PrintSaleDocument<SaleDocument::Act>, &OrderOpen},
    {cmd::CalcSheet, &PrintCalcSheet, &CanPrintCalcSheet},
    {cmd::CashOrder, &PrintCashDocument<CashDocument::CashOrder>, &OrderOpen},
    {cmd::SalesReceipt, &PrintCashDocument<CashDocument::SalesReceipt>, &OrderOpen},
    {cmd::MaterialsStatement, &PrintMaterialsStatement, &OrderOpen},
    // The buttons of the calculation tab's bar, there whenever the tab is
    // and on while it shows an order.
    {cmd::ExportFullCalc, &PrintFullCalc, &OrderOpen},
    {cmd::CalcSheetTool, &PrintCalcSheet, &OrderOpen},
    {cmd::StockCalcSheet, &PrintStockCalcSheet, &OrderOpen},
};

// The calculation tab's document buttons: the export after its "Удалить
// позицию", the two sheets after "Удалить все" (placed by the calculation
// before or after these, whichever registers first).
void PlaceCalcTabButtons(vls::shell::Shell& shell) {
  namespace places = vls::shell::places;
  vls::shell::CommandRegistry& commands = shell.Commands;
  // The export's long caption ("Экспортировать в офисную программу") is its
  // tip: with its picture the bar keeps every command within the tab beside
  // an order list widened for a long order number.
  commands.place({.place = places::CalcTools,
                  .command = cmd::ExportFullCalc,
                  .text = txt::ExportOfficeProgram,
                  .icon = QStringLiteral("save"),
                  .after = places::CalcToolsDeleteItem});
  // The sheet's caption names it, its hint says where it is made.
  commands.place({.place = places::CalcTools,
                  .command = cmd::CalcSheetTool,
                  .text = txt::Calculation,
                  .after = cmd::DeleteAllPositions.toString(),
                  .hint = [&shell] { return shell.text(txt::CalculationOfficeProgram); }});
  // The warehouse calculation sheet ("Калькуляция «Мой склад»"): its caption
  // says which sheet it makes, as its hint does.
  commands.place({.place = places::CalcTools,
                  .command = cmd::StockCalcSheet,
                  .text = txt::CalculationMyStore,
                  .after = cmd::CalcSheetTool.toString()});
}

}  // namespace

void RegisterDocumentsMenu(vls::shell::ShellParts& parts) {
  auto env = std::make_shared<DocumentsEnv>(DocumentsEnv{parts.shell, parts.mainWindow, parts.prompt, parts.hooks,
                                                         parts.windows, *parts.currentOrder, parts.catalogue,
                                                         parts.hooks.of<vls::calc::CurrentEstimate>()});
  vls::shell::AttachCommands(parts.shell.Commands, env, DocumentCommands);
  PlaceCalcTabButtons(parts.shell);
}

}  // namespace vls::documents::ui
