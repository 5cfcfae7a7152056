#pragma once

#include "app/shell/loginflow.h"
#include "texts/textid.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace vls::shell {

// The login dialog of the networked dealer mode ("Авторизация"): login box,
// password box of at most 16 characters shown as "*", OK and Cancel. Neither
// box accepts an apostrophe. When shown, the password box has the focus.
class TDlgUser : public QDialog {
  Q_OBJECT
 public:
  static constexpr int MaxPasswordLength = 16;

  explicit TDlgUser(QWidget* parent = nullptr);

  QLabel* LabelLogin;
  QLabel* LabelPassword;
  QLineEdit* LogUser;
  QLineEdit* EditPass;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The first account of a new installation: login, password and the password
// once more; OK stays disabled until the login is given and both passwords
// agree and are not empty.
class TDlgFirstUser : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgFirstUser(QWidget* parent = nullptr);
  // Takes its captions from the interface texts.
  void setTexts(const std::function<QString(vls::TextId)>& text);

  QLabel* LabelInfo;
  QLabel* LabelLogin;
  QLabel* LabelPassword;
  QLabel* LabelPasswordRepeat;
  QLineEdit* LogUser;
  QLineEdit* EditPass;
  QLineEdit* EditPassRepeat;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void updateOk();
};

// The login questions answered by the two dialogs. The program that shows
// them gives the interface texts (`text`) and the box a message is told in
// (`warn`).
class DialogLoginPort : public LoginPort {
 public:
  DialogLoginPort(TDlgUser& dialog, QWidget* parent);
  bool askLogin(QString& login, QString& password) override;
  void tell(vls::TextId text) override;
  void tellText(const QString& text) override;
  bool askFirstAccount(QString& login, QString& password) override;

 protected:
  virtual void warn(const QString& message) = 0;
  virtual QString text(vls::TextId id) const = 0;

 private:
  TDlgUser& m_dialog;
  QWidget* m_parent;
};

}  // namespace vls::shell
