/*
 * Connects the report commands to their dialogs and to `RunReport`. `RegisterReportsMenu` creates
 * one shared `ReportsMenu`, registers the maker of the parameters dialog and gives each command a
 * handler that calls `Run`. `Run` obtains a filter, either given by the caller or asked through
 * `AskPeriod` or `AskFilter`, and passes it on with the settings of the moment. The `running` flag
 * spans the question as well as the report, so a second request made meanwhile is dropped.
 * `RunRemnantsReport` reaches the same object through the hooks and so obeys the same flag.
 */
#include "documents/reports/ui/registerreports.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reporttemplates.h"
#include "documents/reports/ui/dlgdatemater.h"
#include "documents/reports/ui/otchform.h"
#include "documents/reports/ui/reportrunner.h"
#include "documents/ui/documentsession.h"
#include "orders/currentorder.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "stock/stockstore.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "documents/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>

namespace vls::documents::reports::ui {

namespace {

constexpr TextId kTextShipmentsReport = txt::ShipmentsReport;  // "Отчет об отгрузках"
constexpr TextId kTextShipmentsPeriod = txt::ShipmentsReportPeriod;

// Picks the reports for which AskFilter prepares the dialog with a single company entry and the
// company, manager and branch choices disabled.
bool PaysStaff(ReportKind kind) { return kind == ReportKind::Salary || kind == ReportKind::DailyPay; }

constexpr auto kParametersWindow = "TOtchForm";

// The live stores by name, after nothing: the caller puts "all stores" first.
CompanyList LiveStores(Database& db) {
  // Identifiers and names are appended in step, so position i is the same store in both lists.
  // Callers rely on this when they turn a combo item back into a key.
  CompanyList list{{}, {}};
  for (const vls::stock::StoreRow& store : vls::stock::LiveStores(db)) {
    list.ids << store.id_sclad;
    list.names << store.namesclad;
  }
  return list;
}

// The state behind all report commands. It holds references and plain pointers to parts of the
// running program, which must outlive it. It is filled by position in RegisterReportsMenu, so a
// member added or moved here has to be matched there.
struct ReportsMenu {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<Prompt&()> prompt;
  vls::shell::WindowRegistry& windows;
  const vls::orders::CurrentOrder* current;
  const CDataCatalog* catalogue;
  // Both dialogs are tracked by QPointer, which turns null when Qt deletes the widget, so the next
  // report asks for a new one instead of using a dangling pointer.
  QPointer<TOtchForm> dialog;
  QPointer<TDlgDateMater> period;
  bool running = false;

  // The catalogue the order windows read (an empty one before they have).
  const CDataCatalog& Catalog() {
    // Static, because the method returns a reference that must stay valid after it returns.
    static const CDataCatalog empty;
    return current->Attached() ? *catalogue : empty;
  }

  // The report parameters dialog; nothing when it is cancelled.
  std::optional<ReportFilter> AskFilter(ReportKind kind, Database& db, Prompt& ask, const TextOf& text) {
    // Making the dialog may read the stores, and Prepare reads the other lists, so both stand
    // inside the try. A database error is told here and then looks to Run like a cancelled
    // question.
    try {
      // The one parameters dialog, made for the first report and kept, so
      // every report starts from the choices the last one left.
      if (!dialog) dialog = qobject_cast<TOtchForm*>(windows.window(QString::fromLatin1(kParametersWindow), main));
      if (!dialog) return std::nullopt;
      // The pay reports run over every company, manager and branch.
      dialog->Prepare(db, text, !PaysStaff(kind));
    } catch (const DatabaseError& e) {
      ask.failure(e, text(kTextReportNotMade));
      return std::nullopt;
    }
    const int answer = dialog->exec();
    dialog->SetPeopleChoiceEnabled(true);
    if (answer != QDialog::Accepted) return std::nullopt;
    const ReportFilter filter = dialog->Filter();
    // The filter is already a copy, so resetting the widgets changes what the next report starts
    // with and not the sales report about to run.
    if (kind == ReportKind::Sales) {
      // The sales report leaves the dialog at its start-up period.
      dialog->DateEnd->setDate(QDate::currentDate());
      dialog->DateBeg->setDate(QDate::currentDate().addDays(-7));
      dialog->CheckBoxDateSol->setChecked(false);
    }
    return filter;
  }

  // The period dialog with the report's texts; the materials report's texts
  // are back on every way out.
  std::optional<ReportFilter> AskPeriod(ReportKind kind, const TextOf& text) {
    if (!period) period = new TDlgDateMater(main);
    // The destructor does the resetting, so it also runs on a cancelled dialog or when an
    // exception leaves the method. It is set up before the first text is changed.
    struct Restore {
      TDlgDateMater& d;
      const TextOf& text;
      ~Restore() {
        d.setWindowTitle(text(txt::MaterialsReport));
        d.LabelHeading->setText(text(txt::ConsumptionMaterialsPeriod));
        d.DateBeg->setEnabled(true);
        d.DateEnd->setEnabled(true);
      }
    } restore{*period, text};
    period->LabelFrom->setText(text(txt::From));
    period->LabelTo->setText(text(txt::ToOtchform));
    period->LabelStore->setText(text(txt::Warehouse));
    period->OKBtn->setText(text(txt::OK));
    period->CancelBtn->setText(text(txt::Cancel));
    // Runs parallel to the store combo, with 0 standing for "all stores" at item 0. Only the two
    // materials kinds below add to either; for shipments and payments the combo stays empty.
    QList<int> storeIds{0};
    period->ComboBoxSclad->clear();
    period->DateBeg->setEnabled(kind != ReportKind::Remnants);
    period->DateEnd->setEnabled(kind != ReportKind::Remnants);
    if (kind == ReportKind::Remnants || kind == ReportKind::MaterialsPeriod) {
      period->setWindowTitle(text(txt::MaterialsReport));
      period->LabelHeading->setText(text(txt::RemainsMaterials));
      // Every store, then the live stores by name; the user's own first chosen.
      period->ComboBoxSclad->addItem(text(txt::AllWarehouses));
      const CompanyList stores = LiveStores(*shell.ADOConnection);
      storeIds += stores.ids;
      period->ComboBoxSclad->addItems(stores.names);
      // The search skips the leading 0. With storeIds {0, 4, 7} and the user's store 7 it gives 2,
      // which is also that store's item in the combo.
      period->ComboBoxSclad->setCurrentIndex(int(storeIds.indexOf(shell.State.StoreId, 1)));
    } else if (kind == ReportKind::Shipments) {
      // Named as its menu command: "Обработка данных" is the progress
      // window's caption, not a question's.
      period->setWindowTitle(text(kTextShipmentsReport));
      period->LabelHeading->setText(text(kTextShipmentsPeriod));
    } else if (kind == ReportKind::Payments) {
      period->setWindowTitle(text(txt::PaymentReport));
      period->LabelHeading->setText(text(txt::PaymentReport));
    }
    if (period->exec() != QDialog::Accepted) return std::nullopt;
    ReportFilter f;
    f.period = true;
    f.begin = period->DateBeg->date();
    f.end = period->DateEnd->date();
    const int item = period->ComboBoxSclad->currentIndex();
    // An empty combo reports item -1, so shipments and payments get store 0, just as "all stores"
    // at item 0 does. With {0, 4, 7}, item 1 gives store 4.
    f.store = item >= 1 ? storeIds.value(item) : 0;
    return f;
  }

  // Runs a report with its choices asked in its dialog, or with `given`.
  void Run(ReportKind kind, std::optional<ReportFilter> given = std::nullopt) {
    // The test for `running` is needed because the dialogs and the progress window process events,
    // so another request can arrive before this one has returned.
    if (running || !shell.DatabaseOpen()) return;
    running = true;
    shell.Commands.refresh();
    // Clears the flag on every way out, a cancelled question and an exception included. Being
    // declared ahead of the session, it is destroyed after it. The flag drops before the refresh,
    // so that the commands' own test already sees false.
    struct Done {
      ReportsMenu& menu;
      ~Done() {
        menu.running = false;
        menu.shell.Commands.refresh();
      }
    } done{*this};

    Database& db = *shell.ADOConnection;
    Prompt& ask = prompt();
    const TextOf text = [this](vls::TextId n) { return shell.text(n); };
    const ReportDefinition::Ask asks = Definition(kind).ask;
    // A given filter skips the question entirely. Otherwise the report's definition picks the
    // dialog, and a report that asks nothing runs with a default filter. An empty result means
    // that the user cancelled or that the dialog could not be prepared.
    const std::optional<ReportFilter> filter = given                                   ? given
                                               : asks == ReportDefinition::Ask::Period ? AskPeriod(kind, text)
                                               : asks == ReportDefinition::Ask::Parameters
                                                   ? AskFilter(kind, db, ask, text)
                                                   : ReportFilter{};
    if (!filter) return;

    // Made only once there is a filter, so a cancelled question costs no session. It must live
    // until RunReport returns, as the services passed there come from it.
    documents::ui::DocumentSession session(shell.State, main, ask);
    ReportRunSettings settings;
    // Settings are read after the dialog has closed and copied, so the run works with the values
    // in force at its start.
    settings.langIndex = shell.State.Settings.LangIndex;
    settings.easySolveZp = shell.State.Settings.easy_solve_zp;
    settings.pieceMeasure = shell.State.Settings.piece_measure;
    settings.reportSaleMode = shell.State.Settings.report_sale;
    settings.dataFolder = shell.State.DataFolder;
    RunReport(Definition(kind), *filter, db, Catalog(), shell.State.TextTable, settings, session.Services(), main, ask);
  }
};

// The reports' state of the running program, so other windows reach it.
struct ReportsHost {
  // Empty until RegisterReportsMenu has run, which is how RunRemnantsReport tells that reports are
  // absent.
  std::shared_ptr<ReportsMenu> menu;
};

}  // namespace

// True means only that the request reached the menu object: Run still returns at once when another
// report is running or no database is open.
bool RunRemnantsReport(const vls::shell::Hooks& hooks, int store) {
  const ReportsHost& host = hooks.of<ReportsHost>();
  if (!host.menu) return false;
  ReportFilter filter;
  filter.store = store;
  host.menu->Run(ReportKind::Remnants, filter);
  return true;
}

void RegisterReportsMenu(vls::shell::ShellParts& parts) {
  ReportTemplatesLinked();
  // Shared ownership, because the hooks, the text-change callback and each command handler keep
  // the object and may be called long after this function has returned.
  auto menu = std::make_shared<ReportsMenu>(ReportsMenu{
      parts.shell, parts.mainWindow, parts.prompt, parts.windows, parts.currentOrder, parts.catalogue, {}, {}, false});
  parts.hooks.of<ReportsHost>().menu = menu;
  vls::shell::Shell& shell = parts.shell;
  // Only the maker is registered here; the form is built when the window is asked for. ApplyTexts
  // has to precede SetStores, which carries over the "all stores" entry that ApplyTexts adds.
  parts.windows.registerWindow(QString::fromLatin1(kParametersWindow), [&shell](QWidget* owner) -> QWidget* {
    auto* form = new TOtchForm(owner);
    const TextOf text = [&shell](vls::TextId n) { return shell.text(n); };
    form->ApplyTexts(text);
    if (shell.DatabaseOpen()) form->SetStores(LiveStores(*shell.ADOConnection));
    return form;
  });
  // A language change shows at once in the dialog, not only at the next report.
  parts.shell.TextsApplied.append([menu] {
    // Looks up a dialog without making one. If there is none yet, nothing needs doing, since its
    // maker applies the texts in force at that time.
    auto* form = qobject_cast<TOtchForm*>(menu->windows.existingWindow(QString::fromLatin1(kParametersWindow)));
    if (form) form->ApplyTexts([menu](vls::TextId n) { return menu->shell.text(n); });
  });
  const struct {
    vls::shell::CommandId id;
    ReportKind kind;
  } commands[] = {
      {cmd::SpecificationsReport, ReportKind::OrdersSpec},
      {cmd::TexturesReport, ReportKind::Textures},
      {cmd::TexturesDealersReport, ReportKind::TexturesDealer},
      {cmd::ComponentsReport, ReportKind::Components},
      {cmd::DealerCeilingsReport, ReportKind::OrdersDealers},
      {cmd::OrderMaterialsReport, ReportKind::MaterialOrders},
      {cmd::SalaryReport, ReportKind::Salary},
      {cmd::DailyPayReport, ReportKind::DailyPay},
      {cmd::ShipmentsReport, ReportKind::Shipments},
      {cmd::PaymentsReport, ReportKind::Payments},
      {cmd::WriteOffErrorsReport, ReportKind::WriteOffErrors},
      {cmd::SalesReport, ReportKind::Sales},
      {cmd::RemnantsReport, ReportKind::Remnants},
      {cmd::PurchaseSaleReport, ReportKind::PurchaseSale},
      {cmd::PurchaseSaleReport2, ReportKind::PurchaseSaleNew},
      {cmd::MaterialsPeriodReport, ReportKind::MaterialsPeriod},
  };
  for (const auto& c : commands) {
    // The kind is copied into the handler, since the table is local and gone by the time a command
    // is chosen.
    const ReportKind kind = c.kind;
    // The enabling test repeats the two conditions at the top of Run. Run still checks them
    // itself, because RunRemnantsReport calls it without passing through a command.
    parts.shell.Commands.setHandler(
        c.id, [menu, kind] { menu->Run(kind); }, [menu] { return !menu->running && menu->shell.DatabaseOpen(); });
  }
}

}  // namespace vls::documents::reports::ui
