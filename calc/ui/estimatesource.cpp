/*
 * Gathers what the estimate computation needs into one value that refers to the caller's objects.
 */
#include "calc/ui/estimatesource.h"

#include "shell/shell.h"
#include "catalog/textids.h"

namespace vls::calc::ui {

vls::calc::CurrentEstimate::Source EstimateSource(vls::Database& db, const vls::shell::MainState& state,
                                                  const CDataCatalog& catalog) {
  vls::calc::CurrentEstimate::Source source;
  source.db = &db;
  source.catalog = &catalog;
  source.viewHarpoon = state.Settings.view_harpoon;
  // The lambda below keeps this pointer, so the state, like the database and catalogue, must
  // outlive the returned source.
  const vls::TextTable* texts = &state.TextTable;
  source.filmUnit = texts->text(txt::M2).trimmed();
  source.text = [texts](vls::TextId n) { return texts->text(n); };
  return source;
}

}  // namespace vls::calc::ui
