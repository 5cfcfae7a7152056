#pragma once

// The calculation commands on an order's specification as a whole, for the
// order and its live child orders (`zakaz` rows whose `parent` is the order's
// `id_server`):
//
// - Calculate ("Рассчитать"): refused for a made or shipped order (text 1199)
//   and for an order whose texture or colour the catalogue lacks (text 1672).
//   Otherwise the positions of the previous automatic calculation (numcomp 1)
//   are marked deleted, the batches they held get their stock back, and the
//   automatic specification is written anew. Positions added by hand and the
//   mounting works stay.
// - DeleteAll ("Удалить все"): after a Yes to text 85, refused from status 3
//   on (text 1197); marks every position of the order, and of its children
//   below status 3, deleted and gives their batches their stock back.
//
// Each command is one transaction whose checks run before anything changes:
// a refusal or a database error leaves the old specification as it was. The
// messages of the run are shown after the commit. The caller rebuilds the
// order totals when a command returns true.

#include "calc/autospec.h"
#include "texts/textid.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::records::zakaz {
struct Row;
}  // namespace vls::records::zakaz

namespace vls::calc {

// What the drawing and cutting tabs know of the order they hold; every
// other order has none of it.
struct DrawnOrder {
  int orderId = 0;  // 0: they hold none
  DrawingExtras extras;
};

class CalcCommands {
 public:
  CalcCommands(vls::Database& db, vls::Prompt& prompt, const CDataCatalog& catalog,
               std::function<QString(vls::TextId)> text, SpecPlace place, AutoSpecSettings settings,
               DrawnOrder drawn = {});

  // Each reads the order row once; the forms handed the row (the current
  // order's, as the orders tab holds it) read only its production status,
  // which the warehouse's shipment or another workstation may have moved
  // since the row was read: a made or shipped order is never recalculated,
  // nor a reserved one cleared, on the word of an older row. The child
  // orders are read in one statement either way.
  bool Calculate(int orderId);
  bool Calculate(const vls::records::zakaz::Row& order);
  bool DeleteAll(int orderId);
  bool DeleteAll(const vls::records::zakaz::Row& order);
  // "Удалить все" in its two halves, for a caller that runs the change in a
  // transaction of its own: the question (asked before anything is opened)
  // and the clearing, which asks nothing.
  bool ConfirmDeleteAll();
  bool ClearAll(const vls::records::zakaz::Row& order);
  // The messages of a run (refusals, notices) are kept from then on instead
  // of shown, for the caller to show once its transaction has ended: no box
  // waits for the user while the order's rows are locked.
  void KeepMessages() { m_keep = true; }
  QStringList TakeMessages() { return std::exchange(m_kept, {}); }

  // Whether the cutting's accepted seams should calculate the order at once:
  // "auto_solve_calc" is 1 and the order has no live automatic position.
  static bool WantsAutoCalculation(vls::Database& db, int orderId, int autoSolveCalc);

 private:
  // The live child orders of the order whose cloud identifier is
  // `id_server`, whole rows in key order; none for an identifier of 0 or less.
  std::vector<vls::records::zakaz::Row> Children(int id_server);
  // `held` with the production status the database holds now; none when the
  // order is gone.
  std::optional<vls::records::zakaz::Row> WithStoredStatus(const vls::records::zakaz::Row& held);
  bool CalculateRow(const vls::records::zakaz::Row& order);
  void ShowNotices(const QStringList& notices);
  void Tell(const QString& message);
  QString Text(vls::TextId id) const { return m_text ? m_text(id) : QString(); }

  vls::Database& m_db;
  vls::Prompt& m_prompt;
  const CDataCatalog& m_catalog;
  std::function<QString(vls::TextId)> m_text;
  SpecPlace m_place;
  AutoSpecSettings m_settings;
  DrawnOrder m_drawn;
  bool m_keep = false;
  QStringList m_kept;
};

}  // namespace vls::calc
