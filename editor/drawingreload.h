#pragma once
// The drawing reload: the one routine that turns the current order row into
// the state of every drawing view. A change of the current order, every
// editing tool, undo and redo and the drawing import call it after their
// write. It reads the row (never writes it itself), works out which drawing
// tabs the `steps` bits open, reads the measurements, runs the drawing build
// (construct/drawing, which may store dkoord, steps and deltaform) and then
// the later stages that other parts of the program register.
//
// Later stages (multi-texture view, cut layout, mounting plan, print pages)
// join through ReloadStages: named callbacks run in the order of their rank
// after the build, each receiving the order, its record and the built drawing,
// to which a stage may add what it makes (the cut layout its CutShapes).
// A stage that throws is reported in the outcome and the next stage runs.
//
// Main thread only; not re-entrant.

#include "construct/cut/ordercut.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/orderdrawingbuild.h"
#include "construct/vlsconstructunit.h"
#include "editor/measurements.h"
#include "geometry/recordparser.h"
#include "orders/store/orderstore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vls {
class Database;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {
class BuildProgress;
}

namespace vls::editor {

// What a stage receives.
struct ReloadContext {
  qint64 orderId = 0;
  const vls::orders::OrderRecord& order;  // the order row as read by this reload
  // The client's trimming values, read with the row when the client's values
  // are the defaults (`client_obrez` 1); not found otherwise.
  const vls::cut::ClientTrim& clientTrim;
  vls::drawing::DrawingState& drawing;  // the built drawing (stages add their shapes, e.g. CutShapes)
  const vls::drawing::DrawingBuildReport& build;
  int steps = 0;                 // the order's steps after the build
  bool orderListHasRows = true;  // the cut layout and mounting plan run only then
};

// Ranks of the stages the program knows; stages of the same rank run in the
// order they were added.
enum StageRank : int {
  RankMultiTexture = 100,  // multi-texture view
  RankCutLayout = 200,     // cut layout of strips and seams (needs MeasurementsGiven)
  RankMountingPlan = 300,  // mounting plan (needs MeasurementsGiven)
  RankPrintPages = 400,    // diagonal trees and the shown print page
};

class ReloadStages {
 public:
  using Stage = std::function<void(const ReloadContext&)>;

  // Adds or replaces (same name) a stage.
  void Add(const QString& name, int rank, Stage stage);
  void Remove(const QString& name);
  QStringList Names() const;  // in running order

  // Runs every stage in order; the messages of the stages that threw.
  QStringList Run(const ReloadContext& context) const;
  // Runs the stage `name` alone (nothing when there is none); its message if it threw.
  QStringList RunOne(const QString& name, const ReloadContext& context) const;

 private:
  struct Entry {
    QString name;
    int rank = 0;
    Stage stage;
  };
  static void RunEntry(const Entry& e, const ReloadContext& context, QStringList& errors);
  std::vector<Entry> m_entries;
};

// Enabled state of the drawing tabs after a reload; nothing = the tab keeps
// its state.
struct DrawingTabs {
  std::optional<bool> construction, shapes, multi, cutting, mounting, print, calc, invoices;
  std::optional<bool> calcMenu;  // the menu item "Калькуляция"
  bool cutAccepted = false;      // the accept button reads "Принято"
  bool orderShown = true;        // false: no tab keeps a mark of an order (the cut's icon)
};

// The tab rules of the `steps` bits and the order kind.
struct TabInputs {
  int steps = 0;
  bool spayk = false;      // a ceiling welded from parts
  bool fmultfakt = false;  // a part order of a multi-texture ceiling
  int status = 0;
  int nsatzak = 0;
  bool constructTabByStage = false;  // ini pre_const_dis = 1
  bool componentsMode = false;       // the order list shows component orders
};
DrawingTabs TabsOfOrder(const TabInputs& in);
// No order shown (a search that finds nothing, an empty list), or its row
// not read: the tabs of an order's drawing (construction, shapes, parts,
// cut, mounting, sheets) close, so that none shows the order shown before
// and no tool of theirs waits for an order to work on.
DrawingTabs TabsWithoutOrder();

// The order's cutting columns as the cut layout reads them, with the steps as
// they are after the build and the client's trimming values as read.
vls::cut::CutOrderRow CutOrderRowOf(const vls::orders::OrderRecord& order, int steps,
                                    const vls::cut::ClientTrim& client);

// The trimming, shrink and seam figures of the cutting tab read from the row.
struct CuttingFigures {
  double ShrinkAcross = 0, ShrinkAlong = 0, SeamAllowance = 0;
  double UnpaidTrimArea = 0, TrimPercent = 0;
  bool PanelsFromBelow = false;
  bool HasElementRecords = false;
  bool CurvesMode = false;
};

// What the windows around the reload contribute.
struct ReloadInputs {
  bool orderLoaded = true;  // the order card was filled (false: the build does nothing)
  bool orderListHasRows = true;
  bool componentsMode = false;
  vls::drawing::DrawingViewInputs view;
};

struct ReloadOutcome {
  bool ran = false;                 // the order row was found
  vls::orders::OrderRecord order;   // as read (empty when not found)
  int steps = 0;                    // after the build
  vls::cut::ClientTrim clientTrim;  // read with the row when `client_obrez` is 1
  DrawingTabs tabs;
  CuttingFigures cutting;
  MeasureState measures;
  bool constructRequested = false;  // at most AutoConstructLimit vertices
  vls::drawing::DrawingBuildReport build;
  QStringList stageErrors;
};

class DrawingReload {
 public:
  DrawingReload(vls::Database& db, const vls::TextTable& texts, const vls::Settings& settings);

  static constexpr int AutoConstructLimit = 60;

  ReloadStages& Stages() { return m_stages; }
  // The main window's construction engine, for reading its build settings.
  const CVLSConstruct& Engine() const { return m_engine; }
  vls::drawing::DrawingState& Drawing() { return m_drawing; }
  const vls::drawing::DrawingState& Drawing() const { return m_drawing; }

  // Set by the measurement tools: the next build solves the vertices from the
  // measurements instead of taking the stored coordinates (the build clears it
  // once it built).
  void SolveFromMeasurements() { m_drawing.IgnoreStoredCoordinates = true; }
  // The next build takes the stored coordinates where the row has them.
  void KeepStoredCoordinates() { m_drawing.IgnoreStoredCoordinates = false; }
  // Another order becomes current: its stored coordinates count again.
  void OrderChanged() { KeepStoredCoordinates(); }
  // No order is shown (an empty list), or the order has gone: the drawing
  // holds no room, so that nothing shows or stores the room built before.
  void ForgetRoom() { vls::drawing::EmptyBuiltRoom(m_drawing); }

  // Rebuilds every drawing view of order `idZakaz`. `progress` (optional)
  // shows the solve of a large outline and may offer to cancel it.
  ReloadOutcome Run(qint64 idZakaz, const ReloadInputs& in, vls::drawing::BuildProgress* progress = nullptr);

  // The contours order `idZakaz` would have with the drawing text `bform`:
  // built on a drawing of its own with an engine of its own, the row's
  // writes of that build rolled back. Nothing when the order does not exist
  // or its outline does not build.
  std::optional<std::pair<DoubleRows, DoubleRows>> PreviewContours(qint64 idZakaz, const QString& bform,
                                                                   const ReloadInputs& in);

  // The drawing build alone (the "Построение" button, a new grid step).
  vls::drawing::DrawingBuildReport Build(qint64 idZakaz, const ReloadInputs& in, bool constructRequested,
                                         vls::drawing::BuildProgress* progress = nullptr);

 private:
  // The build from `order` when the caller has read it already, else from
  // the row the build reads itself.
  vls::drawing::DrawingBuildReport BuildFrom(qint64 idZakaz, const vls::orders::OrderRecord* order,
                                             const ReloadInputs& in, bool constructRequested,
                                             vls::drawing::BuildProgress* progress);

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  const vls::Settings& m_settings;
  CVLSConstruct m_engine;
  RecordParser m_parser;
  vls::drawing::DrawingState m_drawing;
  ReloadStages m_stages;
};

}  // namespace vls::editor
