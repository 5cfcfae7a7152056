#pragma once

// The orders tab's windows around one OrdersController: the order list panel,
// the order card and the dialogs of the order commands, the status step and
// the barcode scanner. Commands that fail on the database show the error and
// leave the tab usable.

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "orders/cardwrites.h"
#include "orders/ordercopy.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/orderstatus.h"
#include "orders/scanner/scaninput.h"
#include "orders/ui/orderviewhost.h"

#include <QLabel>
#include <QList>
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

class OrdersTab : public QObject, public ScanActions, public OrderViewHost {
  Q_OBJECT
 public:
  OrdersTab(vls::Database& db, vls::Settings& settings, const OrderSession& session, vls::Prompt& prompt,
            const vls::TextTable* texts, QObject* parent = nullptr);
  ~OrdersTab() override;

  OrdersContext& Context() override { return m_ctx; }
  OrdersController& Controller() override { return *m_controller; }
  OrderListModel* Model() override { return m_model; }
  QObject* CommandOwner() override { return this; }
  vls::Prompt& Prompt() { return m_prompt; }
  OrderStatusStep& StatusStep() { return m_status; }
  ScannerService* Scanner() const { return m_scanner; }
  CDataCatalog& Catalog() { return m_catalog; }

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
  TextOf TextLookup() const override;

  // Windows of other subsystems, each empty while that window does not
  // exist; their commands stay disabled meanwhile.
  std::function<void(int clientId)> OpenClientsForm;  // "TFormClient2"
  std::function<bool()> PickClient;                   // "TGetClient": true when a client was chosen
  std::function<void()> ShowClientData;               // "TFormClientInfo"
  std::function<void()> UploadOrdersToServer;         // the cloud exchange's upload
  std::function<void(bool shown)> StatusWindow;       // "TFormStatusChange" shown and closed
  // An edit of the card did not reach the database (`edit` names it), or
  // reached it (`edit` empty): the close warns of what is left.
  std::function<void(const QString& key, const QString& edit)> EditNotSaved;

  // Opens the list, loads the catalogue and the client and staff lists.
  void Start();
  // The card's client and installer lists read again, after the clients or
  // staff windows changed them; the card shows the current order anew.
  void ReloadLookups();
  // Reads the catalogue again (after a catalogue import) and shows the current
  // order's catalog, texture and colour from it.
  void ReloadCatalog();
  // Starts the barcode scanner of the settings; its log goes into `dataFolder`.
  void StartScanner(const QString& dataFolder);

  // Puts the order list on the order with this id_server; false when the list
  // does not hold it.
  bool LocateServerOrder(int serverId);

  // ---- what scanned codes do (the scanner's actions)
  void locateForProjector(int serverId) override;
  // The projector's step for the order a scan located; empty while no projector is wired.
  std::function<void()> ProjectorStep;
  void showStatusWindow() override;
  void setStatusByScan(int serverId, int targetStatus, int makerId) override;
  bool isBadgeUser(int idMan) override;
  void showBadgeState(bool accepted) override;

  // ---- commands of the tab (each shows its own database failures)
  void NewOrder() override;     // "Новый заказ" / Insert
  void DeleteOrder() override;  // "Удалить" / Delete (the grid's selection from its popup)
  void DeleteChosen() override;
  void FilterOrders() override;  // "Фильтр заказов"
  void OpenClients(int clientId);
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
  // The dealer layout of the card (the main window's layout hook).
  void ApplyDealerLayout(int widen);

  // Runs `work`, showing a database failure as an error message.
  bool Run(const std::function<void()>& work) override;
  // Runs a write of the current order and reads it again; `showCard` false
  // while the user types in the card.
  void Write(const std::function<void(int orderId)>& write, bool showCard = true);

 private:
  QWidget* DialogParent() const;
  QList<int> SelectedRows() const;
  void WireCard();
  void ShowMaterial();
  void LoadClientList();
  void LoadStaffAndClients();
  void ShowMounters();
  // Reads again the lists whose tables were written (the catalogue, the clients).
  void FollowTables(const QStringList& tables);
  // Commands that need an order are off while the list has none.
  void FollowOrderCount();

  OrdersContext m_ctx;
  vls::Prompt& m_prompt;
  std::unique_ptr<OrdersController> m_controller;
  OrderStatusStep m_status;
  CDataCatalog m_catalog;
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
};

}  // namespace vls::orders::ui
