#pragma once
// The two store clients the transfer tests move stock between: 801 "North"
// (nick N) and 802 "South" (nick S), both live.

#include "platform/database.h"

namespace vls::test::stock {

inline void AddStoreClients(vls::Database& db) {
  db.exec("insert into client(id_client,id_server,nik,company,status) values(801,801,'N','North',0)");
  db.exec("insert into client(id_client,id_server,nik,company,status) values(802,802,'S','South',0)");
}

}  // namespace vls::test::stock
