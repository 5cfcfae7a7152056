#include "calc/specpositions.h"

#include "calc/clientprice.h"
#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/schema/schematables.h"
#include "platform/sqldialect.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "texts/textids.h"

#include <optional>

namespace vls::calc {

namespace components = vls::records::components;

namespace {

// Refusal texts.
constexpr TextId kTextStockShort =
    txt::InputQuantityExceedsResiduals;  // "Вводимое количество превышает остатки. Добавление невозможно."
constexpr TextId kTextNoReturnBatch = txt::ThereNoBatchReturn;  // "Нет партии для возврата!"

// A batch may take a need its remainder falls short of by less than this.
constexpr double kBatchTolerance = 0.1;

QVariant UnitValue(const QString& edizm) {
  if (edizm.isEmpty() || edizm == QLatin1String("null")) return QVariant();
  return edizm;
}

}  // namespace

SpecPositions::SpecPositions(Database& db, Prompt& prompt, std::function<QString(vls::TextId)> text, SpecPlace place)
    : m_db(db), m_prompt(&prompt), m_text(std::move(text)), m_place(std::move(place)) {}

SpecPositions::SpecPositions(Database& db, QStringList& notices, std::function<QString(vls::TextId)> text,
                             SpecPlace place)
    : m_db(db), m_text(std::move(text)), m_place(std::move(place)), m_notices(&notices) {}

void SpecPositions::LockOrder(Database& db, int orderId) {
  if (db.backend() == Backend::Postgres)
    db.query(QStringLiteral("select id_zakaz from zakaz where id_zakaz=? for update"), {orderId});
}

int SpecPositions::NextSpecNumber(Database& db, int orderId) {
  LockOrder(db, orderId);
  const int highest =
      variantToInt(db.scalar(QStringLiteral("select max(id_spec) from speccomp where id_zakaz=?"), {orderId}));
  return highest > 9 ? highest + 1 : 10;
}

void SpecPositions::Refuse(vls::TextId text) {
  const QString message = m_text ? m_text(text) : QString();
  if (m_notices)
    m_notices->append(message);
  else if (m_prompt)
    m_prompt->information(QString(), message);
}

int InsertSpecRow(Database& db, const SpecRow& row) {
  QStringList columns = {
      QStringLiteral("id_zakaz"),  QStringLiteral("id_spec"),   QStringLiteral("id_comp"),   QStringLiteral("typecomp"),
      QStringLiteral("edizm"),     QStringLiteral("Lrezerv"),   QStringLiteral("Lisp"),      QStringLiteral("Lspisan"),
      QStringLiteral("sprice"),    QStringLiteral("status"),    QStringLiteral("sopl"),      QStringLiteral("Lprezerv"),
      QStringLiteral("Lotxod"),    QStringLiteral("Lobrez"),    QStringLiteral("id_fakt"),   QStringLiteral("id_col"),
      QStringLiteral("id_compnm"), QStringLiteral("id_server"), QStringLiteral("canupdate"), QStringLiteral("numcomp")};
  QVariantList values = {row.id_zakaz,         row.id_spec, row.id_comp, row.typecomp,
                         UnitValue(row.edizm), row.Lrezerv, row.Lisp,    row.Lspisan,
                         row.sprice,           row.status,  row.sopl,    row.Lprezerv,
                         row.Lotxod,           row.Lobrez,  row.id_fakt, row.id_col,
                         row.id_compnm,        0,           1,           row.numcomp};
  if (row.id_servzak) {
    columns << QStringLiteral("id_servzak");
    values << *row.id_servzak;
  }
  if (row.datespis) {
    columns << QStringLiteral("datespis");
    values << *row.datespis;
  }
  if (row.id_sclad) {
    columns << QStringLiteral("id_sclad");
    values << *row.id_sclad;
  }
  return int(db.insertReturningKey(QStringLiteral("insert into speccomp(") + columns.join(u',') +
                                       QStringLiteral(") values(") + SqlDialect::bindMarks(columns.size()) +
                                       QStringLiteral(")"),
                                   values, QStringLiteral("id_index")));
}

int SpecPositions::FindBatch(const QString& condition, const QVariantList& params) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=3 and ") +
                                      condition + stock::OldestBatchFirst(),
                                  params));
}

int SpecPositions::AddComponentToSpec(int typecomp, int nsatzak, double quantity, double price, int id_compnm,
                                      int id_comp, int id_servzak, int id_zakaz, const QString& edizm, int id_sclad,
                                      int numcomp) {
  if (typecomp != SpecComponent && typecomp != SpecExtraWork && typecomp != SpecMountingWork &&
      typecomp != SpecMaterial)
    return 0;
  Transaction tx(m_db);
  SpecRow row;
  row.id_servzak = id_servzak;
  row.id_zakaz = id_zakaz;
  row.id_spec = NextSpecNumber(m_db, id_zakaz);
  row.typecomp = typecomp;
  row.edizm = edizm;
  row.sprice = price;
  row.Lprezerv = quantity;
  row.id_compnm = id_compnm;
  row.numcomp = numcomp;
  const double today = toDayNumber(m_place.today.value_or(QDate::currentDate())) - m_db.dialect().sqlDateShift();
  int batch = 0;  // the batch whose balance the position changes

  if (typecomp == SpecMaterial) {
    row.id_comp = id_comp;
    row.Lrezerv = quantity;
    row.id_sclad = id_sclad;
  } else if (typecomp == SpecComponent) {
    row.id_sclad = id_sclad;
    if (m_place.returnBooking || nsatzak >= 3) {
      if (m_place.returnBooking) {
        // A return goes back to the oldest live batch of the article, in any store.
        batch = FindBatch(QStringLiteral("id_compname=?"), {id_compnm});
        if (batch <= 0) {
          Refuse(kTextNoReturnBatch);
          tx.commit();
          return 0;
        }
        row.status = 3;
      } else {
        const double least = quantity - kBatchTolerance;
        if (nsatzak == 3 && id_comp > 0)
          batch = FindBatch(QStringLiteral("id_comp=? and id_sclad=? and LOst>?"), {id_comp, id_sclad, least});
        if (batch <= 0)
          batch = FindBatch(QStringLiteral("id_compname=? and id_sclad=? and LOst>?"), {id_compnm, id_sclad, least});
        if (batch <= 0) {
          Refuse(kTextStockShort);
          tx.commit();
          return 0;
        }
      }
      row.id_comp = batch;
      row.id_compnm = variantToInt(
          m_db.scalar(QStringLiteral("select id_compname from components where id_comp=? and status=0"), {batch}));
      row.datespis = today;
      if (nsatzak == 3 && !m_place.returnBooking) {
        row.Lrezerv = quantity;
      } else {
        row.Lisp = quantity;
        row.Lspisan = quantity;
      }
    } else {
      row.id_comp = id_comp;
      row.Lrezerv = quantity;
    }
  } else {  // extra work or mounting work
    if (m_db.query(QStringLiteral("select id_comp from components where id_comp=?"), {id_compnm}).isEmpty()) {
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
  MarkSpecForSync();
  tx.commit();
  return key;
}

void SpecPositions::AddLinkedComponents(const SpecOrder& order, int id_compnm, int numcomp, double quantity) {
  if (!(quantity > 0)) return;
  Transaction tx(m_db);
  const QVariant head = m_db.scalar(
      QStringLiteral("select id_comp from components where typecomp=15 and status=6 and sprice=? order by id_index"),
      {id_compnm});
  if (head.isNull()) {
    tx.commit();
    return;
  }
  // The members are read whole before the first position changes any balance.
  RowSet members = m_db.query(QStringLiteral("select sprice,sprice1,sprice4 from components "
                                             "where typecomp=15 and status=7 and sprice3=? order by id_index"),
                              {variantToInt(head)});
  for (members.first(); !members.eof(); members.next()) {
    const int linked = variantToInt(components::sprice4.value(members));
    const RowSet entry = m_db.query(
        QStringLiteral("select id_comp,typecomp,edizmer from components where id_comp=? order by id_index"), {linked});
    if (entry.isEmpty()) continue;
    const double need =
        vls::RoundHalfEven(quantity * components::sprice.in(members), variantToInt(components::sprice1.value(members)));
    const int type = components::typecomp.in(entry);
    const double price = GetClientPrice(m_db, linked, type, order.id_client, m_place.priceLevel);
    AddComponentToSpec(type, order.nsatzak, need, price, components::id_comp.in(entry), 0, order.id_servzak,
                       order.id_zakaz, components::edizmer.in(entry), m_place.id_sclad, numcomp);
  }
  tx.commit();
}

void SpecPositions::MarkSpecForSync() {
  // Through the index of the unstamped positions: its condition word for word.
  m_db.exec(QStringLiteral("update speccomp set id_specdb=id_index,repcode=? where ") + schema::UnstampedPositions,
            {m_place.repcode});
}

}  // namespace vls::calc
