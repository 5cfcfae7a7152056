#pragma once

// The numbering counters of the one-row table sdparam: the shared order number
// `numzak` with its prefix `forenumzak`, the production number `zakcount`, the
// invoice number `schetcount`, the shipping-specification number `techcount`
// and the store-transfer number `techup`.
//
// Get/Set read and write a value as the settings dialog shows and edits it.
// Take() hands out a number: the counter's value before it is raised by one,
// read and raised by one statement inside a transaction, so two workstations
// on one server database never get the same number.
//
// Without a sdparam row the getters give 0 and the empty text and the setters
// change nothing; Take() throws. Database errors throw vls::DatabaseError.
// The statements live in the orders' change store (orderchangestore.cpp).

#include <QString>

namespace vls {
class Database;
}

namespace vls::orders {

enum class SdparamCounter {
  OrderNumber,          // numzak: the numbering shared by all orders
  ProductionNumber,     // zakcount
  InvoiceNumber,        // schetcount
  SpecificationNumber,  // techcount
  TransferNumber,       // techup
};

class OrderNumberCounters {
 public:
  explicit OrderNumberCounters(vls::Database& db);

  int GetOrderNumberCounter();  // null reads as 0
  void SetOrderNumberCounter(int number);
  QString GetOrderNumberPrefix();  // null reads as ""
  // The empty prefix is stored as null ("no prefix").
  void SetOrderNumberPrefix(const QString& prefix);

  // The number `counter` hands out next, as the document-numbers window
  // shows and sets it (an empty counter reads as 0; without a sdparam row
  // Next gives 0 and SetNext changes nothing).
  int Next(SdparamCounter counter);
  void SetNext(SdparamCounter counter, int number);
  // SetNext unless `number` is below the number the counter hands out next
  // as it stands now: the numbers below that were given already, and a
  // counter set back would give them again. False (nothing written) then.
  // One statement reads and writes: a counter another workstation raised
  // meanwhile is seen.
  bool SetNextNotBelow(SdparamCounter counter, int number);

  // The next number of `counter`; the counter is raised by one unless `peek`.
  // An empty counter hands out 0 and becomes 1. With `orderPrefix`, the
  // order-number prefix (GetOrderNumberPrefix) is read by the same statement.
  // The order counter at its end (LastOrderNumber in orders/ordernumbering.h
  // given already) hands out nothing and moves nowhere: it refuses, as
  // OrderCounterAtEnd does.
  int Take(SdparamCounter counter, bool peek = false, QString* orderPrefix = nullptr);

 private:
  vls::Database& m_db;
};

// Refuses an order number because the counter that would give it stands at
// `counter`, the end of the numbers: the shared counter, or the client's own
// (`clientsOwn`). Throws vls::TextedFailure, which tells the user to set a
// lower next number where that counter is set.
[[noreturn]] void OrderCounterAtEnd(qint64 counter, bool clientsOwn);

}  // namespace vls::orders
