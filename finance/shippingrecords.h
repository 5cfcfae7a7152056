#pragma once

// Shipping specification records: one specdata row per specification, one
// speczak row per order placed in it. A new specification takes its number
// from sdparam.techcount inside its transaction; every command that writes
// several rows is one transaction. Database errors throw vls::DatabaseError.

#include "finance/financesession.h"
#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"
#include "texts/textid.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace vls::finance {

// The ways of shipping in the interface language (texts 539 to 545), in the
// order of the tab's combo box; the order card offers the same.
QStringList ShippingWays(const std::function<QString(vls::TextId)>& text);

using ShippingListFilter = ListFilter;

struct ShippingFields {
  QString way;  // primotgr; must not be empty
  QString number, sfNumber, waybillNumber;
  QString note;  // trimmed; an empty note keeps the stored one
  double total = 0;
  QDateTime date, sfDate, waybillDate;
};

// The numbers and dates of a stored specification that its printed
// documents carry (a null date reads as day 0).
struct SpecificationHeader {
  QString number;          // numschet
  QDateTime date;          // dateotgr
  QString waybillNumber;   // numnakl
  QDateTime waybillDate;   // datenakl
  QString sfNumber;        // numsf
  QDateTime sfDate;        // datesf
  int clientServerId = 0;  // id_client
};
// Nothing when no specification has the index.
std::optional<SpecificationHeader> ReadSpecificationHeader(vls::Database& db, int specIndex);

// Why an order cannot be placed in a specification.
enum class AddOrderResult { Added, NoOrder, NotFinished };

class ShippingRecords {
 public:
  ShippingRecords(vls::Database& db, FinanceSession session);

  // Live specifications with the client's nik (kListedNik), full name and
  // company, newest first; nothing for a search text without a kind.
  std::optional<vls::RowSet> List(const ShippingListFilter& filter);
  // The client's name as List shows it.
  static constexpr vls::records::Column<QString> kListedNik{u"nik"};
  // The client of row `row` of List as the documents name the buyer: the
  // company, else the full name, else the nick (catalog::ClientBuyerName).
  static QString ListedBuyer(const vls::RowSet& rows, int row);
  // A new specification dated `today`: its number in numschet, numsf and
  // numnakl, shipped by `firstWay` (the first of ShippingWays). Returns its
  // id_index.
  int NewSpecification(const QDate& today, const QString& firstWay);
  // Places the order (by id_server) in the specification; it must have
  // reached production step 3. The specification takes the order's client
  // when it has none.
  AddOrderResult AddOrder(int specIndex, int orderServerId);
  // Takes one order out (speczak.id_index); its shipping date is emptied.
  // `unship` (the contents' pop-up "Удалить") also clears the order's
  // shipped mark and marks the specification changed.
  bool RemoveLine(int lineIndex, bool unship = false);
  void Save(int specIndex, const ShippingFields& fields);
  // "Готово": every live order of the specification is stamped shipped with
  // the specification's stored way and date.
  void Ready(int specIndex);
  // Deletes the specification and takes its orders out.
  void DeleteSpecification(int specIndex);
  void ChangeClient(int specIndex, int clientServerId);

 private:
  vls::Database& m_db;
  FinanceSession m_session;
};

}  // namespace vls::finance
