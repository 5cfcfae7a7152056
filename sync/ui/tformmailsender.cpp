/*
 * Shows the dialog that mails an order and carries out the sending. Fill puts stored settings and
 * a subject into the fields, Settings reads them back, and ButtonSendClick works from that one
 * snapshot. A click checks the fields, stores the settings, builds the message, writes a copy to
 * disk and hands the same bytes to a worker thread. The dialog is accepted only when the transfer
 * succeeds, so a refused field or a failed transfer leaves it open for another try. Failures to
 * store the settings or write the copy are logged and do not stop the mail.
 */
#include "sync/ui/tformmailsender.h"

#include "platform/mailclient.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "sync/ui/cloudsettings.h"
#include "sync/ui/exchangemessages.h"
#include "sync/ui/infowindow.h"
#include "sync/ui/offthread.h"
#include "sync/ui/synctext.h"
#include "construct/textids.h"
#include "sync/textids.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMail, "vls.sync.mail")

namespace vls::sync::ui {

namespace {
// Numbers into the text table. Each use passes its own Russian fallback to text(), so a number and
// its fallback have to be changed together.
constexpr TextId MailTextCaption = txt::SendOrdersEmail;
constexpr TextId MailTextTo = txt::Email;
constexpr TextId MailTextSubject = txt::Theme;
constexpr TextId MailTextMessage = txt::Message;
constexpr TextId MailTextFromName = txt::FromSync;
constexpr TextId MailTextFromAddress = txt::SenderEmail;
constexpr TextId MailTextServer = txt::SmtpServer;
constexpr TextId MailTextPort = txt::PortSmtpServer;
constexpr TextId MailTextLogin = txt::LoginServerAccount;
constexpr TextId MailTextPassword = txt::ServerAccountPassword;
constexpr TextId MailTextSend = txt::Send;
constexpr TextId MailTextCancel = txt::Cancel;
constexpr TextId MailTextCaFile = txt::CertificateAuthorityFileCA;  // "Сертификат центра (CA)"
// The %1 here and in the next text is filled by arg(), so a translation has to keep the marker or
// the address or field name is lost.
constexpr TextId MailTextBadAddress = txt::InvalidEmailAddress;     // "Неверный адрес email: %1"
constexpr TextId MailTextFieldEmpty = txt::FillField;               // "Заполните поле «%1»"
constexpr TextId MailTextSending = txt::SendingEmail;               // "Отправка email"
}  // namespace

// Every widget gets the dialog as its parent, directly or through the layouts, so Qt deletes them
// with it and no destructor code is needed.
TFormMailSender::TFormMailSender(Env env, QWidget* parent) : QDialog(parent), m_env(std::move(env)) {
  setObjectName(QStringLiteral("TFormMailSender"));
  setWindowTitle(text(MailTextCaption, "Отправить email с заказом"));
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  EditEmailTo = edit("EditEmailTo");
  EditEmailTheme = edit("EditEmailTheme");
  EditEmailBody = new QPlainTextEdit(this);
  EditEmailBody->setObjectName(QStringLiteral("EditEmailBody"));
  EditUserName = edit("EditUserName");
  EditUserMail = edit("EditUserMail");
  EmailServer = edit("EmailServer");
  EmailServerPort = edit("EmailServerPort");
  // Limits typing only: setText in Fill bypasses the validator, and both 0 and an unfinished empty
  // field can remain. That is why ButtonSendClick tests the port again.
  EmailServerPort->setValidator(new QIntValidator(0, 65535, EmailServerPort));
  EmailServerLogin = edit("EmailServerLogin");
  EmailServerPass = edit("EmailServerPass");
  EmailServerPass->setEchoMode(QLineEdit::Password);
  EditCaFile = edit("EditCaFile");
  ButtonCaFile = new QPushButton(QStringLiteral("..."), this);
  ButtonCaFile->setObjectName(QStringLiteral("ButtonCaFile"));
  ButtonCaFile->setFixedWidth(32);
  auto* caRow = new QHBoxLayout;
  caRow->addWidget(EditCaFile);
  caRow->addWidget(ButtonCaFile);
  connect(ButtonCaFile, &QPushButton::clicked, this, [this] {
    // No value means no file was chosen, and the path already in the field stays.
    if (const std::optional<QString> file = AskCaFile(m_env.prompt, m_env.texts, EditCaFile->text().trimmed()))
      EditCaFile->setText(*file);
  });
  auto* form = new QFormLayout;
  form->addRow(text(MailTextTo, "Кому"), EditEmailTo);
  form->addRow(text(MailTextSubject, "Тема"), EditEmailTheme);
  form->addRow(text(MailTextMessage, "Сообщение"), EditEmailBody);
  form->addRow(text(MailTextFromName, "От кого"), EditUserName);
  form->addRow(text(MailTextFromAddress, "Email отправителя"), EditUserMail);
  form->addRow(text(MailTextServer, "SMTP сервер"), EmailServer);
  form->addRow(text(MailTextPort, "Порт SMTP сервера"), EmailServerPort);
  form->addRow(text(MailTextLogin, "логин аккаунта сервера"), EmailServerLogin);
  form->addRow(text(MailTextPassword, "пароль аккаунта сервера"), EmailServerPass);
  form->addRow(text(MailTextCaFile, "Сертификат центра (CA)"), caRow);
  ButtonSend = new QPushButton(text(MailTextSend, "Отправить"), this);
  ButtonSend->setObjectName(QStringLiteral("Button1"));
  ButtonSend->setDefault(true);
  ButtonCancel = new QPushButton(text(MailTextCancel, "Отмена"), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonSend);
  buttons->addWidget(ButtonCancel);
  auto* root = new QVBoxLayout(this);
  root->addLayout(form);
  root->addLayout(buttons);
  // A false result keeps the dialog open; accept() is reached only after a successful transfer.
  connect(ButtonSend, &QPushButton::clicked, this, [this] {
    if (ButtonSendClick()) accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(520, 480);
}

QString TFormMailSender::text(vls::TextId number, const char* russian) const {
  return SyncText(&m_env.texts, number, russian);
}

void TFormMailSender::Fill(const MailSettings& s, const QString& subject) {
  EmailServer->setText(s.server);
  EmailServerPort->setText(s.port);
  EmailServerLogin->setText(s.login);
  EmailServerPass->setText(s.password);
  EditEmailTo->setText(s.to);
  EditUserMail->setText(s.fromAddress);
  EditUserName->setText(s.fromName);
  EditCaFile->setText(s.caFile);
  EditEmailTheme->setText(subject);
  // The subject also serves as the initial message text; the user can then edit the two
  // separately.
  EditEmailBody->setPlainText(subject);
}

// Server, port, sender address and certificate path lose outer spaces, which would break them if
// pasted in. Login and password are taken exactly as typed, since a space may belong to them.
MailSettings TFormMailSender::Settings() const {
  MailSettings s;
  s.server = EmailServer->text().trimmed();
  s.port = EmailServerPort->text().trimmed();
  s.login = EmailServerLogin->text();
  s.password = EmailServerPass->text();
  s.to = EditEmailTo->text();
  s.fromAddress = EditUserMail->text().trimmed();
  s.fromName = EditUserName->text();
  s.caFile = EditCaFile->text().trimmed();
  return s;
}

// Runs the whole attempt and returns whether the mail went out. The checks stop at the first bad
// field, before anything is stored or sent.
bool TFormMailSender::ButtonSendClick() {
  // Reset first, so a retry that ends at a check does not keep the result of an earlier attempt.
  m_sent = false;
  const MailSettings s = Settings();
  // Warns, then puts the cursor in the field at fault. It returns false so that a check can report
  // and leave in one statement.
  auto refuse = [this](const QString& message, QWidget* field) {
    m_env.prompt.warning(windowTitle(), message);
    field->setFocus();
    return false;
  };
  if (s.server.isEmpty())
    return refuse(text(MailTextFieldEmpty, "Заполните поле «%1»").arg(text(MailTextServer, "SMTP сервер")),
                  EmailServer);
  // A port of 0 passes the validator but is refused here, with the same text as a field left
  // empty.
  if (LeadingInt(s.port) <= 0)
    return refuse(text(MailTextFieldEmpty, "Заполните поле «%1»").arg(text(MailTextPort, "Порт SMTP сервера")),
                  EmailServerPort);
  QString bad;
  // Without a value, `bad` supplies the address for the warning. Past this check `to` holds a
  // list, which the later *to relies on.
  const std::optional<QStringList> to = SplitAddresses(s.to, &bad);
  if (!to) return refuse(text(MailTextBadAddress, "Неверный адрес email: %1").arg(bad), EditEmailTo);
  if (!IsMailAddress(s.fromAddress))
    return refuse(text(MailTextBadAddress, "Неверный адрес email: %1").arg(s.fromAddress), EditUserMail);

  // Stored before the transfer, so settings that passed the checks are kept even if the server
  // then rejects the mail. An empty string means success.
  if (const QString failed = StoreMailSettings(s, m_env.store, m_env.secrets); !failed.isEmpty())
    qCWarning(lcMail).noquote() << "mail settings not stored:" << failed;

  OrderMail mail;
  mail.fromName = s.fromName;
  mail.fromAddress = s.fromAddress;
  mail.to = *to;
  mail.subject = EditEmailTheme->text();
  mail.body = EditEmailBody->toPlainText();
  // The callback is optional. It is called anew for each attempt that passes the checks, so a
  // retry asks for the file again.
  if (m_env.attachment) {
    const QPair<QString, QByteArray> file = m_env.attachment();
    mail.attachmentName = file.first;
    mail.attachment = file.second;
  }
  // The server may take its time: the user sees that the mail is on its way.
  QProgressDialog info(this);
  SetUpInfoWindow(info, text(MailTextSending, "Отправка email"));
  // Together with show() this puts the window up at once, rather than after the minimum duration
  // QProgressDialog normally waits.
  info.setValue(0);
  info.show();
  // A new UUID for each attempt gives a retry its own identifier: "vls-" plus 36 characters, 40 in
  // all. The time is passed in UTC.
  const QByteArray message = BuildOrderMail(mail, "vls-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces),
                                            QDateTime::currentDateTimeUtc());
  // Written before the transfer, so the copy does not depend on the server's answer.
  if (!WritePrivateFile(QDir(m_env.dataFolder).filePath(QStringLiteral("test.eml")), message))
    qCWarning(lcMail) << "the copy of the message was not written";

  MailServer server;
  server.host = s.server;
  server.port = LeadingInt(s.port);
  server.login = s.login;
  server.password = s.password;
  server.caFile = s.caFile;
  MailResult result;
  // The transfer waits for the server on a thread of its own; the window stays painted.
  ButtonSend->setEnabled(false);
  ButtonCancel->setEnabled(false);
  // Atomic because it is shared between this thread and the worker running SendMail.
  std::atomic_bool quitting{false};
  // The lambda captures locals by reference, and `result` is read right after. The call must
  // therefore not return before SendMail has finished.
  RunOffMainThread([&] { result = SendMail(server, s.fromAddress, *to, message, &quitting); },
                   QEventLoop::ExcludeUserInputEvents, &quitting);
  // Closed before the outcome is shown, so the progress window does not stay up beside the message
  // box.
  info.close();
  ButtonSend->setEnabled(true);
  ButtonCancel->setEnabled(true);
  if (!result.ok) qCWarning(lcMail).noquote() << "mail not sent:" << result.error;
  // The server is named as host and port: host "mail" with port 25 gives "mail:25".
  const ExchangeMessage told =
      MailMessage(result, QStringLiteral("%1:%2").arg(server.host).arg(server.port), *to, m_env.texts);
  if (told.problem)
    m_env.prompt.error(windowTitle(), told.text);
  else
    m_env.prompt.information(windowTitle(), told.text);
  m_sent = result.ok;
  // A mail not sent leaves the window open with everything typed, for the
  // field the message names to be put right and the mail sent again.
  return result.ok;
}

}  // namespace vls::sync::ui

#include "moc_tformmailsender.cpp"
