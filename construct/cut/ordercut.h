#pragma once
// The cut layout of the current order, run as the last stage of the drawing
// reload: reads the order row's cutting columns, lays the strips over the
// built drawing, counts curves and angles, computes the cut figures, fills the
// cutting shape list, and stores the figures that changed.
//
// Computing and storing are separate steps: ComputeOrderCut reads nothing and
// writes nothing; StoreOrderCut writes in one transaction, and only for a run
// made from the order's accepted settings (a trial pass of the cut search or
// settings still pending acceptance store nothing).

#include "construct/cut/cutcurves.h"
#include "construct/cut/cutfigures.h"
#include "construct/cut/seamrecord.h"
#include "construct/cut/striplayout.h"

#include <QString>

#include <functional>
#include <optional>

namespace vls {
class Database;
class RowSet;
struct Settings;
}  // namespace vls

namespace vls::drawing {
struct DrawingState;
}

namespace vls::cut {

// The columns of the order row the cut layout reads.
struct CutOrderRow {
  qint64 id_zakaz = 0;
  int steps = 0;
  QString bform;
  QString angcurv;
  QString mshov;
  qint64 id_faktura = 0;
  qint64 id_client = 0;
  int id_garpun = 0;
  bool spayk = false;
  bool partm = false;  // a part's order of a divided ceiling
  double kusad = 0;
  double kusady = 0;
  double shovshift = 0;
  std::optional<double> sobr;   // unpaid trimmings area of the order, m²
  std::optional<double> ksobr;  // paid share of the trimmings of the order, percent
  // Those of the client (read only when the client's values are the defaults).
  std::optional<double> clientSobr;
  std::optional<double> clientKsobr;
  bool clientFound = false;
};

// The trimming values of the order's client (`client.sobr`, `ksobr`), read
// only when the client's values are the defaults; `found` false when no
// client has the key or they were not read.
struct ClientTrim {
  bool found = false;
  std::optional<double> sobr;
  std::optional<double> ksobr;
};
ClientTrim ReadClientTrim(vls::Database& db, qint64 clientServerId);

// Reads the row; the client's trimming values too when clientTrimDefaults.
// Nothing when the order does not exist.
std::optional<CutOrderRow> ReadCutOrderRow(vls::Database& db, qint64 idZakaz, bool clientTrimDefaults);
// The same from an order row already read (any row holding the columns
// above), with the steps as they are now and the client's values as read.
CutOrderRow CutOrderRowOf(const vls::RowSet& row, int steps, const ClientTrim& client);

// Settings of the cut layout, from the program settings.
struct CutStageSettings {
  double criticalStripWidth = 1.0;
  int filmCountMode = 2;
  double wasteAreaThreshold = 0;
  double defaultUnpaidTrimArea = 1.5;
  double defaultTrimFraction = 0.5;
  bool clientTrimDefaults = false;
  bool detectCurves = false;
  bool numberLabels = false;
  int lengthDecimals = 1;  // "nDigit": the decimals of the area to pay
  static CutStageSettings From(const vls::Settings& settings);
};

// How a run's figures may be used.
enum class CutRunMode {
  Stored,   // the order's own, accepted settings: the figures are stored
  Pending,  // settings edited but not accepted, or a sheet of another order: shown, never stored
  Trial,    // a trial pass of the cut search: no shapes, nothing stored
};

struct CutStageInputs {
  CutRunMode mode = CutRunMode::Stored;
  // Roll width (cm) of a texture by its identifier; nothing when the catalogue
  // does not know it.
  std::function<std::optional<double>(qint64 idFaktura)> rollWidthOf;
  // The seam settings of the cutting tab when they differ from the record.
  std::optional<SeamSettings> seamOverride;
  bool seamSideImported = false;  // the seam pair came from a file as a side number
  double appliqueLength = 0;
  double photoPrintArea = 0;
};

struct CutStageResult {
  bool ran = false;                     // the drawing was built and the order may be cut
  std::optional<TextId> messageText{};  // a text to show (WrongDataText)
  SeamSettings seam;                    // the settings laid
  SeamChoice choice;
  StripSettings strips;
  FigureSettings figureSettings;
  CutLayout layout;  // in film size
  CurveResult curves;
  CutFigures figures;
  StoredCutFigures stored;
  std::optional<QString> drawingText;  // bform with the translated seam record
  bool seamSideTranslated = false;     // an imported side number was looked up
  bool stored_ = false;                // StoreOrderCut wrote something
};

// The trimming values of the order: its own, else the client's (with
// clientTrimDefaults), else the defaults. Percent for the share.
void TrimValues(const CutOrderRow& row, const CutStageSettings& settings, double& unpaidArea, double& percent);

// Lays the cut of the order over the built drawing. Does not touch the database.
CutStageResult ComputeOrderCut(const CutOrderRow& row, const vls::drawing::DrawingState& drawing,
                               const CutStageSettings& settings, const CutStageInputs& inputs);

// Fills the drawing's cutting shape list (strip-frame contours, seam lines,
// pieces and chosen curves) from a computed run; not for a trial pass.
void FillCutShapes(const CutStageResult& result, vls::drawing::DrawingState& drawing, bool numberLabels);

// Stores the run's figures (and a translated seam record) when the run was
// made from the order's accepted settings; only what changed, in one
// transaction. Returns whether anything was written.
bool StoreOrderCut(vls::Database& db, const CutOrderRow& row, CutStageResult& result, CutRunMode mode);

// The whole stage of the drawing reload: reads the row, computes, fills the
// shapes and stores. Nothing happens when the order does not exist.
CutStageResult RunOrderCutStage(vls::Database& db, qint64 idZakaz, vls::drawing::DrawingState& drawing,
                                const CutStageSettings& settings, const CutStageInputs& inputs);
// The same over the row the reload read (see CutOrderRowOf): computes, fills
// the shapes and stores.
CutStageResult RunOrderCutStage(vls::Database& db, const CutOrderRow& row, vls::drawing::DrawingState& drawing,
                                const CutStageSettings& settings, const CutStageInputs& inputs);

// The figures of a stored order laid and stored as the drawing reload lays
// and stores them when the order is opened: its drawing built on the side
// (the build's own writes included), its cut from its accepted settings, the
// roll width from the texture's row. For orders written with a cut but
// without its figures: the part orders an order file or a copy brings, which
// their ceiling prices before anyone opens them. False when the order's
// measurements are not given or its drawing does not build.
bool StoreFiguresOfStoredOrder(vls::Database& db, qint64 idZakaz, const vls::Settings& settings);

// The cut layout of a stored order as its drawing reload lays it, for a
// sheet printed for that order while another one is open (a divided
// ceiling's sheet printing its part orders' strips): the drawing built into
// `drawing` with a store that writes nothing, the cut laid from its accepted
// settings and nothing stored. Not `ran` when the order's measurements are
// not given or its drawing does not build.
CutStageResult LayStoredOrderCut(vls::Database& db, qint64 idZakaz, const vls::Settings& settings,
                                 vls::drawing::DrawingState& drawing);

}  // namespace vls::cut
