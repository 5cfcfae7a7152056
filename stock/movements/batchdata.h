#pragma once

// What the three batch dialogs (film roll, harpoon batch, component batch)
// write on their own: a new article from "+", and the balance field computed
// from the quantity fields. What they read is in movementstore.h.

#include <QString>

namespace vls {
class Database;
}

namespace vls::stock {

// A new article row of `typecomp` (harpoon: with its type), addressable at
// once (`id_comp` = its key, in the same transaction); returns its id_comp.
// Nothing is written for a name of blanks only (0 returned).
int AddArticle(vls::Database& db, int typecomp, const QString& name, double retail, double wholesale, int harpoonType);

// The balance field: received − safety stock − defects − reserved − written
// off, each the leading number of its text, as a general number text.
QString BatchBalanceText(const QString& all, const QString& safety, const QString& defects, const QString& reserved,
                         const QString& writtenOff);

}  // namespace vls::stock
