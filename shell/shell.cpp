#include "shell/shell.h"

#include "platform/database.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "shell/failuretext.h"

namespace vls::shell {

namespace {

// Puts `args` into the %1, %2, ... of `pattern` in one pass, so that a value
// holding a "%2" of its own (a path, a server's error) stays as it is.
QString Substituted(const QString& pattern, const QStringList& args) {
  QString out;
  out.reserve(pattern.size());
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern.at(i) == u'%' && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
      const int n = pattern.at(i + 1).digitValue();
      if (n >= 1 && n <= args.size()) {
        out += args.at(n - 1);
        ++i;
        continue;
      }
    }
    out += pattern.at(i);
  }
  return out;
}

}  // namespace

ServerTarget ServerTargetOf(const Settings& s, const QString& user) {
  QString server = s.server;
  QString catalogue = s.database;
  if (!s.ms_server1.isEmpty()) {
    server = s.ms_server1;
    if (!s.ms_database1.isEmpty()) catalogue = s.ms_database1;
  }
  const auto [host, port] = SplitServerAddress(server);
  return {host, port, catalogue, user, s.db_sslmode};
}

QString ServerNameOf(const Settings& settings) {
  const ServerTarget t = ServerTargetOf(settings, QString());
  return QStringLiteral("%1:%2/%3").arg(t.host).arg(t.port).arg(t.database);
}

PgConnectParams ConnectParamsOf(const ServerTarget& target, const QString& password) {
  PgConnectParams params;
  params.host = target.host;
  params.port = target.port;
  params.database = target.database;
  params.user = target.user;
  params.password = password;
  params.sslMode = target.sslMode;
  return params;
}

QString ServerPasswordKey(const ServerTarget& t) {
  return QStringLiteral("db_password/%1@%2:%3/%4").arg(t.user, t.host.toLower()).arg(t.port).arg(t.database);
}

std::pair<QString, int> SplitServerAddress(const QString& server) {
  const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
  if (colon > 0 && colon + 1 < server.size()) {
    bool ok = false;
    const int port = server.mid(colon + 1).toInt(&ok);
    if (ok && port > 0 && port < 65536) return {server.left(colon), port};
  }
  return {server, 5432};
}

QString Shell::text(TextId id, const QStringList& args) const { return Substituted(State.TextTable.text(id), args); }

Shell::Shell(ShellOptions options) : m_options(std::move(options)) {}

Shell::~Shell() = default;

bool Shell::DatabaseOpen() const { return ADOConnection && ADOConnection->isOpen(); }

Shell::ConnectionOpener Shell::WorkerConnection(const QString& name) const {
  // The program's own open link decides where the worker goes, and with
  // which password: the protected store may hold none (the password was
  // typed at the login) or an old one (changed since), and is not read. A
  // server link that is lost gives no password to fall back on either: the
  // work is refused with the text of the lost link, and repeated once the
  // link is back, which the program restores by itself.
  auto target = ADOConnection ? std::make_shared<FurtherConnectionTarget>(*ADOConnection) : nullptr;
  const Database* main = ADOConnection.get();
  const bool server = main && main->backend() != Backend::Sqlite;
  const QString lost = server ? text(TextLinkLostNothingStored) : QString();
  return [target, name, main, lost](QString* error) -> std::unique_ptr<Database> {
    if (!target || (!lost.isEmpty() && !target->known())) {
      if (error) *error = target ? lost : QStringLiteral("The order database is not open.");
      return nullptr;
    }
    std::unique_ptr<Database> db = target->open(name, error);
    if (db && main) db->shareChangesWith(*main);
    return db;
  };
}

}  // namespace vls::shell
