#pragma once

// The add-order dialog "Добавить заказ": a new client typed in (page "Новый
// Клиент") or a client chosen from the client base (page "Клиент из базы",
// narrowed by group, by a search text and by nick). It keeps its page, its
// list position and its texts between uses; it returns the request that the
// new-order command writes.

#include "orders/neworder.h"
#include "orders/orderlookups.h"
#include "orders/orderlistquery.h"
#include "texts/textid.h"

#include <QDialog>
#include <QList>

#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QAbstractTableModel;
class QTabWidget;
class QTableView;

namespace vls {
class Database;
}

namespace vls::orders::ui {

// The interface text `number` of the current language, `russian` when the
// table has none (the dialogs take their captions through it).
using TextOf = std::function<QString(vls::TextId id, const char* russian)>;
// The Russian texts themselves (no text table).
QString RussianText(vls::TextId id, const char* russian);

class TInsertZakazDlg1 : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertZakazDlg1(const TextOf& text = RussianText, QWidget* parent = nullptr);

  // Refills the group list and the client list (live clients that are not
  // store clients, read from `db` as the list shows them) and moves the list
  // to `currentClientId` when it is there. `addressColumn`: the second column
  // shows the street ("Адрес"); `searchMode` is the client search mode
  // (`type_search`); `streetSearch`: the search finds streets too. Throws
  // vls::DatabaseError when the clients cannot be read.
  void Prepare(const QList<ClientGroup>& groups, vls::Database& db, int currentClientId, bool addressColumn,
               int searchMode = 0, bool streetSearch = false);
  // The dialog's choice after OK (the chosen client's row read when the
  // list has not shown it; throws vls::DatabaseError when that fails).
  NewOrderRequest Request() const;
  // Empties the six texts of the new-client page.
  void ClearNewClientTexts();

  QTabWidget* PageControlClient;
  QWidget* TabSheetNewClient;   // "Новый Клиент"
  QWidget* TabSheetClientBase;  // "Клиент из базы"
  QLineEdit* Editfio;
  QLineEdit* Editcomp;
  QLineEdit* Editgorod;
  QLineEdit* Editulica;
  QLineEdit* Edittel;
  QLineEdit* Editemail;
  QCheckBox* CheckBoxAddToBase;  // "Добавить в базу клиентов"
  QTableView* GridClients;
  QLineEdit* EditSearch;
  QComboBox* ComboGrClient;
  QList<int> GroupIds;  // id_clgroup of each item of ComboGrClient (item 0: every group)

 signals:
  // A typed search or a scrolled list could not read the clients.
  void readFailed(const std::exception& error);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads the clients the group and the search text find, the current client
  // kept when it is among them.
  void ApplyListFilter();
  // The same, throwing; the list moves to `keepClient` when it holds it,
  // else to its first row.
  void Refind(int keepClient);
  void RowsFailed(std::exception_ptr failure);

  TextOf m_text;
  QAbstractTableModel* m_clients;                // reads m_listed as it shows rows
  std::unique_ptr<NewOrderClientList> m_listed;  // on the database of the last Prepare
  int m_searchMode = 0;
  bool m_streetSearch = false;
  bool m_rowsFailed = false;  // a failed read of rows waits to be told
};

// The order filter dialog "Сортировка заказов": the production steps and
// order states the list shows. It keeps its ticks between uses.
class TFormSortZak : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSortZak(const TextOf& text = RussianText, QWidget* parent = nullptr);
  OrderFilterChoice Choice() const;

  QCheckBox* Check[7];  // Check1 .. Check7
};

}  // namespace vls::orders::ui

namespace vls::orders::ui {

// "Копирование заказа": the number the copy starts from and its version text.
class TFormNewVers : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNewVers(const TextOf& text = RussianText, QWidget* parent = nullptr);
  QLineEdit* EditName;  // "Будет создан заказ с номером" (read-only)
  QLineEdit* EditVers;  // "Версия": a typed apostrophe is dropped

  // The version of the copy: the text with each (pasted) apostrophe a blank.
  QString Version() const;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The archive period: "DateBeg" to "DateEnd".
class TDlgDateArch : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgDateArch(const TextOf& text = RussianText, QWidget* parent = nullptr);
  QDateEdit* DateBeg;
  QDateEdit* DateEnd;
};

}  // namespace vls::orders::ui
