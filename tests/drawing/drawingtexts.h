#pragma once
// The interface texts of the program in the Russian slot, filled once.

#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

namespace vls::test {

inline const vls::TextTable& RussianTexts() {
  static const vls::TextTable table = [] {
    vls::TextTable t;
    vls::FillLanguageTable(t, vls::BuiltInTexts::Embedded(), {});
    t.setSlot(vls::SlotRussian);
    return t;
  }();
  return table;
}

}  // namespace vls::test
