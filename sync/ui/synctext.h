#pragma once
// Text `number` of the interface texts, or the built-in Russian text where
// there is no table or the table has no such text.

#include "texts/texttable.h"
#include "texts/textid.h"

#include <QString>

namespace vls::sync::ui {

inline QString SyncText(const vls::TextTable* texts, vls::TextId id, const char* russian) {
  const QString t = texts ? texts->text(id) : QString();
  return t.isEmpty() ? QString::fromUtf8(russian) : t;
}

}  // namespace vls::sync::ui
