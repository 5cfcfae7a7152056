/*
 * Keeps one invoice source and one payment source in the program's hooks and asks them on demand.
 * Setting a source replaces the earlier one, and each query calls it anew, so the answer reflects
 * the selection at that moment.
 */
#include "documents/ui/invoicesource.h"

#include "shell/hooks.h"

namespace vls::documents::ui {

namespace {

// The sources the tabs set, one pair per running program.
struct DocumentSources {
  InvoiceSource invoice;
  PaymentSource payment;
};

}  // namespace

void SetInvoiceSource(const vls::shell::Hooks& hooks, InvoiceSource source) {
  hooks.of<DocumentSources>().invoice = std::move(source);
}

std::optional<SelectedInvoice> ActiveInvoice(const vls::shell::Hooks& hooks) {
  const DocumentSources& sources = hooks.of<DocumentSources>();
  // Calling an empty `std::function` throws, so an unset source answers as nothing selected.
  return sources.invoice ? sources.invoice() : std::nullopt;
}

void SetPaymentSource(const vls::shell::Hooks& hooks, PaymentSource source) {
  hooks.of<DocumentSources>().payment = std::move(source);
}

std::optional<SelectedPayment> ActivePayment(const vls::shell::Hooks& hooks) {
  const DocumentSources& sources = hooks.of<DocumentSources>();
  return sources.payment ? sources.payment() : std::nullopt;
}

}  // namespace vls::documents::ui
