#include "app/shell/loginflow.h"

namespace vls::shell {

LoginFlow::LoginFlow(QList<LoginAccount> accounts, PasswordCost cost) : m_accounts(std::move(accounts)), m_cost(cost)
{
}

const LoginAccount *LoginFlow::findByLogin(const QString &login) const
{
    for (const LoginAccount &account : m_accounts)
        if (account.uslog.compare(login, Qt::CaseInsensitive) == 0)
            return &account;
    return nullptr;
}

bool LoginFlow::passwordMatches(const LoginAccount &account, const QString &password)
{
    return VerifyPassword(password, account.uspass);
}

LoginFlow::Result LoginFlow::run(const QString &lastLogin, const QString &rememberedPassword,
                                 LoginPort &port, const CreateAccount &createAccount) const
{
    if (m_accounts.isEmpty() && createAccount)
        return createFirst(port, createAccount);

    Result result;
    QString login = lastLogin;
    QString password = rememberedPassword;
    result.login = login;

    // Silent try with the remembered password.
    if (!password.isEmpty()) {
        if (const LoginAccount *account = findByLogin(login); account && passwordMatches(*account, password)) {
            result.outcome = Outcome::LoggedIn;
            result.account = *account;
            return result;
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
        const LoginAccount *account = findByLogin(login);
        if (!account) {
            port.tell(TextUnknownUser);
        } else if (!passwordMatches(*account, password)) {
            port.tell(TextWrongPassword);
        } else {
            result.outcome = Outcome::LoggedIn;
            result.account = *account;
            result.storeLastLogin = login != lastLogin;
            return result;
        }
        if (++result.failures >= MaxFailures) {
            port.tell(TextTooManyFailures);
            result.outcome = Outcome::Failed;
            return result;
        }
    }
}

LoginFlow::Result LoginFlow::createFirst(LoginPort &port, const CreateAccount &createAccount) const
{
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
        if (!login.isEmpty() && !password.isEmpty())
            break;
    }
    const QString hash = HashPassword(password, m_cost);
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

} // namespace vls::shell
