#pragma once
// Every statement the shipping specifications read with (`specdata`, the
// orders placed in one `speczak`), what a specification takes of an order
// placed in it, and the buyer's requisites its documents print. The rows of
// these tables are written through the typed columns
// (platform/schema/rowwrite.h) by the records that decide them; the order
// rows' writes are the order store's. Every value is bound, a search text
// only as a bound pattern. Failures throw vls::DatabaseError.
// Its statements are in finance/invoicestore.cpp with the subsystem's others.

#include "platform/rowset.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::finance {

class ShippingStore {
 public:
  explicit ShippingStore(vls::Database& db) : m_db(db) {}

  // The live specifications with their client's shown name ("nik"), full
  // name ("name") and company, newest first: those whose number (search kind 0) or client's
  // company (1) begins with `search` when it is not empty (nothing for
  // another kind), else those shipped from `from` through `to` where given.
  std::optional<RowSet> List(const QString& search, int searchKind, std::optional<QDate> from, std::optional<QDate> to);
  // The numbers, dates and client of a specification (numschet, dateotgr,
  // numnakl, datenakl, numsf, datesf, id_client), and its way and day of
  // shipping (primotgr, dateotgr).
  RowSet Header(int specIndex);
  RowSet WayAndDay(int specIndex);
  // The live placements of orders that are in the order table (id_index,
  // id_zakaz the order's cloud identifier), in the order they were placed;
  // one live placement by its key (id_zakaz, schindex).
  RowSet Lines(int specIndex);
  RowSet LiveLine(int lineIndex);
  // The first order placed (its cloud identifier); null for none.
  QVariant FirstOrder(int specIndex);
  // What a specification takes of an order that is not deleted (nsatzak,
  // id_client), by its cloud identifier.
  RowSet OrderToShip(int orderServerId);
  // The specification takes the client when it has none.
  void TakeClientIfNone(int specIndex, int clientServerId);
  // The buyer's requisites as the shipping documents print them (nik, name,
  // company, gorod, ulica, tel, codinn, codrs, bank, codbik, codks), by the
  // client's server key.
  RowSet BuyerRequisites(int clientServerId);

 private:
  vls::Database& m_db;
};

}  // namespace vls::finance
