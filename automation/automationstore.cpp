#include "automation/automationstore.h"

#include "catalog/clientname.h"
#include "platform/database.h"

namespace vls::automation {

RowSet AutomationStore::ListedClients() {
  // The dealer's own client row is listed once the dealer has named it (the
  // own company page of the settings): a fresh database's is a blank row.
  return m_db.query(QStringLiteral("select id_server,nik,name,company from client where status=0 and "
                                   "not (id_server=1 and %1='') order by id_server")
                        .arg(catalog::ClientDisplayNameSql()));
}

RowSet AutomationStore::ClientForOrder(int clientServerId) {
  return m_db.query(
      QStringLiteral("select id_client,id_server,cod,nik,company,name,ulica,dom,gorod,postind,strana,email,tel,"
                     "telmob,faks,prim,idopl,idotgr,idprice from client where id_server=? order by id_client"),
      {clientServerId});
}

}  // namespace vls::automation
