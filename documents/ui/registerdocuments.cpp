#include "documents/ui/registerdocuments.h"

#include "app/shell/shell.h"
#include "app/shell/shellparts.h"
#include "calc/estimate.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "documents/fullcalc.h"
#include "documents/saledocuments.h"
#include "documents/ui/documentsession.h"
#include "documents/workorder.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontroller.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QToolButton>

namespace vls::documents::ui {

namespace {

constexpr int kTextInformation = 52;
constexpr int kTextComponents = 1006;
constexpr int kTextShowPrices = 1662;

QString DisplayedNumber(const vls::orders::OrdersController &orders)
{
    const vls::RowSet &row = orders.TableZakaz();
    return vls::orders::OrderNumberText(orders.NumberPrefix(), row.asString(QStringLiteral("numzaks")),
                                        row.asString(QStringLiteral("dvers")));
}

QString ShownDate(const QVariant &dayNumber)
{
    return dayNumber.isNull() ? QString()
                              : vls::dateFromDayNumber(dayNumber.toDouble()).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

void RegisterDocumentsMenu(vls::shell::ShellParts &parts)
{
    vls::shell::Shell &shell = parts.shell;
    QWidget *main = parts.mainWindow;
    auto prompt = parts.prompt;

    auto currentOrder = [main]() -> vls::orders::OrdersController * {
        auto *orders = vls::orders::ui::FindOrdersTab(main);
        if (!orders || orders->Controller().CurrentOrderId() <= 0)
            return nullptr;
        return &orders->Controller();
    };

    // "Наряд-заказ": the work order of the current order from its estimate as
    // it stands now, with or without prices.
    shell.Commands.setHandler(
        QStringLiteral("N58"),
        [&shell, main, prompt, currentOrder] {
            vls::orders::OrdersController *orders = currentOrder();
            vls::calc::ui::CalcTab *calc = vls::calc::ui::FindCalcTab(main);
            if (!orders || !calc || !shell.ADOConnection)
                return;
            const vls::TextTable &texts = shell.State.TextTable;
            Prompt &ask = prompt();
            const bool showPrices = ask.question(texts.text(kTextInformation), texts.text(kTextShowPrices))
                                    == vls::PromptAnswer::Yes;
            calc->RecalcOrderTotals();
            const vls::calc::MCalcData &estimate = calc->OrderEstimate();
            WorkOrderContext context;
            context.langIndex = shell.State.Settings.LangIndex;
            context.dataFolder = shell.State.DataFolder;
            context.orderId = orders->CurrentOrderId();
            context.displayedNumber = DisplayedNumber(*orders);
            // The total of this order's own estimate, never one left by another document.
            context.documentTotal = showPrices && !estimate.lines.isEmpty() ? estimate.total : 0.0;
            CNaryadPrint printer(shell.State.Settings.fl_office == 0,
                                 OrderWorkOrderTable(estimate, showPrices, -1, texts.text(kTextComponents)));
            try {
                DocumentSession session(shell.State, main, ask);
                printer.Print(*shell.ADOConnection, context, session.Services());
            } catch (const DocumentError &e) {
                ask.warning(QString(), e.message());
            }
        },
        [&shell, main, currentOrder] {
            return shell.ADOConnection && shell.ADOConnection->isOpen() && currentOrder()
                   && vls::calc::ui::FindCalcTab(main);
        });

    // "Договор", "Гарантия", "Акт сдачи/приемки": the sale documents of the
    // current order (the contract of an invoice waits for the invoices tab).
    const struct {
        const char *id;
        SaleDocument kind;
    } saleCommands[] = {{"N37", SaleDocument::Contract}, {"N38", SaleDocument::Warranty}, {"N39", SaleDocument::Act}};
    for (const auto &c : saleCommands) {
        const SaleDocument kind = c.kind;
        shell.Commands.setHandler(
            QString::fromLatin1(c.id),
            [&shell, main, prompt, currentOrder, kind] {
                vls::orders::OrdersController *orders = currentOrder();
                if (!orders || !shell.ADOConnection)
                    return;
                Prompt &ask = prompt();
                SaleDocumentContext context;
                context.langIndex = shell.State.Settings.LangIndex;
                context.dataFolder = shell.State.DataFolder;
                context.orderId = orders->CurrentOrderId();
                context.displayedNumber = DisplayedNumber(*orders);
                if (auto *tab = vls::orders::ui::FindOrdersTab(main); tab && tab->CardWidget()) {
                    context.textureText = tab->CardWidget()->DBLookupComboBox2->currentText();
                    context.colorText = tab->CardWidget()->DBLookupComboBox3->currentText();
                }
                CSalePrint printer(kind, shell.State.Settings.fl_office == 0);
                try {
                    DocumentSession session(shell.State, main, ask);
                    printer.Print(*shell.ADOConnection, context, session.Services());
                } catch (const DocumentError &e) {
                    ask.warning(QString(), e.message());
                }
            },
            [&shell, currentOrder] { return shell.ADOConnection && shell.ADOConnection->isOpen() && currentOrder(); });
    }

    // The calculation tab's "Экпортировать в оффисную программу": the full
    // calculation of the current order as the tab shows it after a rebuild.
    auto fullCalc = [&shell, main, prompt, currentOrder] {
        vls::orders::OrdersController *orders = currentOrder();
        vls::calc::ui::CalcTab *calc = vls::calc::ui::FindCalcTab(main);
        if (!orders || !calc || !shell.ADOConnection)
            return;
        Prompt &ask = prompt();
        calc->RecalcOrderTotals();
        const vls::RowSet &row = orders->TableZakaz();
        FullCalcContext context;
        context.langIndex = shell.State.Settings.LangIndex;
        context.dataFolder = shell.State.DataFolder;
        context.displayedNumber = DisplayedNumber(*orders);
        context.orderDate = ShownDate(row.value(QStringLiteral("zakdate")));
        context.planDate = ShownDate(row.value(QStringLiteral("dateplan")));
        context.idServer = row.asInt(QStringLiteral("id_server"));
        CFullCalc printer(shell.State.Settings.fl_office == 0, calc->OrderEstimate());
        try {
            DocumentSession session(shell.State, main, ask);
            printer.Print(*shell.ADOConnection, context, session.Services());
        } catch (const DocumentError &e) {
            ask.warning(QString(), e.message());
        }
    };
    auto hookButtons = [main, fullCalc] {
        vls::calc::ui::CalcTab *calc = vls::calc::ui::FindCalcTab(main);
        if (!calc || !calc->ToolButton72 || calc->ToolButton72->property("documentsHooked").toBool())
            return;
        calc->ToolButton72->setProperty("documentsHooked", true);
        calc->ToolButton72->setEnabled(true);
        QObject::connect(calc->ToolButton72, &QToolButton::clicked, calc, fullCalc);
    };
    shell.MainBlock.append(hookButtons);
    shell.TabChanged.append([hookButtons](int) { hookButtons(); });
}

} // namespace vls::documents::ui
