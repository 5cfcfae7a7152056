#pragma once
// The smaller writes of the cutting tab on the current order row: the note
// for the cutting workshop and the curved sides of the drawing (column
// angcurv, "0;3;4;" ascending). Each is one update keyed by id_zakaz with
// bound values; failures throw vls::DatabaseError.

#include <QString>

#include <optional>
#include <vector>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::editor::cut {

// Characters the order row keeps of a cutting note.
int CuttingNoteWidth();

// Stores the note (cut to the column's width; an empty note stays an empty
// text) and marks the row for upload. False without an order.
bool StoreCuttingNote(vls::Database& db, qint64 idZakaz, const QString& note);

// The curve text of the ticked sides in list order; null when none is ticked.
std::optional<QString> CurveSidesText(const std::vector<bool>& ticked);
// Every side of a list of `count` sides; null for an empty list.
std::optional<QString> AllCurveSides(int count);

// Writes the curve text (null: no curved side) and nulls the figures derived
// from it (dang, dcut, dscut). `markUpload` sets canupdate = 1 (the range
// selection leaves it as it is).
void StoreCurveSides(vls::Database& db, qint64 idZakaz, const std::optional<QString>& sides, bool markUpload);

// The summary captions of the order card after a cut: angles, area to pay,
// perimeter, curves and cut-outs, each its caption text followed by the row's
// stored figure. Without a laid cut (or an order) the bare captions; the
// additions caption is always reset to its bare text.
struct CardSummary {
  QString angles, area, perimeter, curves, cutouts, additions;
};
struct CardSummaryOptions {
  int decimals = 1;                 // decimals of the displayed figures
  bool clientDayPerimeter = false;  // the perimeter shows the client's total of the day too
};
CardSummary OrderCardSummary(vls::Database& db, qint64 idZakaz, bool laid, const vls::TextTable& texts,
                             const CardSummaryOptions& options);

// The range selection of the curves list: a plain click sets the anchor
// (the first plain click after a range), a Shift click gives the range from
// the anchor to the clicked side. Kept for the whole run of the program.
class CurveRangeSelection {
 public:
  // A mouse-up on side `selected`; the range text to write, if any.
  std::optional<QString> MouseUp(bool shift, int selected);

 private:
  int m_clicks = 0;
  int m_anchor = 0;
};

}  // namespace vls::editor::cut
