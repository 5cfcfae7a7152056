#pragma once

// The store transfer window "Перемещение между складами": the transfers with
// their positions on the left, the stock of the sending store on the right
// (film and harpoon, components), and the commands of a transfer: create and
// delete, add positions, reserve, ship, edit and delete a position, and the
// two waybills. The work is the engine's (stock/movements/transfer.h).

#include "stock/movements/transfer.h"
#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::stock::ui {

// The shipping documents of a transfer, made as the shipping tab makes them
// for its specification.
enum class TransferDocument { Specification, InvoiceFactura, Torg12 };

// What the window needs besides the engine.
struct TransferWindowHost {
  int factoryId = 0;
  // The live stores of the quantity dialog's store list (StoreIds order).
  QList<int> storeIds;
  QStringList storeNames;
  // The two waybills of the selected transfer; unset: the entries are disabled.
  std::function<void(const TransferRow&, const QList<TransferPosition>&, const QString&sending,
                     const QString&receiving)>
      issueWaybill, receiptWaybill;
  // "Отгрузочная спецификация", "Счет фактура", "Торг12" of the selected
  // transfer; unset: the entries are disabled.
  std::function<void(TransferDocument, const TransferRow&)> shippingDocument;
  // Runs a command that writes transfer orders (creating, deleting,
  // reserving, shipping) as one change of the order list: one transaction,
  // and once `work` says it wrote, the list read again with one notice.
  // False when it failed (and was told). Unset: the work runs on its own.
  std::function<bool(const std::function<bool()>& work)> runOnOrders;
};

class StoreTransferWindow : public QDialog {
  Q_OBJECT
 public:
  StoreTransferWindow(StoreTransfer& engine, const QList<TransferStore>& stores, TransferWindowHost host,
                      const vls::TextTable& texts, vls::Prompt& prompt, QWidget* parent);

  // The commands, as their buttons and menu entries run them.
  void InsertClientButtonClick();
  void DeleteClientButtonClick();
  void ButtonAddFilmClick();       // "Добавить", film page
  void ButtonAddComponentClick();  // "Добавить", component page
  void RezervMenuClick();
  void OtgrMenuClick();
  void ActionDeletePositionClick();  // delete a position
  void GridPositionsDblClick();
  void ComboBoxscladCloseUp();

  // Reloads the transfers and selects the one with this specdata key.
  void ReloadTransfers(int selectId = 0);
  const QList<TransferRow>& Transfers() const { return m_transfers; }
  const QList<TransferPosition>& Positions() const { return m_positions; }
  QAction* RezervMenu = nullptr;
  QAction* OtgrMenu = nullptr;
  // The pop-up's document entries by name ("N3", "N5", "N7", "N6", "N121").
  QAction* DocumentAction(const QString& name) const;

 private:
  void TransferChanged();
  void FillFilmStock();
  void FillComponents(const QList<ComponentStockRow>& rows);
  void FilmRowChanged();
  void ComponentRowChanged();
  void ReloadPositions();
  const TransferRow* Current() const;
  int SendingStore() const;
  AddRequest Request(const QString& quantity, const QString& price, int batchId, double stock) const;
  void Tell(vls::TextId text);
  bool RunOnOrders(const std::function<bool()>& work);

  StoreTransfer& m_engine;
  QList<TransferStore> m_stores;
  TransferWindowHost m_host;
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  QList<TransferRow> m_transfers;
  QList<TransferPosition> m_positions;
  QList<FilmStockRow> m_film;
  QList<ComponentStockRow> m_components;
  QList<int> FilmBatchIds, ComponentBatchIds;

  QComboBox* ComboBoxscladIn = nullptr;
  QComboBox* ComboBoxsclad = nullptr;
  QTableWidget* GridTransfers = nullptr;
  QTableWidget* GridPositions = nullptr;
  QTableWidget* GridFilm = nullptr;
  QTableWidget* GridComponents = nullptr;
  QLineEdit *EditFilmQuantity = nullptr, *EditFilmPrice = nullptr, *EditComponentQuantity = nullptr,
            *EditComponentPrice = nullptr, *EditSearchName = nullptr;
  QComboBox *ComboBoxid_comp2 = nullptr, *ComboBoxid_comp = nullptr;
  QTabWidget* Pages = nullptr;
  QAction *ActionSpecification = nullptr, *ActionIssueWaybill = nullptr, *ActionReceiptWaybill = nullptr,
          *ActionInvoiceFactura = nullptr, *ActionTorg12 = nullptr;
};

}  // namespace vls::stock::ui
