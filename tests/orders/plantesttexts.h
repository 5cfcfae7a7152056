#pragma once
// The Russian texts of the built-in table, as the plan pages read them.

#include "orders/planning/plansummaries.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"
#include "texts/textid.h"

namespace plantest {

inline vls::orders::planning::TextOf Texts() {
  static const vls::TextTable table = [] {
    vls::TextTable t;
    vls::FillLanguageTable(t, vls::BuiltInTexts::Embedded(), {});
    return t;
  }();
  return [](vls::TextId n) { return table.text(n); };
}

}  // namespace plantest
