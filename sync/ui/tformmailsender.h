#pragma once
// The mail window "Отправить email с заказом": the recipients, subject and
// message, the sender, the SMTP account and the certificate file of a mail
// server signed by an authority of its own. "Отправить" checks the fields,
// remembers the settings (the password in the protected store), writes a copy
// of the message to "test.eml" in the data folder, sends it on a worker
// thread and says whether it went or what the server refused; "Отмена" sends
// nothing.

#include "sync/mailsettings.h"
#include "sync/ordermail.h"
#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vls {
class Prompt;
class SecretStore;
class SettingsStore;
class TextTable;
}  // namespace vls

namespace vls::sync::ui {

class TFormMailSender : public QDialog {
  Q_OBJECT
 public:
  struct Env {
    const vls::TextTable& texts;
    vls::Prompt& prompt;
    vls::SettingsStore& store;
    vls::SecretStore* secrets;
    QString dataFolder;
    // The order file: its name and bytes.
    std::function<QPair<QString, QByteArray>()> attachment;
  };
  TFormMailSender(Env env, QWidget* parent = nullptr);

  // The remembered settings and the subject and message text.
  void Fill(const MailSettings& settings, const QString& subject);
  MailSettings Settings() const;
  // The send button: false (the window stays open, everything typed kept)
  // when a field is refused or the mail was not sent.
  bool ButtonSendClick();
  // Whether the last send reached the server.
  bool Sent() const { return m_sent; }

  QLineEdit* EditEmailTo;
  QLineEdit* EditEmailTheme;
  QPlainTextEdit* EditEmailBody;
  QLineEdit* EditUserName;
  QLineEdit* EditUserMail;
  QLineEdit* EmailServer;
  QLineEdit* EmailServerPort;
  QLineEdit* EmailServerLogin;
  QLineEdit* EmailServerPass;
  QLineEdit* EditCaFile;
  QPushButton* ButtonCaFile;
  QPushButton* ButtonSend;
  QPushButton* ButtonCancel;

 private:
  QString text(vls::TextId id, const char* russian) const;
  Env m_env;
  bool m_sent = false;
};

}  // namespace vls::sync::ui
