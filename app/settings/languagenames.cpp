#include "app/settings/languagenames.h"

#include "platform/database.h"
#include "platform/transaction.h"
#include "texts/texttable.h"

namespace vls::settings {

namespace {

struct NameRow {
  bool status;  // statuszak by id_statzak, else clgroup by id_index
  int key;
  int text;
};
const NameRow Names[] = {{true, 1, 806},   {true, 2, 807},   {true, 3, 808},   {true, 4, 809},
                         {true, 5, 810},   {false, 1, 963},  {false, 4, 964}, {false, 5, 965},
                         {false, 6, 966},  {false, 7, 967},  {false, 8, 968}};

}  // namespace

void WriteLanguageNames(vls::Database& db, const vls::TextTable& texts) {
  vls::Transaction tx(db);
  for (const NameRow& row : Names)
    db.exec(row.status ? QStringLiteral("update statuszak set statuszak=? where id_statzak=?")
                       : QStringLiteral("update clgroup set name=? where id_index=?"),
            {texts.text(row.text), row.key});
  tx.commit();
}

}  // namespace vls::settings
