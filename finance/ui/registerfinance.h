#pragma once

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::finance::ui {

class InvoicesTab;
class PaymentsTab;
class ShippingTab;

// The invoices, payments and shipping tabs join the main window's pages
// "TabSchet", "TabPayment" and "TabOtgr".
void RegisterFinanceTabs(vls::shell::ShellParts& parts);

InvoicesTab* FindInvoicesTab(QObject* mainWindow);
PaymentsTab* FindPaymentsTab(QObject* mainWindow);
ShippingTab* FindShippingTab(QObject* mainWindow);

}  // namespace vls::finance::ui
