#include "platform/databaseerror.h"

namespace vls {

DatabaseError::DatabaseError(const QString& message, QString sqlState)
    : std::runtime_error(message.toStdString()), m_sqlState(std::move(sqlState)) {}

QString WithoutStatement(const QString& message) {
  const qsizetype statement = message.indexOf(QLatin1String("\nStatement: "));
  return (statement < 0 ? message : message.left(statement)).trimmed();
}

QString DatabaseError::reason() const { return WithoutStatement(message()); }

}  // namespace vls
