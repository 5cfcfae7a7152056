#pragma once
// The invoice or payment a document command prints for when the invoices or
// the payments tab is in front. Each tab answers for itself (the documents
// know nothing of its widgets): it sets its source in the running program's
// hooks when it is made.

#include "calc/estimate.h"

#include <QString>

#include <functional>
#include <optional>

namespace vls::shell {
class Hooks;
}

namespace vls::documents::ui {

// The invoice selected on the invoices tab: its key (schetdata.id_index, 0
// when the tab lists none), its number, the total of its shown contents and
// the estimates of its orders as the tab built them.
struct SelectedInvoice {
  int index = 0;
  QString number;
  double total = 0;
  vls::calc::TSchetData estimates;
};

// Nothing: another page is in front (the documents describe the current
// order). A value: the invoices tab is in front with this selection.
using InvoiceSource = std::function<std::optional<SelectedInvoice>()>;

void SetInvoiceSource(const vls::shell::Hooks& hooks, InvoiceSource source);
std::optional<SelectedInvoice> ActiveInvoice(const vls::shell::Hooks& hooks);

// The payment selected on the payments tab: its opldata.id_index (0 when none
// is selected) and the client chosen in the tab's list (client.id_server).
struct SelectedPayment {
  int index = 0;
  int clientServerId = 0;
};

// Nothing: the payments tab is not in front.
using PaymentSource = std::function<std::optional<SelectedPayment>()>;

void SetPaymentSource(const vls::shell::Hooks& hooks, PaymentSource source);
std::optional<SelectedPayment> ActivePayment(const vls::shell::Hooks& hooks);

}  // namespace vls::documents::ui
