#pragma once

#include "platform/secrets.h"
#include "app/textids.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vls::shell {

// A row of `movusers` that may log in (status 0, is_client 4).
struct LoginAccount {
  qint64 id_index = 0;  // the row's key
  int id_man = 0;
  int id_group = 0;
  int id_fabrik = 0;
  int id_sclad = 0;
  QString uslog;   // matched without regard to letter case
  QString uspass;  // salted password hash; a database of an older installation may hold the password itself
  QString name;
  QString nikdealer;
  QString id_manager;  // kept as text, as the session settings hold it
  QString id_client;
};

// What the login needs from the screen: the login dialog, the messages and
// the first-account question. Windows implement it with dialogs, tests script it.
class LoginPort {
 public:
  virtual ~LoginPort() = default;
  // Shows the login dialog with the boxes' texts; the user may change them.
  // False when the user cancels or closes the dialog.
  virtual bool askLogin(QString& login, QString& password) = 0;
  // Shows text `textNumber` of the interface texts (311, 312, 313).
  virtual void tell(TextId text) = 0;
  // Shows a message made for this login (why an account cannot log in).
  virtual void tellText(const QString& text) = 0;
  // Asks for login and password of the first account of a new installation.
  // False when the user cancels.
  virtual bool askFirstAccount(QString& login, QString& password) = 0;
};

// The login of the networked dealer mode. It first tries the remembered
// password without showing anything; then it shows the dialog until a login
// and password match, the user cancels, or five attempts have failed. The
// accounts are read anew for each attempt, so an account another
// workstation made meanwhile logs in at once.
// A password is checked against the account's salted hash; an empty password,
// typed or remembered, and an account without a password never log in.
// An account of an older installation whose stored password is no hash logs
// in with exactly that password once: in the same step its password is
// replaced by the hash, and when that cannot be written the login fails.
class LoginFlow {
 public:
  static constexpr int MaxFailures = 5;
  static constexpr TextId TextWrongPassword = txt::WrongPassword;
  static constexpr TextId TextUnknownUser = txt::UserUnregistered;
  static constexpr TextId TextTooManyFailures = txt::FiveLoginAttemptsFailed;

  enum class Outcome { LoggedIn, Failed, Cancelled };

  struct Result {
    Outcome outcome = Outcome::Failed;
    LoginAccount account;  // the account taken, when logged in
    bool dialogShown = false;
    bool storeLastLogin = false;  // the dialog's login differs from the last one: store it
    QString login;                // the login box's text at the end
    int failures = 0;
    QString error;  // why a login that matched could not be completed
  };

  // Makes the account row of a new installation from login and password
  // hash; empty when the row could not be written.
  using CreateAccount = std::function<std::optional<LoginAccount>(const QString& login, const QString& hash)>;
  // Replaces the stored password of `account` (kept in the clear) by `hash`;
  // false with a reason when the row could not be written.
  using UpgradePassword = std::function<bool(const LoginAccount& account, const QString& hash, QString* error)>;

  // The accounts that may log in, as they are now.
  using AccountSource = std::function<QList<LoginAccount>()>;
  // Why a login and password that name no account that may log in are
  // refused, when they are those of a live account of another role (empty
  // otherwise: nothing is told of an account whose password was not given).
  using WhyNotAccount = std::function<QString(const QString& login, const QString& password)>;

  // `cost` is the hashing cost of a first account's password.
  // `upgrade` writes the hash of a password found in the clear; without it
  // such an account cannot log in.
  explicit LoginFlow(QList<LoginAccount> accounts, PasswordCost cost = PasswordCost::Interactive,
                     UpgradePassword upgrade = {});
  LoginFlow(AccountSource accounts, WhyNotAccount why, PasswordCost cost = PasswordCost::Interactive,
            UpgradePassword upgrade = {});

  // `lastLogin` fills the login box (setting `luser`); `rememberedPassword`
  // comes from the user's protected store (empty when none). When there is
  // no account at all and `createAccount` is given, the first account is
  // asked for, created and taken.
  Result run(const QString& lastLogin, const QString& rememberedPassword, LoginPort& port,
             const CreateAccount& createAccount = {}) const;

  // The first account whose login equals `login` without regard to case,
  // among the accounts last read.
  const LoginAccount* findByLogin(const QString& login) const;
  enum class Match { No, Hash, Clear };
  // Hash: the password matches the stored hash; Clear: the stored text is no
  // hash and equals the password exactly.
  static Match matchPassword(const LoginAccount& account, const QString& password);

 private:
  Result createFirst(LoginPort& port, const CreateAccount& createAccount) const;
  // Takes `account` into `result`; a password found in the clear is replaced
  // by its hash first. False when that failed (result.error says why).
  bool take(const LoginAccount& account, const QString& password, Match match, Result& result) const;

  AccountSource m_source;
  WhyNotAccount m_why;
  mutable QList<LoginAccount> m_accounts;  // as last read
  PasswordCost m_cost;
  UpgradePassword m_upgrade;
};

}  // namespace vls::shell
