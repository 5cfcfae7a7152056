#pragma once
// A read that a caller hands to Database::readTogether beside others: its
// statement, without values, and the taker of its rows. On its own so that a
// header offering such a read needs nothing of the connection.

#include <QString>

#include <functional>

namespace vls {

class RowReader;

struct TogetherRead {
  QString sql;
  std::function<void(RowReader&)> take;
};

}  // namespace vls
