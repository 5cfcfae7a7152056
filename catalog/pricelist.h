#pragma once
// The price list: articles, works, rates, markups and discounts, kept as rows of
// `components` beside the stock batches and told apart by kind (typecomp) and
// state (status); film prices live in `faktura` and are shown in the same shape.
//
// Rules every writer keeps, and PriceList keeps for its callers:
//  - every change sets canupdate = 1 in the same statement;
//  - a row is born with id_comp 0; after each insert, edit and deletion of an
//    item the identifier fix-up gives every marked row without a global
//    identifier its own id_index (FixComponentIds);
//  - deletion marks status = 1, never removes; deleting film, harpoon,
//    component and extra-work items also removes their client prices;
//  - built-in extra works (numord <= 5) and mounting works (code sprice4 <= 14)
//    keep their names and cannot be deleted: the calculation looks them up.
// Each operation is one transaction; a failing statement throws
// vls::DatabaseError and leaves the rows as they were.

#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "platform/schema/rowwrite.h"
#include "catalog/textids.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace catalog {

// Kinds of components rows (typecomp).
enum ComponentKind : int {
  kFilmBatch = 1,
  kHarpoon = 2,
  kComponent = 3,
  kExtraWork = 4,
  kMarkup = 5,
  kDiscount = 6,
  kMountingWork = 9,
  kRate = 10,
  kMaterial = 11,
  kCalcLink = 15,
  kStatementLink = 16,
};

// States of components rows (status).
enum ComponentState : int {
  kLive = 0,
  kDeleted = 1,
  kWrittenOff = 2,
  kLiveArticle = 5,
  kLinkHead = 6,
  kLinkMember = 7,
};

// True for the kinds the price list inserts, edits and deletes.
bool IsPriceKind(int typecomp);
// Status of a live row of a price kind: 5 for articles (harpoon, component,
// material), 0 for the others.
int LiveStatusOf(int typecomp);
// Columns the price list edits for a kind (lower-case names); empty for others.
const QStringList& EditableColumns(int typecomp);

// What a markup or discount applies to, 0..5 (its text in AppliesToTexts),
// from sprice4 truncated toward zero; -1 for anything else.
int AppliesToIndex(double sprice4);
inline constexpr std::array<vls::TextId, 6> AppliesToTexts{vls::txt::OnCeilingFilm, vls::txt::OnCeilingExtraCharge,
                                                           vls::txt::OnComponents,  vls::txt::OnMountingWorks,
                                                           vls::txt::AllOrderPrec,  vls::txt::OnOrderAbsolute};
// An extra work whose code reads as 5 or less (a text not starting with digits
// reads 0), or a mounting work whose code rounds to 14 or less.
bool IsBuiltInExtraWork(const QString& numord);
bool IsBuiltInMountingWork(double sprice4);

// Typed field texts: a "," is taken as "."; the longest leading number counts.
// An empty price, name, unit or code field writes null; an empty critical stock
// reads 0, as does a text with nothing readable.
QVariant TypedPrice(const QString& text);
double TypedNumber(const QString& text);
QVariant TypedText(const QString& text);

// Column -> value of one item; the columns must be editable for the item's kind.
using PriceValues = QHash<QString, QVariant>;

class PriceList {
 public:
  explicit PriceList(vls::Database& db) : m_db(db) {}

  // Adds an item of a price kind; returns its id_index. Extra works get their
  // own id_index as code, mounting works the largest code so far plus one.
  qint64 Insert(int typecomp, const PriceValues& values);
  // Writes the values. A built-in row keeps its name. Renaming a harpoon or
  // component article with a global identifier renames its stock batches, and
  // a component's link heads too unless renameLinkHeads is false (an edit
  // made in the technology links window leaves the links as they are).
  void Update(qint64 id_index, const PriceValues& values, bool renameLinkHeads = true);
  // Marks the item deleted; false (and nothing changed) for a built-in row.
  bool Delete(qint64 id_index);
  // One value changed in place in the grid, of a column editable for the
  // item's kind; the rows sharing the item's id_comp are marked for upload
  // with it.
  void SetItemValue(qint64 id_index, const vls::records::Assignment<vls::records::components::Table>& value);

  // Film rows: the live textures in the price-list shape, by name (sprice the
  // retail price, sprice1..sprice4 the dealer price, edizmer the given unit);
  // a non-empty search keeps the textures whose name contains it (any case).
  vls::RowSet FilmRows(const QString& squareMetreUnit, const QString& search = QString());
  // Film rows are written by the texture's local key (id_faktura, the row's
  // id_index); what refers to the texture goes by its identifier (id_server,
  // the row's id_comp).
  //
  // A film value changed in place: price, priced or codok; then every row of
  // the texture's identifier is marked for upload.
  void SetFilmValue(qint64 id_faktura, int id_server,
                    const vls::records::Assignment<vls::records::faktura::Table>& value);
  // The film item dialog's values: retail and dealer price and code of the texture.
  void UpdateFilm(qint64 id_faktura, const QVariant& price, const QVariant& priced, const QVariant& codok);
  // Marks the texture and its colour links deleted and removes its client prices.
  void DeleteFilm(qint64 id_faktura, int id_server);

  // Gives every marked components row without a global identifier its id_index.
  void FixComponentIds();

 private:
  vls::Database& m_db;
};

}  // namespace catalog
