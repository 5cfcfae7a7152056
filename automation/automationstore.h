#pragma once
// What the automation service reads: the clients it lists and the client a
// new order is made for. The new order's row itself is written by the order
// store, and the name of the user who makes it is read by the order changes'
// store. Every value is bound. Failures throw vls::DatabaseError.

#include "platform/rowset.h"

namespace vls {
class Database;
}

namespace vls::automation {

class AutomationStore {
 public:
  explicit AutomationStore(vls::Database& db) : m_db(db) {}

  // The live clients (id_server, nik, name, company) by server identifier;
  // the dealer's own row only once it names someone.
  RowSet ListedClients();
  // What a new order takes of its client (id_client, id_server, cod, nik,
  // company, name, ulica, dom, gorod, postind, strana, email, tel, telmob,
  // faks, prim, idopl, idotgr, idprice), by its server identifier.
  RowSet ClientForOrder(int clientServerId);

 private:
  vls::Database& m_db;
};

}  // namespace vls::automation
