#include "catalog/techlinks.h"

#include "catalog/catalogstore.h"
#include "catalog/pricelist.h"

#include "platform/numtext.h"
#include "platform/transaction.h"

#include <algorithm>
#include <cmath>

namespace catalog {

namespace {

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

vls::RowSet TechLinks::Heads(int kind) { return CatalogStore(m_db).LinkHeads(kind, kLinkHead); }

vls::RowSet TechLinks::Members(int kind, int headKey) {
  return CatalogStore(m_db).LinkMembers(kind, kLinkMember, headKey);
}

LinkResult TechLinks::AddBase(int kind, const LinkItem& item, qint64* id_index) {
  vls::Transaction tx(m_db);
  CatalogStore store(m_db);
  if (!store.LinkHeadOf(kind, kLinkHead, item.id_comp).isNull()) return LinkResult::AlreadyListed;
  const qint64 key =
      store.InsertLinkHead(kind, kLinkHead, item.id_comp, TextOrNull(item.namecomp), TextOrNull(item.edizmer));
  PriceList(m_db).FixComponentIds();
  tx.commit();
  if (id_index) *id_index = key;
  return LinkResult::Done;
}

void TechLinks::DeleteLink(qint64 headIndex, int headKey) {
  vls::Transaction tx(m_db);
  CatalogStore store(m_db);
  store.MarkDeleted(headIndex);
  if (headKey > 0) store.MarkLinkRowsDeleted(kLinkMember, headKey);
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
  const qint64 key =
      CatalogStore(m_db).InsertLinkMember(kind, kLinkMember, headKey, item.id_comp, q->quantity, double(q->places),
                                          TextOrNull(item.namecomp), TextOrNull(item.edizmer));
  PriceList(m_db).FixComponentIds();
  tx.commit();
  if (id_index) *id_index = key;
  return LinkResult::Done;
}

LinkResult TechLinks::Accept(qint64 memberIndex, const QString& quantityText, const QString& placesText) {
  const std::optional<LinkQuantity> q = ReadLinkQuantity(quantityText, placesText);
  if (!q) return LinkResult::NoQuantity;
  vls::Transaction tx(m_db);
  CatalogStore(m_db).SetLinkQuantity(memberIndex, q->quantity, double(q->places));
  PriceList(m_db).FixComponentIds();
  tx.commit();
  return LinkResult::Done;
}

void TechLinks::RemoveMember(qint64 memberIndex) {
  vls::Transaction tx(m_db);
  CatalogStore(m_db).MarkDeleted(memberIndex);
  PriceList(m_db).FixComponentIds();
  tx.commit();
}

}  // namespace catalog
