#pragma once
// Interface texts for tests that load no language: each text reads as its
// number, so a test sees which text the code asked for.

#include "texts/textid.h"

#include <QString>

namespace vls::test {

inline QString NumberText(TextId id) { return QString::number(id.number()); }

}  // namespace vls::test
