#include "documents/reports/ui/registerreports.h"

#include "app/shell/shell.h"
#include "app/shell/shellparts.h"
#include "catalog/datacatalog.h"
#include "documents/reports/reporttemplates.h"
#include "documents/reports/ui/otchform.h"
#include "documents/reports/ui/reportrunner.h"
#include "documents/ui/documentsession.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"

#include <QPointer>

#include <memory>

namespace vls::documents::reports::ui {

namespace {

bool PaysStaff(ReportKind kind)
{
    return kind == ReportKind::Salary || kind == ReportKind::DailyPay;
}

struct ReportsMenu {
    vls::shell::Shell &shell;
    QWidget *main;
    std::function<Prompt &()> prompt;
    QPointer<TOtchForm> dialog;
    bool running = false;

    // The catalogue the order windows hold (an empty one before they exist).
    const CDataCatalog &Catalog()
    {
        static const CDataCatalog empty;
        auto *orders = vls::orders::ui::FindOrdersTab(main);
        return orders ? orders->Catalog() : empty;
    }

    void Run(ReportKind kind)
    {
        if (running || !shell.ADOConnection || !shell.ADOConnection->isOpen())
            return;
        running = true;
        shell.Commands.refresh();
        struct Done {
            ReportsMenu &menu;
            ~Done()
            {
                menu.running = false;
                menu.shell.Commands.refresh();
            }
        } done{*this};

        Database &db = *shell.ADOConnection;
        Prompt &ask = prompt();
        const TextOf text = [this](int n) { return shell.text(n); };
        try {
            if (!dialog)
                dialog = new TOtchForm(main);
            dialog->ApplyTexts(text);
            dialog->SetManagers(ReportManagerList(db, text));
            dialog->SetBranches(ReportBranchList(db, text));
            // The salary reports run over every company, manager and branch.
            const bool people = !PaysStaff(kind);
            dialog->SetCompanies(people ? ReportFillCompanyList(db, text) : CompanyList{{text(830)}, {0}});
            dialog->SetPeopleChoiceEnabled(people);
        } catch (const DatabaseError &e) {
            ask.warning(QString(), shell.text(1992) + e.message());
            return;
        }
        const int answer = dialog->exec();
        dialog->SetPeopleChoiceEnabled(true);
        if (answer != QDialog::Accepted)
            return;
        const ReportFilter filter = dialog->Filter();

        documents::ui::DocumentSession session(shell.State, main, ask);
        ReportRunSettings settings;
        settings.langIndex = shell.State.Settings.LangIndex;
        settings.easySolveZp = shell.State.Settings.easy_solve_zp;
        settings.pieceMeasure = shell.State.Settings.piece_measure;
        settings.dataFolder = shell.State.DataFolder;
        RunReport(Definition(kind), filter, db, Catalog(), shell.State.TextTable, settings, session.Services(), main,
                  ask);
    }
};

} // namespace

void RegisterReportsMenu(vls::shell::ShellParts &parts)
{
    ReportTemplatesLinked();
    auto menu = std::make_shared<ReportsMenu>(ReportsMenu{parts.shell, parts.mainWindow, parts.prompt, {}, false});
    const struct {
        const char *id;
        ReportKind kind;
    } commands[] = {
        {"Menu_otch_spec_zak", ReportKind::OrdersSpec},
        {"N7", ReportKind::Textures},
        {"N8", ReportKind::TexturesDealer},
        {"N32", ReportKind::Components},
        {"N35", ReportKind::OrdersDealers},
        {"N40", ReportKind::MaterialOrders},
        {"MenuZP", ReportKind::Salary},
        {"N70", ReportKind::DailyPay},
    };
    for (const auto &c : commands) {
        const ReportKind kind = c.kind;
        parts.shell.Commands.setHandler(
            QString::fromLatin1(c.id), [menu, kind] { menu->Run(kind); },
            [menu] { return !menu->running && menu->shell.ADOConnection && menu->shell.ADOConnection->isOpen(); });
    }
}

} // namespace vls::documents::reports::ui
