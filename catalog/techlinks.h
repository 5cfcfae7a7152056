#pragma once
// Technology links: which components and works go with a base element of the
// catalogue. A link is one head row (status 6, sprice = the base element's
// id_comp, id_comp = the link key) and member rows (status 7, sprice3 = the
// link key, sprice4 = the item's id_comp, sprice = quantity per unit of the base
// element, sprice1 = decimal places of the computed quantity), all of kind 15
// (calculation links) or 16 (expenditure statement links) in `components`.
//
// Every command is one transaction that ends with the identifier fix-up, so a
// row just inserted has its id_comp (= its id_index) when the command returns.
// A failing statement throws vls::DatabaseError and changes nothing.

#include "platform/rowset.h"

#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace catalog {

// A catalogue item as the nomenclature list shows it.
struct LinkItem {
  int id_comp = 0;
  QString namecomp;
  QString edizmer;
};

// Quantity and rounding as typed: the leading number with "." as the decimal
// point ("0,5" reads 0, "2 m" reads 2); places below 1 or unreadable give 0.
struct LinkQuantity {
  double quantity = 0;
  int places = 0;
};
// Nothing when the quantity field is empty or reads as 0 or less.
std::optional<LinkQuantity> ReadLinkQuantity(const QString& quantityText, const QString& placesText);

enum class LinkResult {
  Done,
  AlreadyListed,  // the item is already the base element of a live link of this kind
  NoKey,          // the link has no key yet: nothing to add to
  Cycle,          // the item is the link itself
  NoQuantity,     // the quantity is empty, zero or negative
};

class TechLinks {
 public:
  explicit TechLinks(vls::Database& db) : m_db(db) {}

  // Live heads of a kind by name; live members of a link by name.
  vls::RowSet Heads(int kind);
  vls::RowSet Members(int kind, int headKey);

  // Makes the item the base element of a new link; `id_index` receives the head's key.
  LinkResult AddBase(int kind, const LinkItem& item, qint64* id_index = nullptr);
  // Marks the head and (when it has a key) its members deleted.
  void DeleteLink(qint64 headIndex, int headKey);
  // Adds the item to the link's composition; `id_index` receives the member's key.
  LinkResult AddMember(int kind, int headKey, const LinkItem& item, const QString& quantityText,
                       const QString& placesText, qint64* id_index = nullptr);
  // Stores a new quantity and rounding for a member.
  LinkResult Accept(qint64 memberIndex, const QString& quantityText, const QString& placesText);
  // Marks a member deleted.
  void RemoveMember(qint64 memberIndex);

 private:
  vls::Database& m_db;
};

}  // namespace catalog
