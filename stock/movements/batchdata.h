#pragma once

// What the three batch dialogs (film roll, harpoon batch, component batch)
// read and write on their own: the colours of a texture, the live articles
// of a kind, the harpoon type of an article, a new article from "+", and the
// balance field computed from the quantity fields.

#include <QList>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::stock {

struct NamedId {
  int id = 0;
  QString name;
};

// The live colour links of a texture with the colour names, by name.
QList<NamedId> TextureColours(vls::Database& db, int texture);
// The live articles (status 5, id_comp > 0) of a kind (2 harpoon, 3 components), by name.
QList<NamedId> LiveArticles(vls::Database& db, int typecomp);
// The harpoon type (0, 1 or 2) of an article; nothing when it has none of these.
std::optional<int> HarpoonTypeOf(vls::Database& db, int article);
// A new article row of `typecomp` (harpoon: with its type), addressable at
// once (`id_comp` = its key, in the same transaction); returns its id_comp.
// Nothing is written for a name of blanks only (0 returned).
int AddArticle(vls::Database& db, int typecomp, const QString& name, double retail, double wholesale, int harpoonType);

// The balance field: received − safety stock − defects − reserved − written
// off, each the leading number of its text, as a general number text.
QString BatchBalanceText(const QString& all, const QString& safety, const QString& defects, const QString& reserved,
                         const QString& writtenOff);

}  // namespace vls::stock
