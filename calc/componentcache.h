#pragma once

// The component cache: one entry per priced catalogue item a position can
// refer to (each live texture-colour link as film, the harpoon, component and
// kind-17 articles, the live extra works, markups, discounts and mounting
// works), so the estimate names and prices positions without a query each.
// Load() reads the catalogue again; callers reload whenever the catalogue may
// have changed, so a later item is found and a changed price is seen.

#include "platform/settings.h"

#include <QList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::calc {

// One cache entry; the same record as the ini file's default components. For a
// film entry id_comp is the texture's id_server and id_col the colour's.
using comp_data = ::comp_data;

class ComponentCache {
 public:
  // Film names come from `catalog` (texture display name " - " colour name).
  void Load(vls::Database& db, const CDataCatalog& catalog);

  // The unit film entries carry: the square metre in the interface language
  // (text 445 without its leading blank), "м2" until a caller sets it.
  QString FilmUnit = QStringLiteral("м2");

  // The first entry with this identifier: for kind 1 a film entry of that
  // texture and colour (never another kind's entry that happens to carry
  // colour 0); otherwise an entry of that kind. -1 when none.
  int IndexOfCompData(int id, int id_col, int kind) const;

  const QList<comp_data>& Entries() const { return m_entries; }
  const comp_data& at(int index) const { return m_entries.at(index); }

 private:
  QList<comp_data> m_entries;
};

}  // namespace vls::calc
