#include "catalog/techlinks.h"

#include "catalog/pricelist.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/transaction.h"

#include <algorithm>
#include <cmath>

namespace catalog {

namespace {

const QString kLinkColumns = QStringLiteral(
    "id_index, id_comp, typecomp, numord, namecomp, sprice, sprice1, sprice2, sprice3, sprice4, codok, edizmer, "
    "id_faktura, kritost");

QVariant TextOrNull(const QString& text) {
  return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// A stored number keeps 16 significant digits.
double Stored(double value) { return vls::ParseNumberText(QString::number(value, 'g', 16)).value_or(0); }

}  // namespace

std::optional<LinkQuantity> ReadLinkQuantity(const QString& quantityText, const QString& placesText) {
  if (quantityText.isEmpty()) return std::nullopt;
  const double quantity = vls::LeadingNumber(quantityText);
  if (!(quantity > 0) || !std::isfinite(quantity)) return std::nullopt;
  const double places = vls::LeadingNumber(placesText);
  LinkQuantity q;
  q.quantity = Stored(quantity);
  // More places than a double holds mean nothing.
  q.places = places > 0 ? int(std::min(std::trunc(places), 16.0)) : 0;
  return q;
}

vls::RowSet TechLinks::Heads(int kind) {
  return m_db.query(
      QStringLiteral("SELECT %1 FROM components WHERE typecomp=? AND status=? ORDER BY %2, namecomp, id_index")
          .arg(kLinkColumns, m_db.dialect().lower(QStringLiteral("namecomp"))),
      {kind, int(kLinkHead)});
}

vls::RowSet TechLinks::Members(int kind, int headKey) {
  return m_db.query(
      QStringLiteral(
          "SELECT %1 FROM components WHERE typecomp=? AND status=? AND sprice3=? ORDER BY %2, namecomp, id_index")
          .arg(kLinkColumns, m_db.dialect().lower(QStringLiteral("namecomp"))),
      {kind, int(kLinkMember), headKey});
}

LinkResult TechLinks::AddBase(int kind, const LinkItem& item, qint64* id_index) {
  vls::Transaction tx(m_db);
  const QVariant existing =
      m_db.scalar(QStringLiteral("SELECT id_index FROM components WHERE status=? AND typecomp=? AND sprice=?"),
                  {int(kLinkHead), kind, item.id_comp});
  if (!existing.isNull()) return LinkResult::AlreadyListed;
  const qint64 key = m_db.insertReturningKey(
      QStringLiteral("INSERT INTO components (edizmer, namecomp, codok, id_comp, typecomp, sprice, sprice1, sprice4, "
                     "status, canupdate) VALUES (?, ?, ' ', 0, ?, ?, 0, 0, ?, 1)"),
      {TextOrNull(item.edizmer), TextOrNull(item.namecomp), kind, item.id_comp, int(kLinkHead)},
      QStringLiteral("id_index"));
  PriceList(m_db).FixComponentIds();
  tx.commit();
  if (id_index) *id_index = key;
  return LinkResult::Done;
}

void TechLinks::DeleteLink(qint64 headIndex, int headKey) {
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE id_index=?"), {headIndex});
  if (headKey > 0)
    m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE status=? AND sprice3=?"),
              {int(kLinkMember), headKey});
  PriceList(m_db).FixComponentIds();
  tx.commit();
}

LinkResult TechLinks::AddMember(int kind, int headKey, const LinkItem& item, const QString& quantityText,
                                const QString& placesText, qint64* id_index) {
  if (headKey < 1) return LinkResult::NoKey;
  // A link may not hold itself; the readers expand one level only, so no
  // other composition can lead them round.
  if (headKey == item.id_comp) return LinkResult::Cycle;
  const std::optional<LinkQuantity> q = ReadLinkQuantity(quantityText, placesText);
  if (!q) return LinkResult::NoQuantity;
  vls::Transaction tx(m_db);
  const qint64 key = m_db.insertReturningKey(
      QStringLiteral("INSERT INTO components (edizmer, namecomp, codok, id_comp, typecomp, sprice, sprice1, sprice4, "
                     "sprice3, status, canupdate) VALUES (?, ?, ' ', 0, ?, ?, ?, ?, ?, ?, 1)"),
      {TextOrNull(item.edizmer), TextOrNull(item.namecomp), kind, q->quantity, double(q->places), item.id_comp, headKey,
       int(kLinkMember)},
      QStringLiteral("id_index"));
  PriceList(m_db).FixComponentIds();
  tx.commit();
  if (id_index) *id_index = key;
  return LinkResult::Done;
}

LinkResult TechLinks::Accept(qint64 memberIndex, const QString& quantityText, const QString& placesText) {
  const std::optional<LinkQuantity> q = ReadLinkQuantity(quantityText, placesText);
  if (!q) return LinkResult::NoQuantity;
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("UPDATE components SET sprice=?, sprice1=?, canupdate=1 WHERE id_index=?"),
            {q->quantity, double(q->places), memberIndex});
  PriceList(m_db).FixComponentIds();
  tx.commit();
  return LinkResult::Done;
}

void TechLinks::RemoveMember(qint64 memberIndex) {
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("UPDATE components SET status=1, canupdate=1 WHERE id_index=?"), {memberIndex});
  PriceList(m_db).FixComponentIds();
  tx.commit();
}

}  // namespace catalog
