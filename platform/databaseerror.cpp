#include "platform/databaseerror.h"

namespace vls {

DatabaseError::DatabaseError(const QString& message, QString sqlState)
    : std::runtime_error(message.toStdString()), m_sqlState(std::move(sqlState)) {}

QString WithoutStatement(const QString& message) {
  const qsizetype statement = message.indexOf(QLatin1String("\nStatement: "));
  return (statement < 0 ? message : message.left(statement)).trimmed();
}

QString DatabaseError::reason() const { return WithoutStatement(message()); }

bool DatabaseError::diskFull() const {
  // A server's SQLSTATE has five characters; SQLite's codes are numbers whose
  // low byte is the primary code (13, SQLITE_FULL).
  if (fromServer()) return m_sqlState == QLatin1String("53100");
  bool number = false;
  const int code = m_sqlState.toInt(&number);
  return number && (code & 0xff) == 13;
}

}  // namespace vls
