#include "documents/ui/invoicesource.h"

#include <QObject>
#include <QWidget>

namespace vls::documents::ui {

namespace {

const char kHolderName[] = "DocumentsInvoiceSource";

// Lives as a child of the main window, so the source ends with it.
class SourceHolder : public QObject {
 public:
  explicit SourceHolder(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kHolderName)); }
  InvoiceSource source;
  PaymentSource payments;
};

SourceHolder* Holder(QWidget* mainWindow) {
  if (!mainWindow) return nullptr;
  return dynamic_cast<SourceHolder*>(
      mainWindow->findChild<QObject*>(QString::fromLatin1(kHolderName), Qt::FindDirectChildrenOnly));
}

SourceHolder* MadeHolder(QWidget* mainWindow) {
  if (!mainWindow) return nullptr;
  SourceHolder* holder = Holder(mainWindow);
  return holder ? holder : new SourceHolder(mainWindow);
}

}  // namespace

void SetInvoiceSource(QWidget* mainWindow, InvoiceSource source) {
  if (SourceHolder* holder = MadeHolder(mainWindow)) holder->source = std::move(source);
}

std::optional<SelectedInvoice> ActiveInvoice(QWidget* mainWindow) {
  SourceHolder* holder = Holder(mainWindow);
  return holder && holder->source ? holder->source() : std::nullopt;
}

void SetPaymentSource(QWidget* mainWindow, PaymentSource source) {
  if (SourceHolder* holder = MadeHolder(mainWindow)) holder->payments = std::move(source);
}

std::optional<SelectedPayment> ActivePayment(QWidget* mainWindow) {
  SourceHolder* holder = Holder(mainWindow);
  return holder && holder->payments ? holder->payments() : std::nullopt;
}

}  // namespace vls::documents::ui
