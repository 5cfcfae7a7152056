#include "app/settings/languagenames.h"

#include "platform/database.h"
#include "platform/transaction.h"
#include "texts/texttable.h"

#include <QHash>

#include <vector>

namespace vls::settings {

namespace {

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
  QHash<int, QString> statuses, groups;
  const auto into = [](QHash<int, QString>& names) {
    return [&names](vls::RowReader& rows) {
      while (rows.next()) names.insert(rows.intAt(0), rows.textAt(1));
    };
  };
  db.readTogether({{QStringLiteral("select id_statzak,statuszak from statuszak"), into(statuses)},
                   {QStringLiteral("select id_index,name from clgroup"), into(groups)}});

  std::vector<const NameRow*> changed;
  for (const NameRow& row : Names) {
    const QHash<int, QString>& stored = row.status ? statuses : groups;
    if (stored.contains(row.key) && stored.value(row.key) != texts.text(vls::TextId::FromNumber(row.text)))
      changed.push_back(&row);
  }
  if (changed.empty()) return;
  vls::Transaction tx(db);
  for (const NameRow* row : changed)
    db.exec(row->status ? QStringLiteral("update statuszak set statuszak=? where id_statzak=?")
                        : QStringLiteral("update clgroup set name=? where id_index=?"),
            {texts.text(vls::TextId::FromNumber(row->text)), row->key});
  tx.commit();
}

}  // namespace vls::settings
