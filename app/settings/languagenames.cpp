#include "app/settings/languagenames.h"

#include "app/settings/settingsdialogstore.h"
#include "platform/records/clgroup.h"
#include "platform/records/statuszak.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"
#include "texts/texttable.h"

#include <QHash>

#include <vector>

namespace vls::settings {

namespace {

namespace clgroup = vls::records::clgroup;
namespace statuszak = vls::records::statuszak;

struct NameRow {
  bool status;  // statuszak by id_statzak, else clgroup by id_index
  int key;
  int text;
};
const NameRow Names[] = {{true, 1, 806},  {true, 2, 807},  {true, 3, 808},  {true, 4, 809},
                         {true, 5, 810},  {false, 1, 963}, {false, 4, 964}, {false, 5, 965},
                         {false, 6, 966}, {false, 7, 967}, {false, 8, 968}};

}  // namespace

void WriteLanguageNames(vls::Database& db, const vls::TextTable& texts) {
  // Every start calls this: rows that already carry the current language's
  // names are left alone, so an unchanged start writes nothing to a database
  // other workstations share.
  const StoredNames stored = ReadStoredNames(db);
  const QHash<int, QString>& statuses = stored.statuses;
  const QHash<int, QString>& groups = stored.groups;

  std::vector<const NameRow*> changed;
  for (const NameRow& row : Names) {
    const QHash<int, QString>& stored = row.status ? statuses : groups;
    if (stored.contains(row.key) && stored.value(row.key) != texts.text(vls::TextId::FromNumber(row.text)))
      changed.push_back(&row);
  }
  if (changed.empty()) return;
  vls::Transaction tx(db);
  for (const NameRow* row : changed) {
    const QString name = texts.text(vls::TextId::FromNumber(row->text));
    if (row->status)
      records::Update(db, statuszak::id_statzak, row->key, {records::Set(statuszak::statuszak, name)});
    else
      records::Update(db, clgroup::id_index, row->key, {records::Set(clgroup::name, name)});
  }
  tx.commit();
}

}  // namespace vls::settings
