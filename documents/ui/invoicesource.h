#pragma once
// The invoice a document command prints for when the invoices tab is in
// front. The invoices tab answers for itself (the documents know nothing of
// its widgets): it sets the source on the main window when it is made.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vls::documents::ui {

// The invoice selected on the invoices tab: its key (schetdata.id_index, 0
// when the tab lists none), its number and the total of its shown contents.
struct SelectedInvoice {
    int index = 0;
    QString number;
    double total = 0;
};

// Nothing: another page is in front (the documents describe the current
// order). A value: the invoices tab is in front with this selection.
using InvoiceSource = std::function<std::optional<SelectedInvoice>()>;

void SetInvoiceSource(QWidget *mainWindow, InvoiceSource source);
std::optional<SelectedInvoice> ActiveInvoice(QWidget *mainWindow);

} // namespace vls::documents::ui
