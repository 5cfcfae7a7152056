#pragma once
// The statements of what the orders tab reads besides the order list's rows
// and the order store's: the client a card shows, the staff lists and an
// order's crew. Each throws vls::DatabaseError when its statement fails.

#include "platform/databaseerror.h"
#include "platform/togetherread.h"
#include "platform/rowset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

// A live member of the staff.
struct StaffMember {
  QString name;
  int id_man = 0;
};
// Mounters (profile 9), measurers (10, by name), harpoon makers (6), cutters
// (7), seam welders (13): live staff.
enum class StaffProfile { Mounter, Measurer, HarpoonMaker, Cutter, SeamWelder };

class OrderListStore {
 public:
  explicit OrderListStore(vls::Database& db) : m_db(db) {}

  // The rows of the client base under a server key, the client's own (the
  // lowest id_client) first.
  vls::RowSet ClientOfServerId(int clientServerId);
  // The live staff of a profile as a read for Database::readTogether, taken into `into`.
  static vls::TogetherRead StaffRead(StaffProfile profile, QList<StaffMember>& into);
  // Whether any client or order row has no server key (null or 0): sets `found`.
  static vls::TogetherRead MissingServerIdRead(const SqlDialect& dialect, bool& found);
  // The first order (`id_zakaz`) whose server key is `serverId`; 0 when none.
  int OrderIdOfServerId(int serverId);
  // The live client groups (id_clgroup, name), by name.
  vls::RowSet LiveClientGroups();
  // The add-order dialog's clients of these keys (id_client), with the
  // columns ClientRecord::FromRow reads and their group.
  vls::RowSet NewOrderClients(const QVariantList& keys);
  // The names of the live crew `crewKind` of the order of server key `orderServerId`.
  QStringList OrderCrew(int orderServerId, int crewKind);

 private:
  vls::Database& m_db;
};

// What the add-order dialog's client list shows: the clients of a group (0:
// every group) that the search finds. The search finds a client whose name
// matches the typed text by the client search mode (`type_search`: 0 the
// text anywhere, 1 at the start, 2 the whole name), letter case aside and the
// text taken literally; with the street search on (`adres_serach` 1) a
// matching street finds it too, and so does its nick. An empty text finds
// every client.
struct NewOrderClientSearch {
  QString text;
  int searchMode = 0;
  bool streetSearch = false;
  int group = 0;
};

// The statement of the keys (id_client) of the add-order dialog's clients a
// search finds, in the list's order, with its parameters.
QString NewOrderClientKeysSql(const vls::SqlDialect& dialect, const NewOrderClientSearch& search, QVariantList* params);

}  // namespace vls::orders
