#pragma once

// The branches window "TFormFilial" (branches, factories, stores, component
// types, one page each) and the dealer details window "TFormClient1".

#include "clients/branchstore.h"
#include "clients/ui/windowenv.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vls::clients::ui {

class TFormFilial : public QDialog {
  Q_OBJECT
 public:
  TFormFilial(const WindowEnv& env, QWidget* parent);
  // Shows `page` with its list opened.
  void Open(ReferencePage page);
  ReferencePage Page() const;

  void ToolButton_insertClick();
  void ToolButton_editClick();
  void ToolButton_deleteClick();

  QToolButton* ToolButton_insert;
  QToolButton* ToolButton_edit;
  QToolButton* ToolButton_delete;
  QToolButton* ToolButton_exit;
  QTabWidget* PagesBranchTypes;
  QList<QTableWidget*> Grids;  // one per page

 private:
  void Reload(qint64 select);
  const WindowEnv& m_env;
};

class TFormClient1 : public QDialog {
  Q_OBJECT
 public:
  TFormClient1(const WindowEnv& env, QWidget* parent);
  void Open();
  void ButtonLoadLogoClick();    // load the logo from a file
  void ButtonRemoveLogoClick();  // remove the logo
  void EditClientButtonClick();  // save and close

  QLineEdit* EditCompany;
  QLineEdit* EditAddress;
  QLineEdit* EditCity;
  QLineEdit* EditTel;
  QLineEdit* EditEmail;
  QLineEdit* EditWww;
  QLabel* ImageLogo;
  QPushButton* ButtonLoadLogo;
  QPushButton* ButtonRemoveLogo;
  QPushButton* EditClientButton;

 private:
  DealerDetails Details() const;
  void ShowLogo();
  const WindowEnv& m_env;
  QByteArray m_logo;
};

}  // namespace vls::clients::ui
