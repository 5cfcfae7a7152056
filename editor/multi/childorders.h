#pragma once
// The child orders of a multi-texture ceiling: one order row per part of the
// drawing, holding the part's outline as measurements (solved when the child
// is opened), the parts and inner contours it encloses as polygon figures,
// its film and the sides along which it is welded to other parts.
//
// The parent's part text (fpoint) is the only link: every part record there
// carries the local key and the shared identifier of its child. A later run
// rewrites the live children in place; the rows and the parent's part text are
// written in one transaction, so a failure leaves neither half a set of
// children nor a part text that names rows that do not exist.

#include "geometry/multifactory.h"
#include "editor/textids.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}

namespace vls::editor::multi {

inline constexpr TextId TextRewriteChildren =
    txt::OrdersPartsAlreadyExist;  // "Заказы на изготовление частей уже есть. Переписать?"
inline constexpr TextId TextNoChildOrders = txt::OrdersNotCreated;  // "Невозможно создать заказы!"
inline constexpr TextId TextWeldedSidesHead = txt::SolderingSides;  // "Стороны спайки"
inline constexpr TextId TextOrphanChildren =
    txt::OrdersPartsNoLonger;                                     // children whose parts are gone: %1 their numbers
inline constexpr TextId TextChildrenMade = txt::OrdersMadeParts;  // "Созданы заказы частей: %1"
inline constexpr TextId TextChildrenRewritten = txt::OrdersPartsRewritten;  // "Переписаны заказы частей: %1"

// Width of the production-note column that takes the welded-sides note.
inline constexpr int NoteColumnWidth = 150;

// The welded sides recorded by a run (the window's list); owns its records.
class WeldedSides {
 public:
  WeldedSides() = default;
  ~WeldedSides();
  WeldedSides(const WeldedSides&) = delete;
  WeldedSides& operator=(const WeldedSides&) = delete;

  void Clear();
  double Length() const;  // cm, all records
  QList<SideSpayk*> List;
};

// Whether a point lies inside a part or contour: even-odd crossing count with
// a half-open rule at vertex heights.
bool InsidePolygon(const pointdata& point, const QList<pointdata>& ring);

struct ChildDrawing {
  QString text;  // measurement records, then one polygon record per enclosed part or hole
  QString note;  // `head`, then the welded sides' labels, each followed by a blank
};

// The child drawing text and welded-sides note of part `m`; adds the part's
// welded sides (and those of the parts it encloses) to `welded`. The note
// names the sides the parts grid names (CMultiFactory::WeldedSidesOf): a
// cut-out inside the part is drawn as a polygon of it and welded to nothing.
// The note is cut after the last whole entry that fits the note column.
ChildDrawing BuildChildDrawing(const CMultiFactory& drawing, int m, const QString& head, WeldedSides& welded);

// What a new child copies from the running program.
struct ChildOrderSession {
  bool networked = false;  // a shared server database: the child's id_server waits for the upload
  int factoryId = 0;
  bool mirrorDefault = false;
  int userId = 1;
  int userGroup = 0;
  int dealerCode = 0;  // repcode
  double zakdate = 0;  // the present moment as a day number, the backend's date shift applied
};

// Per part: whether it has a live child - a recorded key naming a row that is
// live (status 0), a part row (partm 1) and carries the parent's number.
QList<bool> LiveChildren(vls::Database& db, qint64 parentId, const CMultiFactory& drawing);

struct ChildOrdersRun {
  int rewritten = 0;
  int inserted = 0;
  QStringList insertedNumbers, rewrittenNumbers;  // displayed numbers of the part orders, in part order
  QStringList orphans;  // displayed numbers of live children whose part is no longer in the drawing
};

// Writes the children of every part and the parent's part text in one
// transaction (throws vls::DatabaseError, and then nothing is written and the
// parts keep their recorded ids). `live` comes from LiveChildren; `welded` is
// emptied and filled again. With `only`, the parts it does not mark keep
// their orders as they are.
ChildOrdersRun MakeChildOrders(vls::Database& db, const ChildOrderSession& session, qint64 parentId,
                               CMultiFactory& drawing, const QList<bool>& live, const QString& noteHead,
                               WeldedSides& welded, const QList<bool>* only = nullptr);

}  // namespace vls::editor::multi
