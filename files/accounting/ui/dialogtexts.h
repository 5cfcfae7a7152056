#pragma once
// The interface texts the accounting dialogs are made with: text `number`,
// or the built-in Russian text where the table has none.

#include <QString>

#include <functional>

#include "texts/textid.h"

namespace vls::files::accounting::ui {

using TextOf = std::function<QString(vls::TextId id, const char* russian)>;

// The built-in Russian text of every number.
inline QString RussianText(vls::TextId, const char* russian) { return QString::fromUtf8(russian); }

}  // namespace vls::files::accounting::ui
