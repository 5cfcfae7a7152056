#pragma once

// What the invoice, payment and shipping tabs take from the rest of the
// program, and the small helpers the three share.

#include "finance/contents.h"
#include "finance/financesession.h"
#include "texts/textid.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QIcon;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace vls {
class Database;
class Prompt;
class RowSet;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::calc {
class ComponentCache;
}

namespace vls::orders {
class CurrentOrder;
}

namespace vls::finance {
enum class ShippingDocument;
struct InvoiceListSheet;
struct ShippingDocumentInput;
struct StatementCell;
}  // namespace vls::finance

namespace vls::finance::ui {

// The documents the finance tabs make, with the main window's document
// services; a failure is told by the documents, not thrown into the tab.
class FinanceDocuments {
 public:
  virtual ~FinanceDocuments() = default;
  // The invoice of the contents built.
  virtual void PrintInvoice(const vls::calc::TSchetData& data) = 0;
  // The reconciliation act's rows for the client's company.
  virtual void PrintAct(const QList<QVariantList>& rows, const QString& company, const QString& heading) = 0;
  // "Сверка оплат": the statement cells for the client's company (all clients: `allClients`).
  virtual void PrintStatement(const QList<StatementCell>& cells, const QString& company, bool allClients) = 0;
  // The invoice list as a spreadsheet.
  virtual void ExportInvoiceList(const InvoiceListSheet& sheet) = 0;
  // A shipment document of the specification shown, and its specification.
  virtual void PrintShipping(ShippingDocument kind, const ShippingDocumentInput& input,
                             const vls::calc::TSchetData& data) = 0;
  virtual void PrintSpecification(const ShippingDocumentInput& input, const QString& number, const QDateTime& date,
                                  const vls::calc::TSchetData& data) = 0;
};

// What the finance tabs ask of the other subsystems: the order list's
// choice, the catalogue's components, the client picker and the stored
// options.
class FinanceServices {
 public:
  virtual ~FinanceServices() = default;
  // The chosen orders' keys (id_zakaz): the list's selection when it holds
  // several rows, else the current order (empty: none chosen).
  virtual QList<int> ChosenOrders() = 0;
  // The catalogue entries that name positions; none before the catalogue is read.
  virtual const vls::calc::ComponentCache* Components() = 0;
  // The client picker: the chosen client's id_server, 0 when cancelled.
  virtual int PickClient(int currentServerId) = 0;
  // Keeps the simplified-contents choice with the user's options.
  virtual void StoreSimplified(bool on) = 0;
};

struct FinanceHost {
  vls::Database* db = nullptr;
  vls::Prompt* prompt = nullptr;
  const vls::TextTable* texts = nullptr;
  const vls::Settings* settings = nullptr;
  FinanceSession session;
  QString currency;
  // The order the tabs work on (none: the tabs work without an order list).
  vls::orders::CurrentOrder* order = nullptr;
  // The documents the tabs make; none: their buttons stay off.
  FinanceDocuments* documents = nullptr;
  // The rest of the program; none: the tabs work on their own records alone.
  FinanceServices* services = nullptr;
  // The simplified contents, shared by the invoices and shipping tabs.
  std::shared_ptr<bool> simplified = std::make_shared<bool>(false);
  // The forms of payment (name, id) and the managers (id, name), as the login filled them.
  QList<QPair<QString, int>> paymentForms;
  QList<QPair<int, QString>> managers;

  // The current order's id_server, client (its id_server) and id_zakaz; 0 without one.
  int CurrentOrderServerId() const;
  int CurrentOrderClient() const;
  int CurrentOrderId() const;
  // A command that writes rows of orders (their invoice, payment or shipping
  // marks) as one action on the order list: `work` runs in one transaction
  // and says whether it wrote any order's row; then the list and the current
  // order are read again, with one notice. A failure rolls it all back and
  // is told. Without an order list `work` runs alone (its writes keep their
  // own transactions). False when it failed.
  bool RunOnOrders(const std::function<bool()>& work) const;
  // The order list narrowed to one client's orders (its id_server), or all
  // again (0); a failure is told.
  void FilterOrdersByClient(int clientServerId) const;

  QString T(vls::TextId id) const;
  // The colon after a caption and the blank before its value, as the
  // interface language sets them ("Client : X" in the first French slot).
  QString Colon() const;
  // The contents builder over the components the services give, or over `components`.
  ContentsBuilder Builder() const;
  ContentsBuilder Builder(const vls::calc::ComponentCache* components) const;
  // Runs `work`; a database failure is shown and gives false.
  bool Attempt(const std::function<void()>& work) const;
  // Yes to "Удалить?" (or another question text).
  bool Ask(const QString& text) const;
};

// A control named as the tests and the layout find it.
template <typename W>
W* NamedWidget(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}
// A read-only list grid that selects whole rows, one at a time.
QTableWidget* RowListGrid(QWidget* parent, const char* name);
// The list filter of a search box, its kind and the two checked period ends.
ListFilter FilterOf(const QLineEdit* search, const QComboBox* kind, const QCheckBox* fromOn, const QDateEdit* from,
                    const QCheckBox* toOn, const QDateEdit* to);

// Fills a read-only grid: `titles` as headers, one row per entry of `rows`.
void FillGrid(QTableWidget* grid, const QStringList& titles, const QList<QStringList>& rows);

// A list beside the detail of what it lists keeps every column and its whole
// title in sight: the names of column `name` (a client's) give way, down to
// their title or ten letters, the column `company` is at most fourteen
// letters wide, the others as wide as their texts; the splitter the list
// stands in gives it that much, as far as the panels beside it can spare. A name
// cut shows whole under the mouse (every list of RowListGrid). Called after
// each FillGrid.
void KeepColumnsInSight(QTableWidget* grid, int name, int company);
// A money text of a stored sum: general format with the currency.
QString MoneyText(double value, const QString& currency);
// Two decimals with the currency.
QString FixedMoney(double value, const QString& currency);
// A short date of a stored day number; empty for none.
QString DayText(const QVariant& day);
// The small pink circle that marks a chosen invoice or a marked contents line.
QIcon MarkIcon();

}  // namespace vls::finance::ui
