#pragma once
// The build of the current order's drawing from its order row: vertex
// coordinates (a triangle directly, the stored coordinate text, or the
// construction engine's solve with an optional local refinement), the angle
// questions and grids, the construction state, the element legend, the
// figures of the drawing text applied to the outline, the choosers, turning,
// fitting, shape lists and ruler lines, and the deviation report.
//
// Headless: the build reads the order row through OrderDrawingStore (or
// takes the row a caller has read already), writes it through the store,
// leaves the drawing in a DrawingState and returns what the windows show in a
// DrawingBuildReport. It writes dkoord, steps and deltaform only when they
// change (leaving the upload mark alone); a failing write is reported in the
// report's errors and the build goes on.
//
// Main thread, one build at a time; it calls the engine, which is not
// re-entrant.

#include "construct/drawing/anglegrids.h"
#include "construct/drawing/coordinates.h"
#include "construct/drawing/deviation.h"
#include "construct/drawing/drawingstate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class CVLSConstruct;
class RecordParser;

namespace vls {
class Prompt;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::drawing {

class BuildProgress;
class OrderDrawingStore;
struct BuildRun;  // the state of one build, shared by its phases (buildrun.h)
class PictureNames;
struct OrderDrawingRow;

// What the windows around the build contribute.
struct DrawingViewInputs {
  bool OrderLoaded = true;   // false while an order is being loaded: the build does nothing
  bool MirrorView = false;   // the drawing is shown mirrored left to right
  bool IndexLabels = false;  // points are named by numbers
  bool ConstructionTabActive = false;
  bool RulerToolDown = false;                 // the shapes tab's ruler tool
  QString ZoomText = QStringLiteral("100%");  // zoom of the shapes canvas
  int ShapesPictureWidth = 800;               // the shapes picture
  int ShapesPictureHeight = 600;
  int SchemePictureWidth = 200;  // the small scheme picture
  int BasePictureWidth = 800;    // the construction picture
  int BasePictureHeight = 600;
  QString BaseRulerText;     // unsaved ruler records of the construction canvas (kind 56)
  QString RulerDrawingText;  // unsaved ruler records of the shapes canvas (kind 55)
  int LegendSelection = -1;  // the legend line selected before the build
};

// What the choosers of points, sides and contours offer after a build.
struct PointChoosers {
  QStringList pointNames;   // every point label, running order
  QStringList sideNames;    // every side name
  int pointMaximum = -1;    // largest running point number
  int seamPairMaximum = 1;  // P (P - 1) / 2 + 1
  QStringList contourNames;
  QString elementCountCaption;  // "Дополнения: " and the number of legend lines
};

struct DrawingBuildReport {
  bool ran = false;  // the order was loaded and its row found
  // The user stopped the solve of the outline through the progress window:
  // the build changed neither the drawing state nor the order row, so the
  // previous drawing stays as it was, and the rest of the report is empty.
  bool cancelled = false;
  QStringList messages;  // records refused, triangle sides in error
  QStringList errors;    // failed database statements, malformed drawing text
  bool coordinatesStored = false;
  bool stepsStored = false;
  int storedSteps = 0;  // the steps written when stepsStored, so a caller holding the row need not read it again
  bool deviationStored = false;

  bool solved = false;  // the engine found the layout in this build
  RefineOutcome refinement;
  QString unsolvedAnglesText;      // painted on the shapes canvas before a solve
  bool partialViewNeeded = false;  // the outline was not built: the partial view shows what can be
  bool clearShapesPicture = false;

  AngleQuestions angleQuestions;
  bool angleQuestionsVisible = false;
  QList<QStringList> pointsGrid;
  QList<QStringList> anglesGrid;

  DeviationReport deviation;
  QString deviationCaption;                                  // the label's text ("" when there is none)
  QList<std::pair<std::pair<int, int>, QString>> pairTexts;  // sides-tree text per measured pair (i < j)

  PointChoosers choosers;
  bool legendRebuilt = false;
  bool showCenterButton = false;

  // Tabs after the build. A failed construction locks the later tabs.
  bool shapesTabEnabled = false;
  bool cuttingTabEnabled = false;
  bool mountingTabEnabled = false;
  bool constructionFailed = false;
  bool drawRulerOverlay = false;
};

// Empties the room of `state`: its vertices, contours and element lines,
// and the shapes made of them. What a build of another order (or of no
// order) starts from, so that no view, editor or export ever takes the room
// of the order built before as this one's.
void EmptyBuiltRoom(DrawingState& state);

class OrderDrawingBuilder {
 public:
  // The engine, the shared record reader and the texts are the main window's;
  // the settings are read at every build.
  OrderDrawingBuilder(CVLSConstruct& engine, RecordParser& parser, const vls::TextTable& texts,
                      const vls::Settings& settings);

  // The progress window of the long steps (may be null; not owned). Outlines
  // of 21 vertices and more show it while they are solved and the engine polls
  // it; a window that asks to stop ends the build with the report's
  // `cancelled` set and the previous drawing left as it was.
  void SetProgress(BuildProgress* progress) { m_progress = progress; }
  void SetPrompt(vls::Prompt* prompt) { m_prompt = prompt; }
  void SetPictures(PictureNames* pictures) { m_pictures = pictures; }

  // Rebuilds `state` from the order row `idZakaz`, read through `store`.
  DrawingBuildReport Build(OrderDrawingStore& store, qint64 idZakaz, const DrawingViewInputs& view,
                           DrawingState& state);
  // Rebuilds `state` from an order row the caller has read already; the
  // writes go through `store`.
  DrawingBuildReport Build(OrderDrawingStore& store, const OrderDrawingRow& row, const DrawingViewInputs& view,
                           DrawingState& state);

 private:
  void ReadMeasurements(BuildRun& run);
  void KeepMeasurements(BuildRun& run);
  bool SolvesOutline(const BuildRun& run) const;
  bool SolveOutline(BuildRun& run);
  void PlaceVertices(BuildRun& run);
  void FinishOutline(BuildRun& run);
  void MarkFirstBuild(BuildRun& run);
  void BuildElements(BuildRun& run);
  void FailOverflowedElements(BuildRun& run);
  void RefreshChoosers(BuildRun& run);
  void PlaceViews(BuildRun& run);
  void ReportDeviation(BuildRun& run);

  CVLSConstruct& m_engine;
  RecordParser& m_parser;
  const vls::TextTable& m_texts;
  const vls::Settings& m_settings;
  BuildProgress* m_progress = nullptr;
  vls::Prompt* m_prompt = nullptr;
  PictureNames* m_pictures = nullptr;
};

}  // namespace vls::drawing
