#pragma once
// Where the cloud exchange's settings live, and the page of the settings
// dialog that edits them ("Облачный сервис").
//
// - the service address, a URL such as "https://host/cgi-bin/vls" (stored
//   option "cloud_address"); an address without a scheme gets "https://";
// - the account login ("user_log") and its password (keyring "cloud_pass");
// - the dealer's identifier at the service ("cloud_dealer_id");
// - the replication code of the database (`regpar.repcode`);
// - an optional CA certificate file for the service ("cloud_ca_file");
// - the update service ("update_address"), the folder the setup file is
//   downloaded from ("setup_address"), the setup file's name ("setup_file")
//   and the maker's public signing key in Base64 ("update_public_key");
// - the catalogue publication's address ("publication_address"), account
//   ("publication_user") and password (keyring "publication_pass");
// - the Apply picture service ("apply_address"), none by default.
// The check value and the fixed login number come from the installation's
// ini file (cloud_test, cloud_logus).

#include "sync/download.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace vls {
class Database;
class Prompt;
class SecretStore;
class SettingsStore;
struct Settings;
class TextTable;
}  // namespace vls

namespace vls::sync::ui {

inline constexpr const char* CloudAddressKey = "cloud_address";
inline constexpr const char* CloudDealerIdKey = "cloud_dealer_id";
inline constexpr const char* CloudCaFileKey = "cloud_ca_file";
// The keyring key of the account password; the program's remembered login
// password ("user_pass") serves while none is stored.
inline constexpr const char* CloudPasswordKey = "cloud_pass";

// A stored service address as the URL the client fetches.
QString ServiceUrl(const QString& stored);

// The check value and the fixed login number from the installation's ini
// file `iniPath` (empty: the one found in the configuration folders).
void ReadCloudIni(const QString& iniPath, CloudConfig& config);

// The exchange's settings from the settings, the stored options, the keyring
// and the ini file (read here, when a run starts).
CloudConfig ReadCloudConfig(const vls::Settings& settings, vls::SettingsStore& store, vls::SecretStore* secrets,
                            const QString& iniPath);

// Asks for the file of the certificate authority that signs a server's
// certificate, starting at `current`; nothing when the user cancels.
std::optional<QString> AskCaFile(vls::Prompt& prompt, const vls::TextTable& texts, const QString& current);

// What is missing before a run may start; empty when nothing is.
QString MissingCloudSetting(const CloudConfig& config, const vls::TextTable& texts);

// What the catalogue publication for the mobile application lacks to be
// sent: its address, a setting of the page «Облачный сервис», named with the
// page; empty when the address is set.
QString MissingPublicationSetting(const QString& address, const vls::TextTable& texts);

// The "Облачный сервис" page.
class CloudSettingsPage : public QWidget {
  Q_OBJECT
 public:
  // `prompt` asks for the certificate file.
  CloudSettingsPage(const vls::TextTable& texts, std::function<vls::Prompt&()> prompt, QWidget* parent = nullptr);
  // Shows the stored values (the password field stays empty: a typed
  // password replaces the stored one, an empty field keeps it).
  void Load(vls::SettingsStore& store, vls::Database* db);
  // Stores the values; false with *error when a value could not be stored.
  bool Save(vls::SettingsStore& store, vls::SecretStore* secrets, vls::Database* db, vls::Settings& settings,
            QString* error);

  QLineEdit* EditAddress;
  QLineEdit* EditLogin;
  QLineEdit* EditPassword;
  QLineEdit* EditDealerId;
  QLineEdit* EditRepCode;
  QLineEdit* EditCaFile;
  QLineEdit* EditUpdateAddress;
  QLineEdit* EditSetupAddress;
  QLineEdit* EditSetupFile;
  QLineEdit* EditUpdateKey;
  QLineEdit* EditPublicationAddress;
  QLineEdit* EditPublicationUser;
  QLineEdit* EditPublicationPassword;
};

}  // namespace vls::sync::ui
