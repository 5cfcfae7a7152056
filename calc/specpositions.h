#pragma once

// Positions of an order's specification (`speccomp` rows) taken from the
// stock: a component, an extra work, a mounting work or a material, and the
// positions a technology link attaches to a catalogue entry.
//
// A component is booked by the order's production status `nsatzak`: below 3
// it is only needed (no batch), at 3 it is reserved in a batch, at 4 and 5 it
// is written off from one. The batch is the oldest delivery of the article in
// the position's store whose remainder exceeds the need less 0.1: one batch
// holds the whole need or the position is refused (a need is never split).
// A position that takes material from a batch recomputes that batch's balance
// at once (stock/stockbalance.h).
//
// Every operation runs inside a transaction scope, so called inside the
// caller's transaction it joins it: the position number, the row and the
// balance it changes are committed or undone together. The position number is
// taken with the order row locked, so two workstations adding to one order
// never get the same number.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "texts/textid.h"

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::calc {

// What the running program says besides the order: the current store, the
// price level of the calculation tab, the stock settings and the clock.
struct SpecPlace {
  int id_sclad = 1;            // the current store
  int priceLevel = 0;          // the price-level chooser's item (0 retail, 1 trade, ...)
  int stockBlocked = 0;        // "sclad_block": non-zero freezes the batch balances
  int repcode = 0;             // the dealer's replication code, stamped on new positions
  bool returnBooking = false;  // the orders tab's "Возврат": a component is booked as a return
  std::optional<QDate> today;  // the day the positions are written on; none: the clock's
};

// The order values the positions carry, as the current order row holds them.
struct SpecOrder {
  int id_zakaz = 0;
  int id_servzak = 0;  // zakaz.id_server, the order's cloud identifier
  int nsatzak = 0;     // the production status 1..5
  int id_client = 0;
};

// One `speccomp` row as written; the columns not named here are 0, `id_server`
// 0 and `canupdate` 1. A unit empty or "null" is stored as no unit; the write-off
// date, the store and the order's cloud identifier are written only when given.
struct SpecRow {
  std::optional<int> id_servzak;
  int id_zakaz = 0;
  int id_spec = 0;
  int id_comp = 0;
  int typecomp = 0;
  QString edizm;
  double Lrezerv = 0, Lisp = 0, Lspisan = 0;
  double sprice = 0;
  int status = 0;
  double sopl = 0;
  double Lprezerv = 0;
  double Lotxod = 0, Lobrez = 0;
  int id_fakt = 0, id_col = 0;
  int id_compnm = 0;
  std::optional<double> datespis;
  std::optional<int> id_sclad;
  int numcomp = 0;
};

// Inserts the row and returns its `id_index`.
int InsertSpecRow(vls::Database& db, const SpecRow& row);

// Position kinds that these operations write.
enum SpecPositionType : int {
  SpecComponent = 3,
  SpecExtraWork = 4,
  SpecMountingWork = 9,
  SpecMaterial = 11,
};

class SpecPositions {
 public:
  // `text` gives the interface text of a number (the refusal messages).
  SpecPositions(vls::Database& db, vls::Prompt& prompt, std::function<QString(vls::TextId)> text, SpecPlace place);
  // Refusal texts are appended to `notices` instead of shown in a message box
  // (a caller that shows them once its transaction is over); `notices` lives
  // as long as this.
  SpecPositions(vls::Database& db, QStringList& notices, std::function<QString(vls::TextId)> text, SpecPlace place);

  // Inserts one position and returns its `id_index`, 0 when nothing was
  // inserted (a refusal, an unknown work, another type). `edizm` empty or
  // "null" is stored as no unit. `id_comp`: for a component a batch the user
  // picked (0 for none), for a material the value written; works take
  // `id_compnm`. Refusals: text 1486 (no batch holds the need), 1572 (no batch
  // to return to). Database errors throw vls::DatabaseError.
  int AddComponentToSpec(int typecomp, int nsatzak, double quantity, double price, int id_compnm, int id_comp,
                         int id_servzak, int id_zakaz, const QString& edizm, int id_sclad, int numcomp);

  // The positions of the technology link owned by entry `id_compnm`, for an
  // owning position of `quantity` (nothing unless above 0): each member's
  // entry, quantity x member rate rounded half to even to its decimals, priced
  // for the order's client, added with `numcomp`. A refused member does not
  // stop the others; links do not chain.
  void AddLinkedComponents(const SpecOrder& order, int id_compnm, int numcomp, double quantity);

  // Stamps every never-uploaded, unstamped position with its own key and the
  // dealer's code, so the upload sends it.
  void MarkSpecForSync();

  // The next hand-added position number of the order: its highest `id_spec`
  // (deleted positions count) plus one, never below 10. Takes the order row's
  // lock first; must run inside the transaction that inserts the position.
  static int NextSpecNumber(vls::Database& db, int orderId);
  // Locks the order row until the transaction ends (PostgreSQL; an SQLite write
  // transaction already holds the whole file).
  static void LockOrder(vls::Database& db, int orderId);

  const SpecPlace& place() const { return m_place; }

 private:
  void Refuse(vls::TextId text);

  vls::Database& m_db;
  vls::Prompt* m_prompt = nullptr;
  std::function<QString(vls::TextId)> m_text;
  SpecPlace m_place;
  QStringList* m_notices = nullptr;
};

}  // namespace vls::calc
