#pragma once
// The error of a failed statement or of a programming mistake in reading a
// result. On its own so that the row set, which throws it, needs nothing of
// the connection.

#include <QString>

#include <stdexcept>

namespace vls {

// A failed statement or a programming error in reading a result.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace vls
