#pragma once

// The client base windows: the clients window "TFormClient2" with its list,
// search and card, the add-client dialog, the client groups window, the
// client picker "TGetClient" and the panel of the client data stored in an
// order "TFormClientInfo".

#include "clients/clientbase.h"
#include "clients/ui/windowenv.h"
#include "platform/rowset.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;

namespace vls::clients::ui {

// "Добавить клиента": nick, company and (hidden by the clients window) group.
class TInsertClientDlg : public QDialog {
  Q_OBJECT
 public:
  TInsertClientDlg(const WindowEnv& env, QWidget* parent);
  QLabel* LabelClient;
  QLineEdit* EditNik;
  QLabel* LabelCompany;
  QLineEdit* EditName;
  QLabel* LabelGroup;
  QComboBox* ComboGr;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QList<int> GroupIds;  // parallel to ComboGr
};

// The client groups: add, rename, delete.
class TFormGrClient : public QDialog {
  Q_OBJECT
 public:
  TFormGrClient(const WindowEnv& env, QWidget* parent);
  void InsertClientButtonClick();
  void EditClientButtonClick();
  void DeleteClientButtonClick();
  QToolButton* InsertClientButton;
  QToolButton* EditClientButton;
  QToolButton* DeleteClientButton;
  QToolButton* CloseButton;
  QTableWidget* GridGroups;

 private:
  void Reload(qint64 select);
  // The name typed into the name dialog; nothing when cancelled.
  std::optional<QString> AskName(const QString& initial);
  const WindowEnv& m_env;
};

// The clients window.
class TFormClient2 : public QDialog {
  Q_OBJECT
 public:
  TFormClient2(const WindowEnv& env, QWidget* parent);
  // Opens the list by nick and places it on the client with `serverId` (> 0).
  void Open(int serverId);

  void InsertClientButtonClick();
  void EditClientButtonClick();
  void DeleteClientButtonClick();
  void ToolButtonGroupsClick();
  // The list's current client (id_client), 0 when none.
  qint64 CurrentClient() const;

  QToolButton* InsertClientButton;
  QToolButton* EditClientButton;
  QToolButton* DeleteClientButton;
  QToolButton* ToolButtonGroups;  // the group editor
  QToolButton* CloseButton;
  QLabel* LabelSearchBy;
  QComboBox* ComboBoxSearch;
  QLabel* LabelSearch;
  QLineEdit* EditSearch;
  QTableWidget* GridClients;
  QLabel* LabelClientData;
  QLineEdit* EditCardName;
  QLineEdit* EditCardCompany;
  QLineEdit* EditCardAddress;
  QLineEdit* EditCardCity;
  QLineEdit* EditCardTel;
  QLineEdit* EditCardEmail;
  QLineEdit* EditCardMobile;
  QLineEdit* EditCardNumber;
  QComboBox* ComboCardGroup;
  QPushButton* ButtonSave;

 private:
  void ShowList(const RowSet& rows, qint64 select);
  void ShowCard();
  ClientCard CardFromEdits() const;
  void ReloadGroups();
  const WindowEnv& m_env;
  QList<int> m_groupIds;
  qint64 m_card = 0;
  ClientCard m_shown;  // the card as last shown, to tell a typed change
  // The group the card was shown with and its entry in the group list: a
  // group the list does not hold (deleted, or not yet downloaded) shows as
  // the empty entry and is kept unless another entry is picked.
  int m_shownGroup = 0;
  int m_shownGroupEntry = -1;
};

// The client picker: a nick search over the clients a picker offers. The
// list reads its rows from the database as it shows them.
class TGetClient : public QDialog {
  Q_OBJECT
 public:
  TGetClient(const WindowEnv& env, QWidget* parent);
  ~TGetClient() override;
  // Lists the clients of `kind` and makes the client with `serverId` current
  // when listed (else the first). A typed search lists the clients of
  // PickerClients. Throws vls::DatabaseError.
  void Start(int serverId, PickerKind kind = PickerKind::Clients);
  // The current row's id_server and nick, read anew; 0 and empty when the
  // list is empty or the current client was deleted since the list was read.
  int ChosenServerId() const;
  QString ChosenNik() const;
  // Whether a live client is current: false for an empty list and for a
  // client deleted since the list was read (whose OK chooses nothing).
  bool HasChoice() const { return Current() != nullptr; }
  int ListedCount() const;

  QLabel* LabelSearch;
  QLineEdit* EditSearch;
  QTableView* GridClients;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void Show(PickerKind kind, const QString& search, int serverId);
  void RowsFailed(std::exception_ptr failure);
  const PickerClient* Current() const;
  const WindowEnv& m_env;
  std::unique_ptr<PickerClientList> m_list;
  class Model;
  Model* m_model;
  bool m_rowsFailed = false;
};

// The client named in a loaded order file: kept, replaced by a client of the
// base (page 0), or entered as a new client (page 1). The file import fills
// it with Start() and reads the answer after OK.
class TGetClientZ : public QDialog {
  Q_OBJECT
 public:
  struct Loaded {
    QString nik, company, name, gorod, ulica, tel, email;
    int serverId = 0;
  };
  TGetClientZ(const WindowEnv& env, QWidget* parent);
  // Lists the clients a picker offers and opens page 0 on the loaded client
  // when the base has it (by nick, or by server identifier), page 1 otherwise.
  void Start(const Loaded& loaded);
  bool FromBase() const;  // page 0 was shown at OK
  int ChosenServerId() const;
  QString ChosenNik() const;
  // The seven fields of the new client page.
  Loaded NewClient() const;

  QTabWidget* PagesClientSource;
  QLabel* LabelOrderClient;
  QLabel* LabelReplaceWith;
  QLabel* LabelSearch;
  QLineEdit* EditSearch;
  QTableWidget* GridClients;
  QLineEdit* EditNik;
  QLineEdit* Editcomp;
  QLineEdit* Editfio;
  QLineEdit* Editgorod;
  QLineEdit* Editulica;
  QLineEdit* Edittel;
  QLineEdit* Editemail;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void Show(const RowSet& rows, int select);
  const WindowEnv& m_env;
  RowSet m_rows;
};

// "Данные клиента из заказа": the client fields the order stores.
class TFormClientInfo : public QWidget {
  Q_OBJECT
 public:
  TFormClientInfo(const WindowEnv& env, QWidget* parent);
  // Fills the fields from an order row (nik, company, gorod, name, ulica,
  // tel, email); an empty row empties them.
  void Fill(const RowSet& order);

  QLabel* PanelHeading;
  QToolButton* ToolButtonClose;
  QLineEdit* EditNick;     // nik
  QLineEdit* EditCompany;  // company
  QLineEdit* EditCity;     // gorod
  QLineEdit* EditName;     // name
  QLineEdit* EditAddress;  // ulica
  QLineEdit* EditPhone;    // tel
  QLineEdit* EditEmail;    // email
};

}  // namespace vls::clients::ui
