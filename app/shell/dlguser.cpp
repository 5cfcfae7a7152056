/*
 * Two modal dialogs collect a login and password, and an adapter turns them into answers for the
 * login flow. Both dialogs build their boxes and button row from the same helpers, so the
 * apostrophe rule and the accept/reject wiring are identical. The adapter fills a dialog from the
 * caller's strings, blocks in exec() and copies the boxes back. It reuses one login dialog it does
 * not own, but makes a new first-account dialog for each question. Captions and message boxes come
 * from the virtual text() and warn() of a derived class.
 */
#include "app/shell/dlguser.h"

#include "app/textids.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace vls::shell {

namespace {

// Any text without an apostrophe.
QValidator* noApostrophe(QObject* parent) {
  // The validator matches the pattern against the whole text, so one apostrophe anywhere rejects
  // the input, while an empty box is acceptable.
  return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), parent);
}

QLineEdit* makeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  // setValidator() does not take ownership; the edit is made the validator's parent so that both
  // go together.
  edit->setValidator(noApostrophe(edit));
  return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// OK (default) and Cancel at the right, closing the dialog with their results.
QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton** ok, QPushButton** cancel) {
  *ok = makeButton(dialog, "OKBtn", QStringLiteral("OK"));
  (*ok)->setDefault(true);
  *cancel = makeButton(dialog, "CancelBtn", QStringLiteral("Отмена"));
  QObject::connect(*ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // The row has no parent yet: the caller must add it to the dialog's layout, which then owns it.
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(*ok);
  row->addWidget(*cancel);
  return row;
}

}  // namespace

TDlgUser::TDlgUser(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgUser"));
  setWindowTitle(QStringLiteral("Авторизация"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  LabelLogin = new QLabel(QStringLiteral("Логин"), this);
  LabelLogin->setObjectName(QStringLiteral("Label1"));
  LabelPassword = new QLabel(QStringLiteral("Пароль"), this);
  LabelPassword->setObjectName(QStringLiteral("Label2"));
  LogUser = makeEdit(this, "LogUser");
  LogUser->setText(QStringLiteral("Admin"));
  EditPass = makeEdit(this, "EditPass");
  EditPass->setMaxLength(MaxPasswordLength);
  EditPass->setEchoMode(QLineEdit::Password);
  QHBoxLayout* buttons = okCancelRow(this, &OKBtn, &CancelBtn);

  auto* form = new QFormLayout;
  form->addRow(LabelLogin, LogUser);
  form->addRow(LabelPassword, EditPass);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Tab runs from the password to the login and then to OK, because the cursor starts in the
  // password and the login is already filled in.
  setTabOrder(EditPass, LogUser);
  setTabOrder(LogUser, OKBtn);
}

// Runs at every showing, so a dialog that is opened again also starts in the password box. The
// zero timer fires only once control is back in the event loop, and having the dialog as its
// context drops the call if the dialog is gone by then.
void TDlgUser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once the window is up: bring it to the front and put the cursor into the password.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    EditPass->setFocus();
  });
}

TDlgFirstUser::TDlgFirstUser(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgFirstUser"));
  setWindowTitle(QStringLiteral("Авторизация"));
  LabelInfo = new QLabel(this);
  LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
  LabelInfo->setWordWrap(true);
  LabelInfo->setText(
      QStringLiteral("В базе данных нет ни одной учётной записи. Задайте логин и пароль администратора."));
  LogUser = makeEdit(this, "LogUser");
  EditPass = makeEdit(this, "EditPass");
  EditPassRepeat = makeEdit(this, "EditPass2");
  // The length limit is the login dialog's own: a longer password set here could not be typed
  // there later.
  for (QLineEdit* edit : {EditPass, EditPassRepeat}) {
    edit->setMaxLength(TDlgUser::MaxPasswordLength);
    edit->setEchoMode(QLineEdit::Password);
    connect(edit, &QLineEdit::textChanged, this, &TDlgFirstUser::updateOk);
  }
  connect(LogUser, &QLineEdit::textChanged, this, &TDlgFirstUser::updateOk);
  QHBoxLayout* buttons = okCancelRow(this, &OKBtn, &CancelBtn);

  LabelLogin = new QLabel(QStringLiteral("Логин"), this);
  LabelPassword = new QLabel(QStringLiteral("Пароль"), this);
  LabelPasswordRepeat = new QLabel(QStringLiteral("Пароль ещё раз"), this);
  auto* form = new QFormLayout;
  form->addRow(LabelLogin, LogUser);
  form->addRow(LabelPassword, EditPass);
  form->addRow(LabelPasswordRepeat, EditPassRepeat);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelInfo);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Both buttons must exist before updateOk() runs, as it uses OKBtn. This first call disables OK
  // for the still empty boxes; afterwards the textChanged connections keep it current.
  updateOk();
}

// `text` is called only during this call and is not kept, so a later change of language needs
// another call.
void TDlgFirstUser::setTexts(const std::function<QString(vls::TextId)>& text) {
  // A text the table lacks keeps the caption the dialog was made with.
  const auto set = [&text](auto* widget, int number) {
    const QString t = text(vls::TextId::FromNumber(number));
    if (!t.isEmpty()) widget->setText(t);
  };
  if (const QString title = text(txt::Authorization); !title.isEmpty()) setWindowTitle(title);
  set(LabelInfo, 2404);
  set(LabelLogin, 1011);
  set(LabelPassword, 1012);
  set(LabelPasswordRepeat, 2405);
  set(OKBtn, 368);
  set(CancelBtn, 367);
}

// A login of blanks alone counts as empty, but the passwords are compared exactly as typed: "abc"
// and "abc " leave OK disabled.
void TDlgFirstUser::updateOk() {
  OKBtn->setEnabled(!LogUser->text().trimmed().isEmpty() && !EditPass->text().isEmpty() &&
                    EditPass->text() == EditPassRepeat->text());
}

// The dialog is held by reference and must outlive the port. The parent is used only for the
// first-account dialog.
DialogLoginPort::DialogLoginPort(TDlgUser& dialog, QWidget* parent) : m_dialog(dialog), m_parent(parent) {}

// Both strings are written back even after Cancel, so the caller must go by the returned value and
// not by a change in them.
bool DialogLoginPort::askLogin(QString& login, QString& password) {
  m_dialog.LogUser->setText(login);
  m_dialog.EditPass->setText(password);
  const bool ok = m_dialog.exec() == QDialog::Accepted;
  login = m_dialog.LogUser->text();
  password = m_dialog.EditPass->text();
  return ok;
}

void DialogLoginPort::tell(vls::TextId id) { warn(text(id)); }

void DialogLoginPort::tellText(const QString& text) { warn(text); }

// Unlike askLogin(), Cancel leaves both arguments untouched. Only the login is filled in
// beforehand; the password boxes start empty.
bool DialogLoginPort::askFirstAccount(QString& login, QString& password) {
  TDlgFirstUser dialog(m_parent);
  dialog.setTexts([this](vls::TextId number) { return text(number); });
  dialog.LogUser->setText(login);
  if (dialog.exec() != QDialog::Accepted) return false;
  login = dialog.LogUser->text();
  password = dialog.EditPass->text();
  return true;
}

}  // namespace vls::shell

#include "moc_dlguser.cpp"
