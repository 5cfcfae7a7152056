/*
 * Gathers the settings of the cloud exchange from where they are stored and lets the user edit
 * them. A run gets a CloudConfig filled by ReadCloudConfig, and MissingCloudSetting tells whether
 * it may start. The page works on the same stores: Load fills its fields and Save writes them
 * back, passwords to the keyring, the replication code to the database and the rest to the stored
 * options. The check value and the login number are read from the ini file and have no field here.
 */
#include "sync/ui/cloudsettings.h"

#include "platform/databaseerror.h"
#include "platform/inifile.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "sync/replicationcode.h"
#include "sync/ui/synctext.h"
#include "sync/textids.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vls::sync::ui {

namespace {
// The Russian text behind each number is the one passed with it to CloudText below, so a changed
// wording has to be changed in both places.
constexpr vls::TextId CloudTextAddress{268};   // "Адрес сервиса"
constexpr vls::TextId CloudTextLogin{269};     // "Логин"
constexpr vls::TextId CloudTextPassword{270};  // "Пароль"
constexpr vls::TextId CloudTextDealerId{271};  // "Код дилера на сервисе"
constexpr vls::TextId CloudTextRepCode{272};   // "Код репликации базы"
constexpr vls::TextId CloudTextCaFile{273};    // "Сертификат центра (CA)"
constexpr vls::TextId CloudTextPasswordKept{274};  // "оставьте пустым, чтобы сохранить прежний"
constexpr vls::TextId CloudTextMissing{275};  // "Не задан параметр облачного сервиса: %1"
constexpr vls::TextId CloudTextCheckValue{276};  // "контрольное значение (cloud_test в velunaris.ini)"
constexpr vls::TextId CloudTextLoginNumber{277};    // "номер входа (cloud_logus в velunaris.ini)"
constexpr vls::TextId CloudTextUpdateAddress{285};  // "Адрес сервиса обновлений"
constexpr vls::TextId CloudTextSetupAddress{286};   // "Адрес загрузки установки"
constexpr vls::TextId CloudTextSetupFile{287};      // "Файл установки"
constexpr vls::TextId CloudTextUpdateKey{288};      // "Ключ подписи установки (Base64)"

// The settings of the update check: edit name, stored option.
constexpr std::pair<const char*, const char*> kUpdateFields[] = {{"EditUpdateAddress", "update_address"},
                                                                 {"EditSetupAddress", "setup_address"},
                                                                 {"EditSetupFile", "setup_file"},
                                                                 {"EditUpdateKey", "update_public_key"},
                                                                 {"EditPublicationAddress", "publication_address"},
                                                                 {"EditPublicationUser", "publication_user"},
                                                                 {"EditApplyAddress", "apply_address"}};
constexpr vls::TextId CloudTextPublicationAddress{290};   // "Адрес публикации каталога"
constexpr vls::TextId CloudTextPublicationUser{291};      // "Логин публикации"
constexpr vls::TextId CloudTextPublicationPassword{292};  // "Пароль публикации"
constexpr vls::TextId CloudTextApplyAddress{294};         // "Адрес сервиса картинок Apply"

QString CloudText(const TextTable& texts, vls::TextId number, const char* russian) {
  return SyncText(&texts, number, russian);
}
}  // namespace

QString ServiceUrl(const QString& stored) {
  const QString s = stored.trimmed();
  if (s.isEmpty() || s.contains(QLatin1String("://"))) return s;
  return QStringLiteral("https://") + s;
}

void ReadCloudIni(const QString& iniPath, CloudConfig& config) {
  QFile file(iniPath.isEmpty() ? vls::FindIniFile() : iniPath);
  // Without a readable file the two fields keep what the caller had in them. For a fresh
  // CloudConfig, MissingCloudSetting then finds what is lacking.
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  for (const vls::IniLine& line : vls::ParseIniFile(file.readAll())) {
    // Names must match exactly once the blanks around them are cut. There is no early exit, so of
    // two lines with the same name the later one counts.
    if (line.name.trimmed() == QLatin1String("cloud_test")) config.checkValue = line.value.trimmed();
    if (line.name.trimmed() == QLatin1String("cloud_logus")) config.loginNumber = line.value.trimmed();
  }
}

CloudConfig ReadCloudConfig(const vls::Settings& s, vls::SettingsStore& store, vls::SecretStore* secrets,
                            const QString& iniPath) {
  CloudConfig c;
  c.serviceUrl = ServiceUrl(store.text(QLatin1String(CloudAddressKey)));
  ReadCloudIni(iniPath, c);
  // The login comes from the settings in memory and not from the store, which is why Save updates
  // both.
  c.login = s.user_log;
  // The keyring goes first. With no keyring, no entry or an empty entry, the remembered login
  // password on the next line takes its place.
  if (secrets) c.password = secrets->read(QLatin1String(CloudPasswordKey)).value_or(QString());
  if (c.password.isEmpty()) c.password = s.user_pass;
  c.dealerServerId = LeadingInt(store.text(QLatin1String(CloudDealerIdKey)));
  c.dealerClientId = s.id_client;
  c.indexCount = s.IndexCount;
  c.saveOnServer = s.save_on_server;
  c.http.caFile = store.text(QLatin1String(CloudCaFileKey));
  // Any value of f_proxy other than 1 leaves the proxy fields of the HTTP settings at their
  // defaults, even when a proxy host is stored.
  if (s.f_proxy == 1) {
    c.http.proxyHost = s.n_proxy;
    c.http.proxyPort = s.port_proxy;
    c.http.proxyUser = s.u_proxy;
    c.http.proxyPassword = s.p_proxy;
  }
  return c;
}

// Names one setting at a time, in the order address, check value, login number. With both the
// address and the check value missing, the message speaks of the address, and the check value
// comes up at the next attempt. An empty login, password or dealer identifier does not count as
// missing here.
QString MissingCloudSetting(const CloudConfig& c, const vls::TextTable& texts) {
  QString missing;
  if (c.serviceUrl.isEmpty())
    missing = CloudText(texts, CloudTextAddress, "Адрес сервиса");
  else if (c.checkValue.isEmpty())
    missing = CloudText(texts, CloudTextCheckValue, "контрольное значение (cloud_test в velunaris.ini)");
  else if (c.loginNumber.isEmpty())
    missing = CloudText(texts, CloudTextLoginNumber, "номер входа (cloud_logus в velunaris.ini)");
  if (missing.isEmpty()) return QString();
  return CloudText(texts, CloudTextMissing, "Не задан параметр облачного сервиса: %1").arg(missing);
}

QString MissingPublicationSetting(const QString& address, const vls::TextTable& texts) {
  if (!address.trimmed().isEmpty()) return QString();
  // The field's label is looked up under the same number as on the form, so the message and the
  // page name the field alike. Both values go in with one arg call, so a percent sign in the first
  // cannot be taken for the second placeholder.
  return CloudText(texts, txt::AndroidCatalogueNotSentMissing,
                   "Каталог для Android не отправлен: не задан параметр «%1». Укажите его в настройках программы на "
                   "странице «%2» и повторите.")
      .arg(CloudText(texts, CloudTextPublicationAddress, "Адрес публикации каталога"),
           CloudText(texts, txt::CloudService, "Облачный сервис"));
}

std::optional<QString> AskCaFile(vls::Prompt& prompt, const vls::TextTable& texts, const QString& current) {
  vls::FileDialogRequest request;
  request.title = CloudText(texts, CloudTextCaFile, "Сертификат центра (CA)");
  const QFileInfo file(current);
  // With no current file the folder and the name stay unset. QFileInfo would otherwise turn the
  // empty path into the working directory.
  if (!current.isEmpty()) {
    request.folder = file.absolutePath();
    request.fileName = file.fileName();
  }
  // The part before the bar is the filter's label, here the dialog title again, and the part after
  // it lists the patterns.
  request.filter = request.title + QStringLiteral("|*.pem;*.crt");
  const std::optional<vls::FileChoice> chosen = prompt.openFile(request);
  // A cancelled dialog and an empty path both give nullopt, so the caller keeps the file it had.
  if (!chosen || chosen->path.isEmpty()) return std::nullopt;
  return chosen->path;
}

// The text table is captured by reference in the handler of the browse button and must outlive the
// page. The prompt comes as a function and is asked for at the click, so it need not exist while
// the page is being built.
CloudSettingsPage::CloudSettingsPage(const vls::TextTable& texts, std::function<vls::Prompt&()> prompt, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TabCloud"));
  auto* form = new QFormLayout(this);
  // The object name matters beyond styling: Load and Save find the edits listed in kUpdateFields
  // by it.
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  EditAddress = edit("EditCloudAddress");
  EditAddress->setPlaceholderText(QStringLiteral("https://host/cgi-bin/vls"));
  EditLogin = edit("EditCloudLogin");
  EditPassword = edit("EditCloudPassword");
  EditPassword->setEchoMode(QLineEdit::Password);
  EditPassword->setPlaceholderText(CloudText(texts, CloudTextPasswordKept, "оставьте пустым, чтобы сохранить прежний"));
  EditDealerId = edit("EditCloudDealerId");
  // The upper limit is the largest signed 32-bit number. The validator restrains typing only: text
  // set by Load passes unchecked, and the field may be left empty.
  EditDealerId->setValidator(new QIntValidator(0, 2147483647, EditDealerId));
  EditRepCode = edit("EditRepCode");
  EditRepCode->setValidator(new QIntValidator(0, 2147483647, EditRepCode));
  EditCaFile = edit("EditCloudCaFile");
  auto* caRow = new QHBoxLayout;
  caRow->addWidget(EditCaFile);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName(QStringLiteral("ButtonCloudCaFile"));
  browse->setFixedWidth(32);
  caRow->addWidget(browse);
  connect(browse, &QPushButton::clicked, this, [this, &texts, prompt = std::move(prompt)] {
    // The dialog starts at the path now in the field, saved or not, and a cancelled dialog leaves
    // the field alone.
    if (const std::optional<QString> file = AskCaFile(prompt(), texts, EditCaFile->text().trimmed()))
      EditCaFile->setText(*file);
  });
  form->addRow(CloudText(texts, CloudTextAddress, "Адрес сервиса"), EditAddress);
  form->addRow(CloudText(texts, CloudTextLogin, "Логин"), EditLogin);
  form->addRow(CloudText(texts, CloudTextPassword, "Пароль"), EditPassword);
  form->addRow(CloudText(texts, CloudTextDealerId, "Код дилера на сервисе"), EditDealerId);
  form->addRow(CloudText(texts, CloudTextRepCode, "Код репликации базы"), EditRepCode);
  form->addRow(CloudText(texts, CloudTextCaFile, "Сертификат центра (CA)"), caRow);
  EditUpdateAddress = edit("EditUpdateAddress");
  EditSetupAddress = edit("EditSetupAddress");
  EditSetupFile = edit("EditSetupFile");
  EditUpdateKey = edit("EditUpdateKey");
  form->addRow(CloudText(texts, CloudTextUpdateAddress, "Адрес сервиса обновлений"), EditUpdateAddress);
  form->addRow(CloudText(texts, CloudTextSetupAddress, "Адрес загрузки установки"), EditSetupAddress);
  form->addRow(CloudText(texts, CloudTextSetupFile, "Файл установки"), EditSetupFile);
  form->addRow(CloudText(texts, CloudTextUpdateKey, "Ключ подписи установки (Base64)"), EditUpdateKey);
  EditPublicationAddress = edit("EditPublicationAddress");
  EditPublicationUser = edit("EditPublicationUser");
  EditPublicationPassword = edit("EditPublicationPassword");
  EditPublicationPassword->setEchoMode(QLineEdit::Password);
  EditPublicationPassword->setPlaceholderText(EditPassword->placeholderText());
  form->addRow(CloudText(texts, CloudTextPublicationAddress, "Адрес публикации каталога"), EditPublicationAddress);
  form->addRow(CloudText(texts, CloudTextPublicationUser, "Логин публикации"), EditPublicationUser);
  form->addRow(CloudText(texts, CloudTextPublicationPassword, "Пароль публикации"), EditPublicationPassword);
  // This edit has no member of its own. Load and Save reach it by its object name through
  // kUpdateFields.
  form->addRow(CloudText(texts, CloudTextApplyAddress, "Адрес сервиса картинок Apply"), edit("EditApplyAddress"));
}

void CloudSettingsPage::Load(vls::SettingsStore& store, vls::Database* db) {
  EditAddress->setText(store.text(QLatin1String(CloudAddressKey)));
  EditLogin->setText(store.text(QStringLiteral("user_log")));
  // Both password fields are emptied at each load, so a password typed earlier and not saved is
  // not stored by a later Save.
  EditPassword->clear();
  EditPublicationPassword->clear();
  EditDealerId->setText(store.text(QLatin1String(CloudDealerIdKey)));
  EditCaFile->setText(store.text(QLatin1String(CloudCaFileKey)));
  // Each name in kUpdateFields must belong to an edit made in the constructor, since the result of
  // findChild is used without a null check.
  for (const auto& [edit, key] : kUpdateFields)
    findChild<QLineEdit*>(QLatin1String(edit))->setText(store.text(QLatin1String(key)));
  // Cleared first, so with no database, no code or a failed read the field does not show the code
  // of an earlier load.
  EditRepCode->clear();
  if (db) {
    try {
      if (const std::optional<qint64> code = ReadReplicationCode(*db)) EditRepCode->setText(QString::number(*code));
    } catch (const vls::DatabaseError&) {
      // A database without its replication row shows an empty field.
    }
  }
}

// Works in steps and does not undo them: the plain options are written and synced first, then the
// two passwords, then the replication code. When false comes back, the options are already stored
// and the replication code has not been touched.
bool CloudSettingsPage::Save(vls::SettingsStore& store, vls::SecretStore* secrets, vls::Database* db,
                             vls::Settings& settings, QString* error) {
  store.setValue(QLatin1String(CloudAddressKey), EditAddress->text().trimmed());
  store.setValue(QStringLiteral("user_log"), EditLogin->text());
  store.setValue(QLatin1String(CloudDealerIdKey), EditDealerId->text().trimmed());
  store.setValue(QLatin1String(CloudCaFileKey), EditCaFile->text().trimmed());
  for (const auto& [edit, key] : kUpdateFields)
    store.setValue(QLatin1String(key), findChild<QLineEdit*>(QLatin1String(edit))->text().trimmed());
  store.sync();
  // ReadCloudConfig takes the login from these settings, so the next run uses the new one without
  // a restart.
  settings.user_log = EditLogin->text();
  if (!EditPassword->text().isEmpty()) {
    // With no keyring at all, Save also fails, with an empty error text; otherwise the keyring's
    // own words are passed on. An empty field never gets here, so this page cannot erase a stored
    // password.
    if (!secrets || !secrets->write(QLatin1String(CloudPasswordKey), EditPassword->text())) {
      if (error) *error = secrets ? secrets->errorText() : QString();
      return false;
    }
    // Emptied only after a successful write: a failed one leaves the typed password in the field
    // for another try.
    EditPassword->clear();
  }
  if (!EditPublicationPassword->text().isEmpty()) {
    if (!secrets || !secrets->write(QStringLiteral("publication_pass"), EditPublicationPassword->text())) {
      if (error) *error = secrets ? secrets->errorText() : QString();
      return false;
    }
    EditPublicationPassword->clear();
  }
  // An empty field leaves the code in the database unchanged and does not write zero.
  if (db && !EditRepCode->text().isEmpty()) WriteReplicationCode(*db, EditRepCode->text().toLongLong());
  return true;
}

}  // namespace vls::sync::ui

#include "moc_cloudsettings.cpp"
