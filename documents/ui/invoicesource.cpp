#include "documents/ui/invoicesource.h"

#include <QObject>
#include <QWidget>

namespace vls::documents::ui {

namespace {

const char kHolderName[] = "DocumentsInvoiceSource";

// Lives as a child of the main window, so the source ends with it.
class SourceHolder : public QObject {
public:
    explicit SourceHolder(QObject *parent) : QObject(parent) { setObjectName(QString::fromLatin1(kHolderName)); }
    InvoiceSource source;
};

SourceHolder *Holder(QWidget *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    return dynamic_cast<SourceHolder *>(
        mainWindow->findChild<QObject *>(QString::fromLatin1(kHolderName), Qt::FindDirectChildrenOnly));
}

} // namespace

void SetInvoiceSource(QWidget *mainWindow, InvoiceSource source)
{
    if (!mainWindow)
        return;
    SourceHolder *holder = Holder(mainWindow);
    if (!holder)
        holder = new SourceHolder(mainWindow);
    holder->source = std::move(source);
}

std::optional<SelectedInvoice> ActiveInvoice(QWidget *mainWindow)
{
    SourceHolder *holder = Holder(mainWindow);
    return holder && holder->source ? holder->source() : std::nullopt;
}

} // namespace vls::documents::ui
