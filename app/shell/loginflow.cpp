/*
 * Logs a user in by checking what was typed or remembered against a freshly read list of accounts.
 * run() tries the remembered password first and then loops over the dialog; both paths go through
 * findByLogin, matchPassword and take, and take decides whether a match becomes a login. An empty
 * list with a creator given goes to createFirst instead. The list is kept in m_accounts and
 * findByLogin returns pointers into it, so a pointer is good only until the list is read again.
 */
#include "app/shell/loginflow.h"

namespace vls::shell {

LoginFlow::LoginFlow(QList<LoginAccount> accounts, PasswordCost cost, UpgradePassword upgrade)
    : m_source([accounts] { return accounts; }), m_accounts(accounts), m_cost(cost), m_upgrade(std::move(upgrade)) {}

LoginFlow::LoginFlow(AccountSource accounts, WhyNotAccount why, PasswordCost cost, UpgradePassword upgrade)
    : m_source(std::move(accounts)), m_why(std::move(why)), m_cost(cost), m_upgrade(std::move(upgrade)) {}

const LoginAccount* LoginFlow::findByLogin(const QString& login) const {
  for (const LoginAccount& account : m_accounts)
    if (account.uslog.compare(login, Qt::CaseInsensitive) == 0) return &account;
  return nullptr;
}

LoginFlow::Match LoginFlow::matchPassword(const LoginAccount& account, const QString& password) {
  // Without this, an empty password would equal an empty stored one and count as Clear.
  if (password.isEmpty()) return Match::No;
  // Stored text that is a hash is never compared as plain text, so typing the hash itself does not
  // match.
  if (IsPasswordHash(account.uspass)) return VerifyPassword(password, account.uspass) ? Match::Hash : Match::No;
  return account.uspass == password ? Match::Clear : Match::No;
}

bool LoginFlow::take(const LoginAccount& account, const QString& password, Match match, Result& result) const {
  LoginAccount taken = account;
  if (match == Match::Clear) {
    const QString hash = HashPassword(password, m_cost);
    bool replaced = false;
    QString error;
    if (hash.isEmpty())
      error = QStringLiteral("the password could not be hashed");
    else if (!m_upgrade)
      error = QStringLiteral("the stored password is no hash and cannot be replaced here");
    else
      replaced = m_upgrade(account, hash, &error);
    // A password that matched still fails here: nothing is marked as logged in until the stored
    // text has been replaced.
    if (!replaced) {
      result.outcome = Outcome::Failed;
      result.error = error.isEmpty() ? QStringLiteral("the account could not be written") : error;
      return false;
    }
    taken.uspass = hash;
  }
  result.outcome = Outcome::LoggedIn;
  result.account = taken;
  return true;
}

LoginFlow::Result LoginFlow::run(const QString& lastLogin, const QString& rememberedPassword, LoginPort& port,
                                 const CreateAccount& createAccount) const {
  m_accounts = m_source();
  if (m_accounts.isEmpty() && createAccount) return createFirst(port, createAccount);

  Result result;
  QString login = lastLogin;
  QString password = rememberedPassword;
  result.login = login;

  // Silent try with the remembered password.
  if (!password.isEmpty()) {
    if (const LoginAccount* account = findByLogin(login)) {
      if (const Match match = matchPassword(*account, password); match != Match::No) {
        // The return value is not needed: when the replacement fails, result already holds Failed
        // and the reason, and the run ends without a dialog.
        take(*account, password, match, result);
        return result;
      }
    }
  }

  while (true) {
    result.dialogShown = true;
    if (!port.askLogin(login, password)) {
      result.outcome = Outcome::Cancelled;
      result.login = login;
      return result;
    }
    result.login = login;
    // Read before the lookup, because replacing the list would leave an earlier pointer dangling.
    m_accounts = m_source();
    const LoginAccount* account = findByLogin(login);
    const Match match = account ? matchPassword(*account, password) : Match::No;
    const QString why = account || !m_why || password.isEmpty() ? QString() : m_why(login.trimmed(), password);
    if (!why.isEmpty()) {
      port.tellText(why);
    } else if (!account) {
      port.tell(TextUnknownUser);
    } else if (match == Match::No) {
      port.tell(TextWrongPassword);
    } else {
      // This comparison minds letter case, so "Anna" after "anna" is stored again though both find
      // the same account.
      if (take(*account, password, match, result)) result.storeLastLogin = login != lastLogin;
      return result;
    }
    // The fifth refusal shows two messages, its own and then this one.
    if (++result.failures >= MaxFailures) {
      port.tell(TextTooManyFailures);
      result.outcome = Outcome::Failed;
      return result;
    }
  }
}

LoginFlow::Result LoginFlow::createFirst(LoginPort& port, const CreateAccount& createAccount) const {
  Result result;
  result.dialogShown = true;
  QString login, password;
  while (true) {
    if (!port.askFirstAccount(login, password)) {
      result.outcome = Outcome::Cancelled;
      return result;
    }
    login = login.trimmed();
    // An account without login or password could never log in again.
    if (!login.isEmpty() && !password.isEmpty()) break;
  }
  const QString hash = HashPassword(password, m_cost);
  // With no hash the creator is not called, and the result is Failed with an empty error.
  const std::optional<LoginAccount> account = hash.isEmpty() ? std::nullopt : createAccount(login, hash);
  result.login = login;
  if (!account) {
    result.outcome = Outcome::Failed;
    return result;
  }
  result.outcome = Outcome::LoggedIn;
  result.account = *account;
  result.storeLastLogin = true;
  return result;
}

}  // namespace vls::shell
