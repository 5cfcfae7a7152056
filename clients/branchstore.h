#pragma once

// The branches window's four reference lists (branches `movgroup`, factories
// `fabrik`, stores `sclad` with the client row that stands for each store,
// component types `typecompl`) and the dealer's own details (`client_s`).
// Rows are added with their own key as identifier (the server database
// without replication numbers them itself), renamed and marked deleted by
// `id_index`; row 1 of branches, factories and stores stays.
// Its statements are in clients/clientstore.cpp with the subsystem's others.

#include "clients/admincontext.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vls::clients {

enum class ReferencePage { Branches = 0, Factories = 1, Stores = 2, ComponentTypes = 3 };

struct ReferenceRow {
  qint64 id_index = 0;
  int id = 0;
  QString name;
  int clientId = 0;  // stores: id_server of the store's client row
};

// The page's live rows by name.
QList<ReferenceRow> LoadReferenceRows(Database& db, ReferencePage page);
// A row named as typed (a blank name adds nothing: 0); a store gets its
// client row in the same transaction. Returns the id_index.
qint64 AddReferenceRow(const AdminContext& ctx, ReferencePage page, const QString& name);
// A blank name changes nothing. A store without a client row gets one.
void RenameReferenceRow(const AdminContext& ctx, ReferencePage page, qint64 idIndex, const QString& name);
// Refuses row 1 of branches, factories and stores.
Outcome DeleteReferenceRow(const AdminContext& ctx, ReferencePage page, qint64 idIndex);

// ---- the dealer's own details
struct DealerDetails {
  QString company;
  QString ulica;
  QString gorod;
  QString tel;
  QString email;
  QString www;  // kept in telmob
  QByteArray logo;
};
DealerDetails LoadDealerDetails(Database& db);
// Writes the one row of client_s, making it when the table has none, and
// marks it for upload.
void SaveDealerDetails(Database& db, const DealerDetails& details);

}  // namespace vls::clients
