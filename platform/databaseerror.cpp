#include "platform/databaseerror.h"

namespace vls {

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace vls
