#pragma once

// The order card of the orders tab (`TabInput`): the order's number, contract,
// client, material, notes, payment, shipment and defect fields, with the
// tab's tool bar. It shows the current order's row; every control writes its
// own column at once (the orders tab wires them). The fields sit in a scroll
// area, so the card fits a small screen with every control reachable.

#include "orders/cardfields.h"
#include "platform/ui/longlistbox.h"

#include "texts/textid.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolBar;
class QToolButton;
class QPushButton;

namespace vls::orders {
class OrdersController;
}  // namespace vls::orders

namespace vls::orders::ui {

// The card's labels that the card shows or hides with the mode (the controls
// that write the order are named in orders/cardfields.h).
namespace cardlabel {
inline constexpr char ProductionNumber[] = "Label85";  // the production number, hidden by the dealer layout
inline constexpr char ContactName[] = "Label115";      // the contact at the mounting, shown in the networked mode
inline constexpr char ContactPhone[] = "Label184";     // the contact's phone, likewise
inline constexpr char FullName[] = "Label140";         // the client's full name, hidden in the networked mode
}  // namespace cardlabel

class TOrderCard : public QWidget {
  Q_OBJECT
 public:
  // The card shows and edits the order of the tab's controller.
  TOrderCard(OrdersController& controller, QWidget* parent = nullptr);

  // Fills every control from the current order (empties them without one);
  // the card's change handlers write nothing meanwhile.
  void ShowOrderCard();
  // Enables or disables the card's input controls.
  void EnableOrderCard(bool enabled);
  // The dealer layout of the card: invoice and amount typed, payment state
  // chosen, production number hidden; the client's fields typed only where
  // they are stored (the networked mode, whose name field is hidden). Every
  // box named for widening grows by `widen` pixels (ini key wide_val) once.
  void ApplyDealerLayout(int widen);

  // Text fields typed only where their mode stores them (and, before the
  // dealer layout, invoice and amount shown only).
  void ShowStoredFields(bool dealerLayout);
  // The control a row of the card's table names; null when the card has none.
  QWidget* Control(const CardField& row) const;
  // What the row's control and its companions show now.
  CardValue Value(const CardField& row) const;
  // The order number as the card last showed or stored it: a refused typing
  // goes back to it.
  const QString& ShownNumber() const { return m_shownNumber; }
  // A typing of the number ended with `number` stored.
  void KeepNumber(const QString& number) { m_shownNumber = number; }

  // Tool bar
  QToolBar* ToolBarOrders;
  QToolButton* InsertZakazButton;
  QToolButton* ToolButtonLoadOrder;  // runs the load-order command of the main window
  QToolButton* ToolButtonSaveOrder;  // runs the save-order command of the main window
  QToolButton* ToolButtonDeleteOrder;
  QToolButton* ToolButtonCopyOrder;

  QLabel* LabelClientNumber;  // client and number caption
  QWidget* PanelFields;
  QLineEdit* EditNumber;            // number
  QLineEdit* EditNumberExtended;    // extended number
  QLineEdit* EditContractNumber;    // contract number
  QLineEdit* EditProductionNumber;  // production number
  QDateEdit* DatePlan;
  QComboBox* ComboBoxPlanTime;  // plan time
  QComboBox* ComboCatalog;
  QComboBox* ComboBoxTexture;            // texture
  QComboBox* ComboBoxColor;              // colour
  QComboBox* ComboBoxHarpoon;            // harpoon
  QWidget* PanelColor;                   // the colour swatch
  QCheckBox* CheckBoxMultiTexture;       // "Многофактурность"
  QCheckBox* CheckBoxDefect;             // "Брак"
  QLineEdit* EditMountAddress;           // mounting address
  QPlainTextEdit* DBMemoPrim;            // description
  vls::ui::LongListBox* ComboBoxClient;  // client list, read when first opened
  QPushButton* ButtonClientBase;         // client base
  QLineEdit* EditCompany;                // company
  QLineEdit* EditFullName;               // full name
  QLineEdit* EditCity;                   // city
  QLineEdit* EditStreet;                 // street
  QLineEdit* EditPhone;                  // telephone
  QLineEdit* EditEmail;                  // e-mail
  QLineEdit* EditContactName;            // mounting contact's name (show_client_tel)
  QLineEdit* EditContactPhone;           // mounting contact's telephone (show_client_tel)
  QWidget* PanelPayment;
  QLineEdit* EditAmount;            // amount
  QLineEdit* EditInvoice;           // invoice number
  QComboBox* ComboBoxPaymentForm;   // form of payment
  QComboBox* ComboBoxPaymentState;  // payment state
  QComboBox* ComboBoxShipment;      // way of shipment
  QComboBox* ComboBoxDeliveryTime;  // delivery time
  QComboBox* ComboBoxid_manmont;    // hidden: mounter
  QLineEdit* Edit_brak;
  QLineEdit* Edit_brakman;
  QDateEdit* Datebrak;             // defect date
  QPushButton* ButtonDefectOk;     // the defect panel's OK
  QPushButton* ButtonClearClient;  // clear the client
  QPushButton* ButtonPickClient;   // client picker
  QPushButton* ButtonClientData;   // client data stored in the order
  QDateEdit* DateDog;              // contract date
  QDateEdit* DateP;                // planned shipment or mounting
  QDateEdit* DateD;                // actual shipment or mounting
  QDateEdit* DateS;                // payment date
  // The stored dates beside the pickers.
  QLineEdit* EditContractDate;  // contract
  QLineEdit* EditPlanDate;      // plan
  QLineEdit* EditDeliveryDate;  // delivery
  QLineEdit* EditShipmentDate;  // shipment
  QLineEdit* EditPaymentDate;   // payment
  QLineEdit* EditDefectDate;    // defect
  QLabel* LabelOrder;           // "Заказ:" (the scanner's badge state)
  QPushButton* ButtonOk;        // hidden OK
  QScrollArea* ScrollCard;      // the fields below the tool bar

  // The time items of the plan and delivery time lists: "" and 06:00 .. 21:00.
  static QStringList TimeItems();

  // Sets the items of the card's fixed lists anew in the interface language
  // (the captions follow the main window's language pass). The order's values
  // are shown again, since the stored text of a list is chosen among its items.
  void ApplyOwnTexts();

 private:
  // A fixed list of the card and its items' texts, in order.
  struct OwnList {
    QPointer<QComboBox> box;
    std::vector<std::pair<TextId, const char*>> items;
  };

  QString Text(TextId number, const char* russian) const;
  void OwnItems(QComboBox* box, std::initializer_list<std::pair<TextId, const char*>> items);

  std::vector<OwnList> m_ownLists;

  OrdersController& m_controller;
  QString m_shownNumber;
  int m_widened = 0;
};

}  // namespace vls::orders::ui
