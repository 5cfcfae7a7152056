#pragma once

// The order card of the orders tab (`TabInput`): the order's number, contract,
// client, material, notes, payment, shipment and defect fields, with the
// tab's tool bar. It shows the current order's row; every control writes its
// own column at once (the orders tab wires them). The fields sit in a scroll
// area, so the card fits a small screen with every control reachable.

#include "orders/cardwrites.h"

#include <QList>
#include <QWidget>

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

namespace vls::orders::ui {

class OrderViewHost;

class TOrderCard : public QWidget {
  Q_OBJECT
 public:
  TOrderCard(OrderViewHost& tab, QWidget* parent = nullptr);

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

  // The text fields and the column each one writes, in tab order.
  struct TextField {
    QWidget* edit;  // QLineEdit or QPlainTextEdit
    CardText field;
  };
  const QList<TextField>& TextFields() const { return m_textFields; }
  // The order number as the card last showed it (before any typing).
  const QString& ShownNumber() const { return m_shownNumber; }

  // Tool bar
  QToolBar* ToolBarOrders;
  QToolButton* InsertZakazButton;
  QToolButton* ToolButtonLoadOrder;  // runs the load-order command of the main window
  QToolButton* ToolButtonSaveOrder;  // runs the save-order command of the main window
  QToolButton* ToolButtonDeleteOrder;
  QToolButton* ToolButtonCopyOrder;

  QLabel* DBText4;  // client and number caption
  QWidget* Panel29;
  QLineEdit* DBEdit1;   // number
  QLineEdit* DBEdit28;  // extended number
  QLineEdit* DBEdit49;  // contract number
  QLineEdit* DBEdit4;   // production number
  QDateEdit* DatePlan;
  QComboBox* ComboBox10;  // plan time
  QComboBox* ComboCatalog;
  QComboBox* DBLookupComboBox2;  // texture
  QComboBox* DBLookupComboBox3;  // colour
  QComboBox* DBLookupComboBox4;  // harpoon
  QWidget* PanelColor;           // the colour swatch
  QCheckBox* DBCheckBox1;        // "Многофактурность"
  QCheckBox* DBCheckBox2;        // "Брак"
  QLineEdit* DBEdit5;            // mounting address
  QPlainTextEdit* DBMemoPrim;    // description
  QComboBox* DBEdit2;            // client list
  QPushButton* BitBtn2;          // client base
  QLineEdit* DBEdit35;           // company
  QLineEdit* DBEdit50;           // full name
  QLineEdit* DBEdit6;            // city
  QLineEdit* Edit40;             // street
  QLineEdit* DBEdit10;           // telephone
  QLineEdit* DBEdit13;           // e-mail
  QLineEdit* Edit17;             // mounting contact's name (show_client_tel)
  QLineEdit* Edit18;             // mounting contact's telephone (show_client_tel)
  QWidget* Panel2;
  QLineEdit* DBEdit37;            // amount
  QLineEdit* DBEdit36;            // invoice number
  QComboBox* DBComboBox1;         // form of payment
  QComboBox* ComboBox5;           // payment state
  QComboBox* DBComboBox2;         // way of shipment
  QComboBox* ComboBox9;           // delivery time
  QComboBox* ComboBoxid_manmont;  // hidden: mounter
  QLineEdit* Edit_brak;
  QLineEdit* Edit_brakman;
  QDateEdit* Datebrak;    // defect date
  QPushButton* BitBtn21;  // the defect panel's OK
  QPushButton* BitBtn48;  // clear the client
  QPushButton* BitBtn49;  // client picker
  QPushButton* BitBtn50;  // client data stored in the order
  QDateEdit* DateDog;     // contract date
  QDateEdit* DateP;       // planned shipment or mounting
  QDateEdit* DateD;       // actual shipment or mounting
  QDateEdit* DateS;       // payment date
  // The stored dates beside the pickers.
  QLineEdit* DBEdit52;      // contract
  QLineEdit* DBEdit44;      // plan
  QLineEdit* DBEdit43;      // delivery
  QLineEdit* DBEdit42;      // shipment
  QLineEdit* DBEdit41;      // payment
  QLineEdit* DBEdit47;      // defect
  QLabel* Label3;           // "Заказ:" (the scanner's badge state)
  QPushButton* BitBtn1;     // hidden OK
  QScrollArea* ScrollCard;  // the fields below the tool bar

  // The time items of the plan and delivery time lists: "" and 06:00 .. 21:00.
  static QStringList TimeItems();

 private:
  QString Text(int number, const char* russian) const;

  OrderViewHost& m_tab;
  QList<TextField> m_textFields;
  QString m_shownNumber;
  int m_widened = 0;
};

}  // namespace vls::orders::ui
