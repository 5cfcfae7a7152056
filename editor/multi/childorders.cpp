#include "editor/multi/childorders.h"

#include "editor/editorstore.h"
#include "editor/multi/multieditor.h"
#include "files/ordernumbertext.h"
#include "geometry/geometralg.h"
#include "geometry/measurewriter.h"
#include "orders/ordernumbering.h"
#include "orders/store/orderstore.h"
#include "platform/databaseerror.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/schema/ordersteps.h"
#include "platform/transaction.h"
#include "platform/records/movusers.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace vls::editor::multi {

namespace movusers = vls::records::movusers;
namespace zakaz = vls::records::zakaz;

namespace {

bool HasVertex(const QList<pointdata>& ring, const pointdata& p) {
  return std::any_of(ring.begin(), ring.end(), [&p](const pointdata& q) { return vls::geo::SamePoint(p, q); });
}

std::vector<double> Xs(const QList<pointdata>& ring) {
  std::vector<double> v;
  for (const pointdata& p : ring) v.push_back(p.x);
  return v;
}
std::vector<double> Ys(const QList<pointdata>& ring) {
  std::vector<double> v;
  for (const pointdata& p : ring) v.push_back(p.y);
  return v;
}

// Whether any vertex of `ring` is a vertex of a part other than `except`.
bool TouchesAPart(const CMultiFactory& f, const QList<pointdata>& ring, int except) {
  for (int o = 0; o < f.Parts.size(); ++o) {
    if (o == except || !f.Parts[o]) continue;
    for (const pointdata& p : ring)
      if (HasVertex(f.Parts[o]->Points, p)) return true;
  }
  return false;
}

// The note's entries, kept whole: the note is cut after the last entry that
// fits its column.
struct Note {
  QString text;
  bool full = false;
  void Add(const QString& a, const QString& b) {
    const QString entry = a + b + u' ';
    if (full || text.size() + entry.size() > NoteColumnWidth) {
      full = true;
      return;
    }
    text += entry;
  }
};

// The numbers of a shrink: four decimals, as the catalogue keeps them.
double FourDecimals(double value) { return FormatFixed(4, value).toDouble(); }

// A part order is dated as its ceiling, so that the order list, newest date
// first, shows the ceiling with its parts in their order; a ceiling without a
// date gives its parts the present moment.
double ChildDate(const vls::RowSet& parent, double now) {
  return zakaz::zakdate.isNull(parent) ? now : zakaz::zakdate.in(parent);
}

// A text column of the parent as the child takes it: an empty text is null.
records::Assignment<zakaz::Table> TextOrNull(const records::TableColumn<zakaz::Table, QString>& column,
                                             const QString& text) {
  return records::Set(column, text.isEmpty() ? QString() : text);
}

// The parent's client columns that a new child copies.
const records::TableColumn<zakaz::Table, QString>* const ClientColumns[] = {
    &zakaz::nik,    &zakaz::name,  &zakaz::company, &zakaz::ulica,  &zakaz::dom,  &zakaz::gorod, &zakaz::postind,
    &zakaz::strana, &zakaz::email, &zakaz::tel,     &zakaz::telmob, &zakaz::faks, &zakaz::primcl};

}  // namespace

WeldedSides::~WeldedSides() { Clear(); }

void WeldedSides::Clear() {
  qDeleteAll(List);
  List.clear();
}

double WeldedSides::Length() const {
  double sum = 0;
  for (const SideSpayk* s : List) sum += s->Length;
  return sum;
}

bool InsidePolygon(const pointdata& point, const QList<pointdata>& ring) {
  return vls::geo::PointInRing(ring, point.x, point.y, vls::geo::RingRule::CrossingHalfOpen);
}

ChildDrawing BuildChildDrawing(const CMultiFactory& f, int m, const QString& head, WeldedSides& welded) {
  ChildDrawing out;
  if (m < 0 || m >= f.Parts.size() || !f.Parts[m]) return out;
  const QList<pointdata>& part = f.Parts[m]->Points;
  const int n = static_cast<int>(part.size());
  // The head and the first side's labels are apart: "Стороны спайки AB CD ".
  Note note{head.isEmpty() ? head : head + u' '};

  // The welded sides by the rule the parts grid names them by: the note and
  // the grid list the same sides.
  for (const WeldedSideName& side : f.WeldedSidesOf(m)) {
    note.Add(side.from, side.to);
    f.MatchSharedSide(welded.List, side.part, side.first, side.second, side.length);
  }

  const std::vector<double> x = Xs(part), y = Ys(part);
  out.text = vls::geo::MeasureRecordsText(
      x, y, vls::geo::DiagonalsAfterFirstSide(n, vls::geo::HubPassDiagonals(n, vls::geo::HubSet::FourHubs)));
  vls::geo::PolygonFrame frame = vls::geo::FrameOfSide(x, y, false);
  if (n == 1) {
    frame.ax = x[0];
    frame.ay = y[0];
  }

  // The parts this one encloses, then the ceiling's cut-outs inside it
  // (inner contours touching no part), as polygons in the part's frame. A
  // cut-out is no weld: its edges are left out of the note.
  int record = 0;
  for (int w : f.IslandsOf(m))
    out.text += vls::geo::PolygonRecordText(++record, frame, Xs(f.Parts[w]->Points), Ys(f.Parts[w]->Points));
  for (int c = 1; c < f.Contours.size(); ++c) {
    if (!f.Contours[c]) continue;
    const QList<pointdata>& ring = f.Contours[c]->Points;
    if (ring.size() > 2 && !TouchesAPart(f, ring, -1) && CMultiFactory::AllInside(ring, part))
      out.text += vls::geo::PolygonRecordText(++record, frame, Xs(ring), Ys(ring));
  }
  out.note = note.text;
  return out;
}

QList<bool> LiveChildren(vls::Database& db, qint64 parentId, const CMultiFactory& drawing) {
  QList<bool> live;
  for (const CShape* p : drawing.Parts) {
    const int child = p ? p->PartAttr1 : 0;
    bool found = false;
    if (child > 0 && child != parentId) {
      // A recorded key that names another order is no child of this ceiling.
      found = vls::editor::EditorStore(db).IsLivePartOf(child, parentId);
    }
    live.append(found);
  }
  return live;
}

ChildOrdersRun MakeChildOrders(vls::Database& db, const ChildOrderSession& s, qint64 parentId, CMultiFactory& f,
                               const QList<bool>& live, const QString& noteHead, WeldedSides& welded,
                               const QList<bool>* only) {
  ChildOrdersRun run;
  const vls::editor::EditorStore store(db);
  const vls::RowSet parent = store.CeilingForParts(parentId);
  if (parent.isEmpty()) throw vls::DatabaseError(QStringLiteral("the order %1 does not exist").arg(parentId));

  QList<std::pair<int, int>> before;
  for (const CShape* p : f.Parts) before.append({p ? p->PartAttr1 : 0, p ? p->PartAttr2 : 0});
  welded.Clear();
  try {
    vls::Transaction tx(db);
    QString userName;
    const vls::RowSet user = store.UserName(s.userId);
    if (!user.isEmpty()) userName = movusers::name.in(user);

    const auto written = [&](int p) { return f.Parts[p] && (!only || (p < only->size() && (*only)[p])); };
    // A part order is numbered by its part's place, unless a live order of
    // this ceiling that the run does not write holds that number (a part
    // dropped from the division keeps its order): then it takes the lowest
    // free number, so that no two live part orders share one.
    QSet<qint64> renumbered;
    for (int p = 0; p < f.Parts.size(); ++p)
      if (written(p) && p < live.size() && live[p]) renumbered.insert(f.Parts[p]->PartAttr1);
    QSet<QString> taken;
    const vls::RowSet held = store.LivePartPlaces(zakaz::numzak.value(parent), zakaz::numzaks.in(parent));
    for (int r = 0; r < held.recordCount(); ++r)
      if (!renumbered.contains(zakaz::id_zakaz.valueAt(held, r).toLongLong()))
        taken.insert(zakaz::dvers.valueAt(held, r).toString().trimmed());
    const auto place = [&taken](int wanted) {
      int n = wanted;
      if (taken.contains(QString::number(n)))
        for (n = 1; taken.contains(QString::number(n)); ++n) {
        }
      taken.insert(QString::number(n));
      return QString::number(n);
    };

    for (int p = 0; p < f.Parts.size(); ++p) {
      CShape* part = f.Parts[p];
      if (!written(p)) continue;
      const ChildDrawing child = BuildChildDrawing(f, p, noteHead, welded);
      const QString position = place(p + 1);
      const QString number = vls::orders::OrderNumberText(QString(), zakaz::numzaks.in(parent), position);
      if (p < live.size() && live[p]) {
        vls::orders::OrderStore(db).SetChildPart(
            part->PartAttr1, {child.text, part->TextureId, part->ColorId, FourDecimals(part->ShrinkAlong),
                              FourDecimals(part->ShrinkAcross), int(OrderSteps::NewDrawing), position, child.note});
        ++run.rewritten;
        run.rewrittenNumbers << number;
        continue;
      }
      using records::Set;
      records::Assignments<zakaz::Table> values{Set(zakaz::id_fabrik, s.factoryId),
                                                Set(zakaz::fmirror, s.mirrorDefault),
                                                Set(zakaz::partm, true),
                                                Set(zakaz::id_client, zakaz::id_client.read(parent)),
                                                Set(zakaz::id_garpun, 3),
                                                TextOrNull(zakaz::numzaks, zakaz::numzaks.in(parent)),
                                                Set(zakaz::numzak, zakaz::numzak.read(parent)),
                                                Set(zakaz::zakdate, ChildDate(parent, s.zakdate)),
                                                Set(zakaz::id_man, s.userId),
                                                Set(zakaz::id_group, s.userGroup),
                                                Set(zakaz::bform, child.text),
                                                Set(zakaz::id_faktura, part->TextureId),
                                                Set(zakaz::id_color, part->ColorId),
                                                Set(zakaz::kusady, FourDecimals(part->ShrinkAlong)),
                                                Set(zakaz::dvers, position),
                                                Set(zakaz::nsatzak, 1),
                                                Set(zakaz::steps, int(OrderSteps::NewDrawing)),
                                                Set(zakaz::kusad, FourDecimals(part->ShrinkAcross)),
                                                Set(zakaz::primproiz, child.note),
                                                Set(zakaz::cod, zakaz::cod.read(parent))};
      for (const auto* c : ClientColumns) values.push_back(TextOrNull(*c, c->in(parent)));
      values.push_back(Set(zakaz::shovshift, 0.0));
      values.push_back(Set(zakaz::repcode, s.dealerCode));
      values.push_back(Set(zakaz::canupdate, true));
      const qint64 key = vls::orders::OrderStore(db).InsertOrder(values);
      // A shared database gives the order its identifier at the upload.
      const qint64 shared = s.networked ? 0 : key;
      vls::orders::OrderStore(db).SetChildKeys(
          key, userName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(userName), shared);
      part->PartAttr1 = static_cast<int>(key);
      part->PartAttr2 = static_cast<int>(shared);
      ++run.inserted;
      run.insertedNumbers << number;
    }
    vls::orders::OrderStore(db).SetPartsRecordForUpload(parentId, f.WriteFormText());

    // Live children of this ceiling whose part is gone stay as they are; the user is told.
    QSet<qint64> current;
    for (const CShape* p : f.Parts)
      if (p) current.insert(p->PartAttr1);
    const vls::RowSet children = store.LivePartOrders(zakaz::numzak.value(parent), zakaz::numzaks.in(parent));
    for (int r = 0; r < children.recordCount(); ++r) {
      if (current.contains(zakaz::id_zakaz.valueAt(children, r).toLongLong())) continue;
      run.orphans << vls::orders::OrderNumberText(QString(), zakaz::numzaks.valueAt(children, r).toString(),
                                                  zakaz::dvers.valueAt(children, r).toString());
    }
    tx.commit();
  } catch (...) {
    // Nothing was written: the parts name the children they named before.
    for (int p = 0; p < f.Parts.size() && p < before.size(); ++p)
      if (f.Parts[p]) std::tie(f.Parts[p]->PartAttr1, f.Parts[p]->PartAttr2) = before[p];
    f.WriteFormText();
    throw;
  }
  return run;
}

}  // namespace vls::editor::multi
