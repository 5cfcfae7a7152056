/*
 * Books positions into an order's specification and keeps batch balances in step.
 * AddComponentToSpec chooses the booking from the position kind, the order status and the return
 * flag, numbers the row under the order lock, inserts it, and then refreshes the balance of the
 * batch it used, if there was one. AddLinkedComponents prices the members of a technology link and
 * sends each through that same method within one enclosing transaction. A refusal is reported
 * through Refuse and yields 0, while database errors travel as exceptions.
 */
#include "calc/specpositions.h"

#include "calc/clientprice.h"
#include "platform/sqldialect.h"
#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "calc/textids.h"

#include <optional>

namespace vls::calc {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
using vls::records::Set;

namespace {

// Refusal texts.
constexpr TextId kTextStockShort =
    txt::InputQuantityExceedsResiduals;  // "Вводимое количество превышает остатки. Добавление невозможно."
constexpr TextId kTextNoReturnBatch = txt::ThereNoBatchReturn;  // "Нет партии для возврата!"

// A batch may take a need its remainder falls short of by less than this.
constexpr double kBatchTolerance = 0.1;

// A unit empty or "null" is stored as no unit.
QString UnitText(const QString& edizm) {
  if (edizm.isEmpty() || edizm == QLatin1String("null")) return QString();
  return edizm;
}

}  // namespace

SpecPositions::SpecPositions(Database& db, Prompt& prompt, std::function<QString(vls::TextId)> text, SpecPlace place)
    : m_db(db), m_prompt(&prompt), m_text(std::move(text)), m_place(std::move(place)) {}

SpecPositions::SpecPositions(Database& db, QStringList& notices, std::function<QString(vls::TextId)> text,
                             SpecPlace place)
    : m_db(db), m_text(std::move(text)), m_place(std::move(place)), m_notices(&notices) {}

void SpecPositions::LockOrder(Database& db, int orderId) { PositionStore(db).LockOrder(orderId); }

int SpecPositions::NextSpecNumber(Database& db, int orderId) {
  LockOrder(db, orderId);
  const int highest = PositionStore(db).HighestNumber(orderId);
  // Numbers 1 to 9 are never handed out here: a highest of 0 or 9 gives 10, and 14 gives 15.
  return highest > 9 ? highest + 1 : 10;
}

// Each constructor sets one of the two outlets, so the message goes either to the caller's list or
// to the prompt. Without a text function an empty message is still delivered.
void SpecPositions::Refuse(vls::TextId text) {
  const QString message = m_text ? m_text(text) : QString();
  if (m_notices)
    m_notices->append(message);
  else if (m_prompt)
    m_prompt->information(QString(), message);
}

// Opens no transaction of its own, so a caller that takes the number from NextSpecNumber must hold
// one around both calls, or the order lock is gone before the row exists.
int InsertSpecRow(Database& db, const SpecRow& row) {
  records::Assignments<speccomp::Table> values = {Set(speccomp::id_zakaz, row.id_zakaz),
                                                  Set(speccomp::id_spec, row.id_spec),
                                                  Set(speccomp::id_comp, row.id_comp),
                                                  Set(speccomp::typecomp, row.typecomp),
                                                  Set(speccomp::edizm, UnitText(row.edizm)),
                                                  Set(speccomp::Lrezerv, row.Lrezerv),
                                                  Set(speccomp::Lisp, row.Lisp),
                                                  Set(speccomp::Lspisan, row.Lspisan),
                                                  Set(speccomp::sprice, row.sprice),
                                                  Set(speccomp::status, row.status),
                                                  Set(speccomp::Sopl, row.sopl),
                                                  Set(speccomp::Lprezerv, row.Lprezerv),
                                                  Set(speccomp::Lotxod, row.Lotxod),
                                                  Set(speccomp::Lobrez, row.Lobrez),
                                                  Set(speccomp::id_fakt, row.id_fakt),
                                                  Set(speccomp::id_col, row.id_col),
                                                  Set(speccomp::id_compnm, row.id_compnm),
                                                  Set(speccomp::id_server, 0),
                                                  Set(speccomp::canupdate, true),
                                                  Set(speccomp::numcomp, row.numcomp)};
  if (row.id_servzak) values.push_back(Set(speccomp::id_servzak, *row.id_servzak));
  if (row.datespis) values.push_back(Set(speccomp::datespis, *row.datespis));
  if (row.id_sclad) values.push_back(Set(speccomp::id_sclad, *row.id_sclad));
  return int(records::Insert(db, values));
}

int SpecPositions::AddComponentToSpec(int typecomp, int nsatzak, double quantity, double price, int id_compnm,
                                      int id_comp, int id_servzak, int id_zakaz, const QString& edizm, int id_sclad,
                                      int numcomp) {
  // Other kinds leave before any lock is taken or number is used.
  if (typecomp != SpecComponent && typecomp != SpecExtraWork && typecomp != SpecMountingWork &&
      typecomp != SpecMaterial)
    return 0;
  Transaction tx(m_db);
  SpecRow row;
  row.id_servzak = id_servzak;
  row.id_zakaz = id_zakaz;
  // Takes the order lock too, so it is held while the batch is chosen and the row is written.
  row.id_spec = NextSpecNumber(m_db, id_zakaz);
  row.typecomp = typecomp;
  row.edizm = edizm;
  row.sprice = price;
  row.Lprezerv = quantity;
  row.id_compnm = id_compnm;
  row.numcomp = numcomp;
  // The day number is moved by the dialect's shift, so that the stored value counts from the date
  // origin of the connected database.
  const double today = toDayNumber(m_place.today.value_or(QDate::currentDate())) - DialectOf(m_db).sqlDateShift();
  int batch = 0;  // the batch whose balance the position changes

  // A material keeps the caller's id_comp and is reserved at every status; batch stays 0, so no
  // balance is recomputed.
  if (typecomp == SpecMaterial) {
    row.id_comp = id_comp;
    row.Lrezerv = quantity;
    row.id_sclad = id_sclad;
  } else if (typecomp == SpecComponent) {
    row.id_sclad = id_sclad;
    // The return flag outranks the status: a return needs a batch even in an order below 3.
    if (m_place.returnBooking || nsatzak >= 3) {
      if (m_place.returnBooking) {
        // A return goes back to the oldest live batch of the article, in any store.
        batch = PositionStore(m_db).ReturnBatch(id_compnm);
        if (batch <= 0) {
          Refuse(kTextNoReturnBatch);
          // Nothing has been inserted yet. Committing closes this scope normally, so an enclosing
          // transaction can go on with its other positions.
          tx.commit();
          return 0;
        }
        row.status = 3;
      } else {
        // A need of 5 looks for a remainder above 4.9, so a batch with 4.95 left still takes it.
        const double least = quantity - kBatchTolerance;
        PositionStore store(m_db);
        // A batch the user picked counts only at status 3. If it cannot hold the need, or at a
        // higher status, the search falls to the article's batches in the store.
        if (nsatzak == 3 && id_comp > 0) batch = store.BatchHolding(id_comp, id_sclad, least);
        if (batch <= 0) batch = store.ArticleBatchHolding(id_compnm, id_sclad, least);
        if (batch <= 0) {
          Refuse(kTextStockShort);
          tx.commit();
          return 0;
        }
      }
      row.id_comp = batch;
      // The article is read back from the batch, so the row names the one the batch belongs to
      // even when the picked batch and id_compnm differ.
      row.id_compnm = PositionStore(m_db).ArticleOfBatch(batch);
      row.datespis = today;
      // A return fills the same columns as a write-off, with a positive quantity; status 3 on the
      // row tells the two apart.
      if (nsatzak == 3 && !m_place.returnBooking) {
        row.Lrezerv = quantity;
      } else {
        row.Lisp = quantity;
        row.Lspisan = quantity;
      }
    } else {
      // Below status 3 the caller's id_comp is stored as given and no stock is checked.
      row.id_comp = id_comp;
      row.Lrezerv = quantity;
    }
  } else {  // extra work or mounting work
    // Works have no batch, so the only check is that the catalogue knows the entry. They count as
    // used from status 4 and as reserved before it, with neither store nor write-off date set.
    if (!PriceStore(m_db).EntryExists(id_compnm)) {
      tx.commit();
      return 0;
    }
    row.id_comp = id_compnm;
    if (nsatzak >= 4) {
      row.Lisp = quantity;
      row.Lspisan = quantity;
    } else {
      row.Lrezerv = quantity;
    }
  }

  const int key = InsertSpecRow(m_db, row);
  // The balance is computed from the positions, so it follows the insert.
  if (batch > 0) stock::StockBalance(m_db, m_place.stockBlocked).UpdateComponentBalance(batch);
  // Follows the insert because the stamp is built from the row's own key, and stays inside the
  // transaction so that row and stamp are committed together.
  MarkSpecForSync();
  tx.commit();
  return key;
}

void SpecPositions::AddLinkedComponents(const SpecOrder& order, int id_compnm, int numcomp, double quantity) {
  // Written as a negation so that a NaN quantity is turned away along with zero and negative ones.
  if (!(quantity > 0)) return;
  // The transaction of each added member joins this one, so a database error part way undoes the
  // members already added.
  Transaction tx(m_db);
  PriceStore prices(m_db);
  const QVariant head = prices.LinkHead(id_compnm);
  if (head.isNull()) {
    tx.commit();
    return;
  }
  // The members are read whole before the first position changes any balance.
  RowSet members = prices.LinkMembers(variantToInt(head));
  for (members.first(); !members.eof(); members.next()) {
    const int linked = variantToInt(components::sprice4.value(members));
    const RowSet entry = prices.LinkedEntry(linked);
    if (entry.isEmpty()) continue;
    // The member's sprice1 is the number of decimals: 2.5 of the owner at a rate of 0.5 is 1.25,
    // which with one decimal becomes 1.2.
    const double need =
        vls::RoundHalfEven(quantity * components::sprice.in(members), variantToInt(components::sprice1.value(members)));
    const int type = components::typecomp.in(entry);
    const double price = GetClientPrice(m_db, linked, type, order.id_client, m_place.priceLevel);
    // The 0 means no picked batch, so a component member is booked from its article's batches in
    // the current store. The result is ignored: a refused member adds no row and the loop goes on.
    AddComponentToSpec(type, order.nsatzak, need, price, components::id_comp.in(entry), 0, order.id_servzak,
                       order.id_zakaz, components::edizmer.in(entry), m_place.id_sclad, numcomp);
  }
  tx.commit();
}

void SpecPositions::MarkSpecForSync() { PositionStore(m_db).StampUnstamped(m_place.repcode); }

}  // namespace vls::calc
