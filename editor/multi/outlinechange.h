#pragma once
// A divided ceiling whose outline changes (a cut-out added on the shapes
// tab, an edit undone): its part text names the free shapes of the drawing
// by their place in the list, and the outline's vertices come first in that
// list, so a new outline would move every part onto other shapes. Before such
// a change is written, CarryParts works out what becomes of the parts on the
// new outline; StoreCarriedParts writes it with the change.
//
// A part stays when each of its vertices is still a vertex of the outline
// (within the drawing's tolerance) and no new vertex of the outline lies on
// or in it, except a new inner contour wholly inside it (a cut-out in the
// part, which its order then holds). Its shapes are renumbered, the extra
// points, arcs and splines are written in the new outline's frame. Any other
// part is dropped from the text; its order stays as it is. A kept part whose
// order no longer holds the part's drawing (a cut-out inside it) has its
// order rewritten, as "Создать заказы для частей" rewrites it.

#include "construct/vlsconstructunit.h"
#include "construct/drawing/multiparts.h"
#include "editor/multi/childorders.h"
#include "editor/textids.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::editor::multi {

inline constexpr TextId TextOutlineOfParts =
    txt::OutlineCeilingDividedInto;                               // the outline of a divided ceiling changes
inline constexpr TextId TextPartsKept = txt::ThesePartsStayThey;  // %1 the parts that stay as they are
inline constexpr TextId TextOrdersRewritten =
    txt::DrawingsThesePartsChange;  // %1 the part orders written again, to be cut again
inline constexpr TextId TextPartsDropped = txt::ThesePartsRemovedDivision;  // %1 the parts removed, their orders kept
inline constexpr TextId TextGoOn = txt::Go;                                 // "Продолжить?"

struct CarriedParts {
  bool changed = false;   // the part text changes with the outline
  QString fpoint;         // the part text on the new outline
  QStringList kept;       // parts staying as they are: their orders' numbers, or "№n" without one
  QStringList rewritten;  // parts whose orders are written again
  QStringList dropped;    // parts removed from the drawing
  QList<bool> rewrite;    // per part of the new text: its order is written again
  // The user is asked first: a part goes or an order is written again.
  bool AsksFirst() const { return !rewritten.isEmpty() || !dropped.isEmpty(); }
};

// What the parts of `fpoint`, made on the outline of the contours `oldX` and
// `oldY`, become on the contours `newX` and `newY`. Reads the part orders;
// writes nothing. Nothing changes when the outline's vertices stay.
CarriedParts CarryParts(vls::Database& db, qint64 parentId, const DoubleRows& oldX, const DoubleRows& oldY,
                        const DoubleRows& newX, const DoubleRows& newY, const QString& fpoint,
                        const vls::TextTable& texts, const vls::drawing::FilmLookup& films);

// The question that tells what CarryParts found, in the interface language.
QString CarriedPartsQuestion(const CarriedParts& carried, const vls::TextTable& texts);

// Writes the carried part text and the orders of the parts it marks, in one
// transaction (which may be part of the caller's). Throws vls::DatabaseError.
void StoreCarriedParts(vls::Database& db, const ChildOrderSession& session, qint64 parentId,
                       const CarriedParts& carried, const DoubleRows& newX, const DoubleRows& newY,
                       const vls::TextTable& texts, const vls::drawing::FilmLookup& films);

}  // namespace vls::editor::multi
