#pragma once
// The file dialog the prompt's tests open: an order file in their own
// temporary folder, as the order commands ask for one.

#include "platform/prompt.h"

#include <QString>

namespace vls::test {

inline vls::FileDialogRequest OrderFileIn(const QString& folder) {
  vls::FileDialogRequest request;
  request.folder = folder;
  request.filter = QStringLiteral("Заказ|*.vlq");
  return request;
}

}  // namespace vls::test
