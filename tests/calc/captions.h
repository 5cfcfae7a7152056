#pragma once
// Captions of the calculation's tests: each text number stands for itself, so
// a test sees which text was asked for without loading a language.

#include "texts/textid.h"

#include <QString>

namespace calctest {

inline QString NumberCaption(vls::TextId id) { return QString::number(id.number()); }

}  // namespace calctest
