#pragma once

// The order row (`zakaz`) as the tabs outside the order list use it: read by
// key into a typed record, and written through named functions, each one
// statement with bound values that changes only its own columns of the one
// row and marks the row changed for the upload where the program always did.
//
// Every function throws vls::DatabaseError when a statement fails. A write
// returns false when no order has the key, so a caller that must not lose a
// write can say so; none of them writes anything else then.

#include "orders/pendingstatus.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace vls {
class Database;
}

namespace vls::orders {

// The columns of the order row that the tabs read. Null numbers read as 0
// and null texts as empty, as everywhere; the texture keeps its null,
// which says that none was chosen.
struct OrderRecord {
  qint64 id_zakaz = 0;
  int id_server = 0;
  int parent = 0;  // the id_server of the parent of a child order, else 0
  int status = 0;
  QString numzaks;
  QString bform;     // the drawing text
  QString steps;     // the stage bits, read by their leading number
  QString primmont;  // the crew's notes
  std::optional<qint64> id_faktura;
  int id_color = 0;
  bool spayk = false;
  QString fpoint;
  double pusad = 0.0;
  double pdug = 0.0;
  double pcut = 0.0;
  double dang = 0.0;
  double pform = 0.0;
};

class OrderStore {
 public:
  explicit OrderStore(Database& db) : m_db(db) {}

  // The order of this key, nothing when no row has it.
  std::optional<OrderRecord> Read(qint64 id) const;
  // The record, or an empty one (every column at its "no value") when no
  // row has the key: for readers that treat a missing order as an empty one.
  OrderRecord ReadOrEmpty(qint64 id) const;

  // The live child orders of a parent (its id_server), in key order.
  QList<qint64> LiveChildren(int parentServerId) const;

  // The status step's entry of this order towards `target`; nothing when no
  // row has the key.
  std::optional<zakaz_lstate> PendingStatus(qint64 id, int target) const;

  // ---- writes: one statement each, the row marked changed (`canupdate` 1)
  // The solved vertex coordinates (`dkoord`).
  bool SetCoordinates(qint64 id, const QString& coordinates);
  // The mirrored side of the film (`fmirror` 1 or 0).
  bool SetMirror(qint64 id, bool mirrored);
  // The contract date (`datedogovor`), a day number.
  bool SetContractDate(qint64 id, const QVariant& day);
  // The stage bits, as a user's step that the upload must carry (the print run).
  bool SetStepsForUpload(qint64 id, int steps);

  // ---- writes that leave the upload mark as it is: values the program
  // derives again on every machine, or the mark itself.
  // The stage bits (`steps`).
  bool SetSteps(qint64 id, int steps);
  // The processing state (`nsatzak`).
  bool SetProcessingState(qint64 id, int state);
  // The row's lifecycle (`status`: 0 live, 2 archived ...).
  bool SetStatus(qint64 id, int status);
  // Clears the upload mark (`canupdate` 0) once the row has been sent.
  bool ClearUploadMark(qint64 id);

 private:
  Database& m_db;
};

}  // namespace vls::orders
