#pragma once

// The orders tab's windows around one OrdersController: the order list panel,
// the order card and the dialogs of the order commands, the status step and
// the barcode scanner. Commands that fail on the database show the error and
// leave the tab usable.

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "orders/cardfields.h"
#include "orders/cardwrites.h"
#include "orders/ordercopy.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/orderstatus.h"
#include "orders/scanner/scaninput.h"
#include "orders/ui/orderlistcommands.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::orders {
class ScannerService;
}

namespace vls::orders::ui {

class OrderListModel;
class TDlgDateArch;
class TFormNewVers;
class TFormSortZak;
class TInsertZakazDlg1;
class TOrderCard;
class TOrderListPanel;
class TOrderPreview;

// What the running program hands the tab: its current order, which the
// tab's list loads; what the other subsystems set for the tab and for its
// status step; the catalogue, which the tab reads for its pickers.
struct OrdersTabParts {
  CurrentOrder& current;
  OrderTabHooks& hooks;
  StatusStepHooks& statusHooks;
  CDataCatalog& catalogue;
};

class OrdersTab : public QObject, public ScanActions {
  Q_OBJECT
 public:
  OrdersTab(vls::Database& db, vls::Settings& settings, const OrderSession& session, vls::Prompt& prompt,
            const vls::TextTable* texts, const OrdersTabParts& parts, QObject* parent = nullptr);
  ~OrdersTab() override;

  OrdersContext& Context() { return m_ctx; }
  OrdersController& Controller() { return *m_controller; }
  OrderListModel* Model() { return m_model; }
  vls::Prompt& Prompt() { return m_prompt; }
  OrderStatusStep& StatusStep() { return m_status; }
  ScannerService* Scanner() const { return m_scanner; }
  CDataCatalog& Catalog() { return m_catalog; }
  CurrentOrder& Order() { return m_controller->Order(); }

  // The widgets, made on first use inside the given containers.
  TOrderListPanel* ListPanel(QWidget* container);
  TOrderCard* Card(QWidget* container);
  TOrderCard* CardWidget() const;
  // The picture of the current order's ceiling beside the card (ImageSForm).
  TOrderPreview* PreviewWidget() const;
  TOrderListPanel* ListWidget() const;
  // The lines of the summary under the picture, in their order: angles, area,
  // perimeter, curves, cut-outs, additions; empty before the card is made.
  QList<QLabel*> SummaryLabels() const;
  // The interface texts for the tab's dialogs.
  TextOf TextLookup() const;

  // What other subsystems do for the tab (their windows among them).
  OrderTabHooks& Hooks() { return m_controller->Hooks; }

  // Opens the list, loads the catalogue and the client and staff lists.
  void Start();
  // The card's client and installer lists read again, after the clients or
  // staff windows changed them; the card shows the current order anew.
  void ReloadLookups();
  // Reads the catalogue again (after a catalogue import) and shows the current
  // order's catalog, texture and colour from it.
  void ReloadCatalog();
  // Another interface language was applied: the catalogue list's own first
  // item ("all catalogues") reads in it; the catalogues' names are data.
  void FollowLanguage();
  // Starts the barcode scanner of the settings; its log goes into `dataFolder`.
  void StartScanner(const QString& dataFolder);

  // Puts the order list on the order with this id_server; false when the list
  // does not hold it.
  bool LocateServerOrder(int serverId);

  // ---- what scanned codes do (the scanner's actions)
  void locateForProjector(int serverId) override;
  void showStatusWindow() override;
  void setStatusByScan(int serverId, int targetStatus, int makerId) override;
  bool isBadgeUser(int idMan) override;
  void showBadgeState(bool accepted) override;

  // ---- commands of the tab (each shows its own database failures)
  void NewOrder();     // "Новый заказ" / Insert
  void DeleteOrder();  // "Удалить" / Delete (the grid's selection from its popup)
  void DeleteChosen();
  void FilterOrders();  // "Фильтр заказов"
  void OpenClients(int clientId);
  // The card's client picker: the chosen client becomes the order's.
  void PickClient();
  void SaveCard();  // the card's OK
  void CopyCurrent(CopyKind kind);
  void AddSheet();  // the tool button: only from a base order
  void RestoreCurrent();
  void QueueForUpload();
  void ClearUpdateFlag();
  void ArchivePeriod();
  void ArchiveChosen();
  void AssignNumber();
  void ToggleDefect();
  // The contract warning of the tab change.
  void CheckContractNumbers();
  // The order number field left with a number the order cannot take: says
  // why and shows the stored number again. False when it refused one.
  bool CheckNumberField();
  // The chosen orders of the list: its selection of several rows in the
  // list's order, otherwise the current order.
  QList<int> ChosenOrders() const;
  // The dealer layout of the card (the main window's layout hook).
  void ApplyDealerLayout(int widen);

  // Runs `work`, showing a database failure as an error message.
  bool Attempt(const std::function<void()>& work);
  // Runs a write of the current order and follows what it wrote; `typed`
  // while the user types in the card (the card then keeps what is typed),
  // `drawing` when the order's drawing is built again.
  void Write(const std::function<void(int orderId)>& write, bool typed = false, bool drawing = false);
  // Stores the card's text typed while the link to the server was lost, now
  // that it is back (the link's restore runs it before the list is read again).
  void StoreTypedWithoutLink();
  // Connects the card control of `row` to its command.
  void BindCardField(const CardField& row);
  // One user action on a card control: the row's command on what the control gave.
  void WriteCardControl(const CardField& row, const CardValue& value);

 signals:
  // An edit of the card did not reach the database (`edit` names it), or
  // reached it (`edit` empty): the close warns of what is left.
  void editNotSaved(const QString& key, const QString& edit);
  // The scanner's status window shown, and closed once the scan was stored.
  void statusWindowShown(bool shown);

 private:
  QWidget* DialogParent() const;
  QList<int> SelectedRows() const;
  void WireCard();
  void ShowMaterial();
  void LoadClientList();
  // The catalogue list's own first item, which stands for every catalogue.
  QString AllCataloguesText() const;
  void LoadStaffAndClients();
  void ShowMounters();
  // Reads again the lists whose tables others wrote (the catalogue, the
  // clients, the staff).
  void FollowTables(const QStringList& tables);
  // The write counts of the tables the card's lists come from.
  struct ListSources {
    quint64 catalogue = 0;
    quint64 clients = 0;
    quint64 staff = 0;
  };
  ListSources SourceGenerations() const;
  // Commands that need an order are off while the list has none.
  void FollowOrderCount();
  // The text typed without a link put back into its field after the card
  // was shown again for the same order; for another order the user is told
  // that it was not stored.
  void KeepTypedWithoutLink();

  OrdersContext m_ctx;
  vls::Prompt& m_prompt;
  std::unique_ptr<OrdersController> m_controller;
  OrderStatusStep m_status;
  CDataCatalog& m_catalog;
  catalog::PickerItems m_catalogItems;
  QList<StaffMember> m_mounters;
  OrderListModel* m_model = nullptr;
  QPointer<TOrderListPanel> m_panel;
  QPointer<TOrderCard> m_card;
  QPointer<TOrderPreview> m_preview;
  QList<QPointer<QLabel>> m_summary;
  QPointer<TInsertZakazDlg1> m_newOrderDialog;
  QPointer<TFormSortZak> m_filterDialog;
  QPointer<TFormNewVers> m_copyDialog;
  QPointer<TDlgDateArch> m_archiveDialog;
  ScannerService* m_scanner = nullptr;
  int m_lastChosenClient = 0;
  bool m_typing = false;  // a write of typed text runs: the card keeps what is typed
  // Text typed into the card while the link to the server was lost, by
  // control, for order `m_typedOrder`: the field keeps it until it is stored
  // or the user is told that it was not.
  QMap<const CardField*, QString> m_typedWithoutLink;
  int m_typedOrder = 0;
  QString m_typedNumber;  // that order's number, for the message
  ListSources m_seen;     // the lists' tables as the last action on the order left them
};

}  // namespace vls::orders::ui
