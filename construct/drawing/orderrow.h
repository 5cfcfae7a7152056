#pragma once
// The columns of an order row (table zakaz) that the drawing build reads, and
// the three it writes back: the coordinate text dkoord, the construction state
// steps and the deviation deltaform.
//
// A write happens only when the value differs from the row's. The three are
// derived from the drawing text, so they leave the upload mark canupdate as
// it is: the user's change that made them differ has set it already. Values
// reach SQL only as bound parameters. Statement failures throw vls::DatabaseError.

#include <QString>

#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::drawing {

struct OrderDrawingRow {
  qint64 id_zakaz = 0;
  int steps = 0;
  QString bform;        // drawing text
  QString dkoord;       // coordinate text
  QString qang;         // checked angle questions
  double drawturn = 0;  // turn of the drawing, radians
  QString fpoint;       // part records of a joined ceiling
  int id_color = 0;
  bool spayk = false;
  double kusad = 0;                 // shrink across, fraction
  double kusady = 0;                // shrink along, fraction
  std::optional<double> deltaform;  // null when never reported
};

// The drawing columns of an order row read by a caller (every column it needs
// must be in `row`): the reload reads the row once and builds from it.
OrderDrawingRow OrderDrawingRowOf(const vls::RowSet& row);

// The value of steps after the first valid build: 8 added, and 16 with it when
// the sum lacks it; unchanged when 8 is set already.
int StepsAfterFirstBuild(int steps);

// The deviation as stored: the general number text of the value read back
// (at most 15 significant digits).
double StoredDeviation(double value);

class OrderDrawingStore {
 public:
  explicit OrderDrawingStore(vls::Database& db) : m_db(db) {}

  // A store for a build whose figures are looked at and thrown away (the
  // preview of an outline before it is written): it reads the row and
  // writes nothing, so that it may run inside the caller's transaction.
  static OrderDrawingStore Discarding(vls::Database& db) {
    OrderDrawingStore store(db);
    store.m_writes = false;
    return store;
  }

  // The order row with this key; nothing when there is none.
  std::optional<OrderDrawingRow> Read(qint64 idZakaz);

  // Each writes its column only when it differs from `row` and then updates
  // `row`; returns whether it wrote.
  bool StoreCoordinates(OrderDrawingRow& row, const QString& text);
  bool StoreSteps(OrderDrawingRow& row, int steps);
  bool StoreDeviation(OrderDrawingRow& row, double value);

 private:
  vls::Database& m_db;
  bool m_writes = true;
};

}  // namespace vls::drawing
