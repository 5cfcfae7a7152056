#include "platform/databaseerror.h"

namespace vls {

DatabaseError::DatabaseError(const QString& message, QString sqlState)
    : std::runtime_error(message.toStdString()), m_sqlState(std::move(sqlState)) {}

QString DatabaseError::reason() const {
  const QString text = message();
  const qsizetype statement = text.indexOf(QLatin1String("\nStatement: "));
  return (statement < 0 ? text : text.left(statement)).trimmed();
}

}  // namespace vls
