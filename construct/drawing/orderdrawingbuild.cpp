/*
 * Runs one build of an order's drawing: measurements are read, vertices placed, the outline
 * finished, elements built and the deviation reported. Data passes between the steps in a
 * BuildRun, while the lasting result goes to DrawingState and what the caller should show goes to
 * the report. Reading and solving come before the state is emptied, so a stopped solve changes
 * nothing in it. After that, DrawingValid decides whether the next step may run.
 */
#include "construct/drawing/orderdrawingbuild.h"

#include "construct/drawing/buildrun.h"
#include "construct/drawing/coordinates.h"
#include "construct/drawing/figurestage.h"
#include "construct/drawing/pointlabels.h"
#include "construct/drawing/progress.h"
#include "construct/outline.h"
#include "construct/vlsconstructunit.h"
#include "geometry/recordparser.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

namespace {

// Shrink factor of the film: 1 - shrink for a shrink in [0, 1), else 1.
double ShrinkFactor(double shrink) { return shrink >= 0 && shrink < 1 ? 1 - shrink : 1.0; }

// Runs one write of the build; a failure is reported and the build goes on.
template <class Write>
bool GuardedWrite(DrawingBuildReport& report, Write&& write) {
  // Only a DatabaseError is caught; any other exception leaves the build. False can mean that the
  // write itself answered false or that it failed, so a caller that must tell the two apart
  // compares the length of report.errors, as ReportDeviation does.
  try {
    return write();
  } catch (const vls::DatabaseError& e) {
    report.errors.append(e.message());
    return false;
  }
}

// Empties the shapes of the drawing while no order is loaded.
void ClearElements(DrawingState& state) {
  state.ElementContours.clear();
  state.OutlineContours.clear();
  state.CutShapes.clear();
  state.ElementLines.clear();
}

// Empties what a build makes, before it makes it anew: a build that places
// no room leaves none.
void ResetBuiltDrawing(DrawingState& state, const QString& outerContourName) {
  EmptyBuiltRoom(state);
  state.ContourNames = QStringList{outerContourName};
}

}  // namespace

// Empties what was built but leaves the inputs alone: VertexCount, the measured distances, the
// given angles and the flags SolveRequested and IgnoreStoredCoordinates keep their values.
void EmptyBuiltRoom(DrawingState& state) {
  ClearElements(state);
  state.DrawingValid = false;
  state.VertexX.clear();
  state.VertexY.clear();
  state.VertexPlaced.clear();
  for (DoubleRows* rows :
       {&state.ContourX, &state.ContourY, &state.LineX, &state.LineY, &state.SecondLineX, &state.SecondLineY,
        &state.GuideLineX, &state.GuideLineY, &state.CurveBaseX, &state.CurveBaseY})
    rows->clear();
  state.PointListRows.clear();
  state.CurveElementNumbers.clear();
  state.ContourPointIndex.clear();
  state.CurveLength = 0;
  state.CurveLengthShrunk = 0;
  state.CurvePointCount = 0;
  state.TransitionWallLength = 0;
  state.OutlinePointCount = 0;
  state.ContourCount = 0;
}

OrderDrawingBuilder::OrderDrawingBuilder(CVLSConstruct& engine, RecordParser& parser, const vls::TextTable& texts,
                                         const vls::Settings& settings)
    : m_engine(engine), m_parser(parser), m_texts(texts), m_settings(settings) {}

DrawingBuildReport OrderDrawingBuilder::Build(OrderDrawingStore& store, qint64 idZakaz, const DrawingViewInputs& view,
                                              DrawingState& state) {
  // Tested before the store is read, so without a loaded order no row is asked for.
  if (!view.OrderLoaded) {
    ClearElements(state);
    return {};
  }
  std::optional<OrderDrawingRow> row;
  try {
    row = store.Read(idZakaz);
  } catch (const vls::DatabaseError& e) {
    DrawingBuildReport report;
    // A failed read and a missing row both empty the drawing, so that the room built before does
    // not stay on view under this order.
    ResetBuiltDrawing(state, m_texts.text(TextOuterContour));
    report.errors.append(e.message());
    return report;
  }
  if (!row) {
    DrawingBuildReport report;
    ResetBuiltDrawing(state, m_texts.text(TextOuterContour));
    report.errors.append(m_texts.text(TextOrderNotFound).arg(idZakaz));
    report.drawRulerOverlay = view.RulerToolDown && !state.VertexX.empty();
    return report;
  }
  return Build(store, *row, view, state);
}

DrawingBuildReport OrderDrawingBuilder::Build(OrderDrawingStore& store, const OrderDrawingRow& row,
                                              const DrawingViewInputs& view, DrawingState& state) {
  DrawingBuildReport report;
  if (!view.OrderLoaded) {
    ClearElements(state);
    return report;
  }
  BuildRun run{store, view, state, report, row, {}, 1.0, 1.0, 0, {}, {}, std::nullopt};

  // Solving a large outline is the one step of a build the user may stop. It
  // runs before the build changes anything, so that a stopped build leaves
  // the previous drawing, and the order row, as they were.
  ReadMeasurements(run);
  if (SolvesOutline(run) && !SolveOutline(run)) {
    DrawingBuildReport stopped;
    stopped.cancelled = true;
    return stopped;
  }
  ResetBuiltDrawing(state, m_texts.text(TextOuterContour));
  // Moves the measurements out of the run, which is why SolveOutline must be done with them by
  // now. Later steps read them from the state.
  KeepMeasurements(run);

  report.ran = true;
  run.shrinkFactorX = ShrinkFactor(run.row.kusad);
  run.shrinkFactorY = ShrinkFactor(run.row.kusady);

  SplitBySemicolon(run.records, run.row.bform);
  const int n = state.VertexCount;
  // Until the angles are known the grid is laid out from n zeros, and the loop below blanks their
  // column from row 1 on, leaving the heading row. FinishOutline replaces the grid once the
  // outline stands.
  report.anglesGrid = AnglesGridRows(std::vector<double>(static_cast<size_t>(std::max(n, 0)), 0.0), 0, view.IndexLabels,
                                     m_texts.text(TextAngleColumn), m_texts.text(TextDegreesColumn));
  for (qsizetype i = 1; i < report.anglesGrid.size(); ++i) report.anglesGrid[i][1].clear();

  if (n >= 1) {
    state.RefineLayout = (run.row.steps & OrderSteps::RefineLayout) != 0;
    state.VertexX.assign(static_cast<size_t>(n), 0.0);
    state.VertexY.assign(static_cast<size_t>(n), 0.0);
    state.VertexPlaced.assign(static_cast<size_t>(n), false);
    // Without given measurements the vertices stay unplaced. This branch reports no failed
    // construction, as nothing was tried.
    if (!(run.row.steps & OrderSteps::MeasurementsGiven)) {
      // Nothing of this order is to be built yet.
      report.clearShapesPicture = true;
      state.DrawingValid = false;
    } else {
      PlaceVertices(run);
      // DrawingValid is tested anew between the steps because a step can withdraw it. An
      // overflowed record clears it after the elements were built, and the build then ends in the
      // failed branch below, without choosers, views or a deviation.
      if (state.DrawingValid) {
        FinishOutline(run);
        MarkFirstBuild(run);
        BuildElements(run);
      }
      if (state.DrawingValid && !run.overflowedRecord.isEmpty()) FailOverflowedElements(run);
      if (state.DrawingValid) {
        RefreshChoosers(run);
        PlaceViews(run);
        ReportDeviation(run);
        MarkFirstBuild(run);
        report.mountingTabEnabled = true;
        report.cuttingTabEnabled = true;
      } else {
        report.constructionFailed = true;
        report.partialViewNeeded = true;
      }
      // A request to solve counts for one build, whether that succeeded or failed. A stopped solve
      // returns before this line, so its request stays set.
      state.SolveRequested = false;
    }
  }
  report.drawRulerOverlay = view.RulerToolDown && !state.VertexX.empty();
  return report;
}

// Writes into the run and the report but not into the state, because the build may still be
// stopped after this.
void OrderDrawingBuilder::ReadMeasurements(BuildRun& run) {
  run.vertexCount = 0;
  run.measured.clear();
  run.givenAngles.clear();
  // An unreadable text leaves the vertex count at 0. SolvesOutline then declines, and the build
  // goes on to leave an empty drawing with the error in the report.
  if (!m_engine.ParseMeasureText(run.row.bform)) {
    run.report.errors.append(m_texts.text(TextDrawingUnreadable).arg(run.row.id_zakaz));
    return;
  }
  const int n = m_engine.VertexCount;
  run.vertexCount = n;
  run.measured.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  run.givenAngles.assign(static_cast<size_t>(n), AngleRecord{});
  for (int i = 0; i < n; ++i) {
    const auto si = static_cast<size_t>(i);
    for (int j = 0; j < n; ++j)
      run.measured[si][static_cast<size_t>(j)] = m_engine.Distances[si][static_cast<size_t>(j)];
    run.givenAngles[si] = m_engine.AngleTable[si];
  }
}

void OrderDrawingBuilder::KeepMeasurements(BuildRun& run) {
  DrawingState& s = run.state;
  s.VertexCount = run.vertexCount;
  s.MeasuredDistances = std::move(run.measured);
  s.GivenAngles = std::move(run.givenAngles);
}

// Whether this build solves the outline with the engine (see PlaceVertices):
// it is to be built, is no triangle, has no usable stored layout, and the
// caller asked for a solve.
bool OrderDrawingBuilder::SolvesOutline(const BuildRun& run) const {
  // These tests must match the branches of PlaceVertices. Its solving branch dereferences
  // run.solved without a test, so if it were entered in a case refused here it would read an empty
  // optional.
  const int n = run.vertexCount;
  if (n < 1 || n == 3 || !(run.row.steps & OrderSteps::MeasurementsGiven)) return false;
  if (!run.state.IgnoreStoredCoordinates && !run.row.dkoord.isEmpty()) return false;
  return run.state.SolveRequested;
}

bool OrderDrawingBuilder::SolveOutline(BuildRun& run) {
  const int n = run.vertexCount;
  // Outlines from 21 vertices show the progress window, and only those can
  // be stopped from it.
  BuildProgress* progress = n >= 21 ? m_progress : nullptr;
  if (progress) {
    progress->SetText(m_texts.text(TextBuilding));
    progress->SetPosition(0);
    progress->AllowCancel(true);
    progress->Show();
  }
  SolvedOutline solved;
  // The solver gets the measured distances twice: as its input and as the starting content of the
  // table it may change. The measured ones can therefore be compared with the result later.
  solved.computed = run.measured;
  // Passes on just the angles whose flag is exactly 1; the other entries stay at their defaults.
  std::vector<AngleRecord> angles(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (run.givenAngles[static_cast<size_t>(i)].flag == 1.0)
      angles[static_cast<size_t>(i)] = run.givenAngles[static_cast<size_t>(i)];
  std::vector<int> placed(static_cast<size_t>(n), 0);
  solved.x.assign(static_cast<size_t>(n), 0.0);
  solved.y.assign(static_cast<size_t>(n), 0.0);
  double error = 100000.0;
  m_engine.SolveMode = m_settings.construct_only_side;
  m_engine.Progress = progress;
  solved.ok = m_engine.SolveCoordinates(run.measured, solved.computed, angles, placed, solved.x, solved.y, error, n,
                                        m_settings.f_Peres);
  // The engine outlives this call, so the progress pointer and the solve mode are put back to
  // neutral and do not carry over into later work with it.
  m_engine.Progress = nullptr;
  m_engine.SolveMode = 0;
  const bool stopped = m_engine.SolveCancelled;
  if (progress) progress->AllowCancel(false);
  if (m_progress) m_progress->Close();
  // Only a stop by the user counts as false. A solve that found no layout still returns true with
  // ok unset, and PlaceVertices then leaves the vertices unplaced.
  if (stopped) return false;
  run.solved = std::move(solved);
  return true;
}

void OrderDrawingBuilder::PlaceVertices(BuildRun& run) {
  DrawingState& s = run.state;
  DrawingBuildReport& report = run.report;
  const int n = s.VertexCount;
  s.DrawingValid = false;
  // Starts as a copy of the measured distances and is replaced only by a successful solve, so
  // triangles and stored layouts keep the measured values here.
  s.SolvedDistances = s.MeasuredDistances;
  s.DiagonalCount = DiagonalCounts(s.MeasuredDistances, n);
  s.AngleQuestionItems = ReadAngleQuestionText(run.row.qang);

  int degenerate = 0;
  if (n == 3) {
    s.IgnoreStoredCoordinates = false;
    // A triangle needs no solver. If its sides contradict each other, degenerate is set to 3,
    // which equals n and so makes the drawing invalid at the end, whatever was placed.
    if (PlaceTriangle(s.MeasuredDistances, s.VertexX, s.VertexY, s.VertexPlaced) == TriangleLayout::Contradictory) {
      const QString message =
          m_texts.text(TextTriangleSides) + QStringLiteral(" ABC ") + m_texts.text(TextGivenWithErrors);
      // With a prompt the user is warned at once; without one the text goes into the report, so it
      // is given one way or the other but not twice.
      if (m_prompt)
        m_prompt->warning(QString(), message);
      else
        report.messages.append(message);
      degenerate = 3;
    }
  } else if (!s.IgnoreStoredCoordinates && !run.row.dkoord.isEmpty()) {
    // A stored text that cannot be read is marked to be passed over, so that a later build with a
    // solve request can go to the solver. ReportDeviation takes the mark back after a valid build.
    if (!ReadCoordinateText(run.row.dkoord, n, s.VertexX, s.VertexY, s.VertexPlaced)) s.IgnoreStoredCoordinates = true;
    degenerate = DegeneracyCount(s.VertexX);
  } else if (s.SolveRequested) {
    report.unsolvedAnglesText = m_texts.text(TextUnsolvedAngles);
    for (int i = 0; i < n; ++i) report.unsolvedAnglesText += PointLabel(i, run.view.IndexLabels) + u' ';
    const SolvedOutline& solved = *run.solved;  // solved before the build began
    if (solved.ok) {
      report.solved = true;
      s.VertexX = solved.x;
      s.VertexY = solved.y;
      s.VertexPlaced.assign(static_cast<size_t>(n), true);
      s.SolvedDistances = solved.computed;
      if (s.RefineLayout)
        report.refinement =
            RefineLayout(s.MeasuredDistances, s.VertexX, s.VertexY, m_progress, m_texts.text(TextRefining));
    }
    degenerate = DegeneracyCount(s.VertexX);
  }
  // A vertex the solve or the stored text put at infinity (or not at a number)
  // is not placed: the drawing cannot be built on it.
  for (size_t i = 0; i < s.VertexPlaced.size() && i < s.VertexX.size(); ++i)
    if (!std::isfinite(s.VertexX[i]) || !std::isfinite(s.VertexY[i])) {
      // The zeros keep infinities and NaN out of later sums, while the cleared flag makes the
      // drawing invalid below.
      s.VertexPlaced[i] = false;
      s.VertexX[i] = s.VertexY[i] = 0.0;
    }
  // Also covers the case where no branch above placed anything, as with no stored layout and no
  // solve request: the flags are still false from Build. Degeneracy fails the drawing only when it
  // reaches all vertices: with n = 5 a count of 5 does, a count of 4 does not.
  const bool allPlaced = std::all_of(s.VertexPlaced.begin(), s.VertexPlaced.end(), [](bool p) { return p; });
  s.DrawingValid = allPlaced && degenerate != n;
  if (!allPlaced) report.messages.append(m_texts.text(TextSidesUndefined));
}

void OrderDrawingBuilder::FinishOutline(BuildRun& run) {
  DrawingState& s = run.state;
  DrawingBuildReport& report = run.report;
  vls::construct::StandardPosition(s.VertexX, s.VertexY, s.VertexCount > 3);
  const bool keep = run.row.steps & OrderSteps::CoordinatesKept;
  // Stored only after a fresh solve, and before the mirroring and the shift below. The stored text
  // thus holds the layout without the answers to the angle questions, which are applied again on
  // each build that does not keep its coordinates.
  if (!keep && s.SolveRequested)
    report.coordinatesStored =
        GuardedWrite(report, [&] { return run.store.StoreCoordinates(run.row, CoordinateText(s.VertexX, s.VertexY)); });
  if (!keep) {
    report.angleQuestions = BuildAngleQuestions(s.DiagonalCount, s.AngleQuestionItems, run.view.IndexLabels);
    report.angleQuestionsVisible = !report.angleQuestions.lines.isEmpty();
    for (size_t line = 0; line < report.angleQuestions.vertices.size(); ++line)
      if (report.angleQuestions.checked[line]) MirrorVertex(s.VertexX, s.VertexY, report.angleQuestions.vertices[line]);
  }
  // Comes after the mirroring, which can move vertices. The grids and angles below are taken from
  // these final positions.
  ShiftToOrigin(s.VertexX, s.VertexY);
  report.pointsGrid = PointsGridRows(s.VertexX, s.VertexY, m_settings.nDigit, run.view.IndexLabels);
  s.VertexAngles = VertexAnglesOf(s.VertexX, s.VertexY);
  report.anglesGrid = AnglesGridRows(s.VertexAngles, m_settings.nDigit, run.view.IndexLabels,
                                     m_texts.text(TextAngleColumn), m_texts.text(TextDegreesColumn));
}

void OrderDrawingBuilder::FailOverflowedElements(BuildRun& run) {
  DrawingState& s = run.state;
  s.DrawingValid = false;
  // Nothing of the figures is kept (every view would paint or cut it): the
  // contours go back to the outline alone.
  SetUpFigureStage(s, false);
  // Works on the state just after SetUpFigureStage has put the outline back as contour 0; the
  // count below must follow that call, or it would still include contours of the figures.
  s.CurveLengthShrunk = s.TransitionWallLength = 0;
  s.ElementContours.clear();
  s.ContourCount = NonEmptyContourCount(s.ContourX);
  QString record = run.overflowedRecord;  // named as typed, without its closing ";"
  while (record.endsWith(u';')) record.chop(1);
  run.report.messages.append(m_texts.text(TextConstructionError) + u' ' + record);
  // MarkFirstBuild has already enabled both tabs earlier in this build, so they are switched off
  // again here.
  run.report.shapesTabEnabled = false;
  run.report.cuttingTabEnabled = false;
}

void OrderDrawingBuilder::MarkFirstBuild(BuildRun& run) {
  const int steps = StepsAfterFirstBuild(run.row.steps);
  // Writes only when the steps would change, so a repeated call in one build stores nothing if the
  // row already holds the new value. The tabs below are enabled even when the write fails.
  if (steps != run.row.steps && GuardedWrite(run.report, [&] { return run.store.StoreSteps(run.row, steps); })) {
    run.report.stepsStored = true;
    run.report.storedSteps = run.row.steps;
  }
  run.report.shapesTabEnabled = true;
  run.report.cuttingTabEnabled = true;
}

void OrderDrawingBuilder::ReportDeviation(BuildRun& run) {
  DrawingState& s = run.state;
  DrawingBuildReport& report = run.report;
  report.deviation = MeasureDeviationReport(s.MeasuredDistances, s.VertexX, s.VertexY, m_settings.tPogr,
                                            m_settings.PogrMax, m_settings.nDigit, m_texts);
  report.deviationCaption = report.deviation.caption;
  // Reached only with a valid drawing, so from the next build on the stored coordinates count
  // again.
  s.IgnoreStoredCoordinates = false;
  const qsizetype errorsBefore = report.errors.size();
  report.deviationStored =
      GuardedWrite(report, [&] { return run.store.StoreDeviation(run.row, report.deviation.reported); });
  // The label warns of a deviation the order row holds: when the value could
  // not be stored the label stays in its plain colour.
  if (report.errors.size() > errorsBefore) report.deviation.labelRed = false;
  // Takes each pair once, with j above i: four vertices make six pairs. A pair without a deviation
  // text is left out of the report.
  for (int i = 0; i < s.VertexCount; ++i)
    for (int j = i + 1; j < s.VertexCount; ++j)
      if (const auto text = PairDeviationText(s.MeasuredDistances, s.VertexX, s.VertexY, i, j, m_settings.nDigit,
                                              run.view.IndexLabels))
        report.pairTexts.append({{i, j}, *text});
}

}  // namespace vls::drawing
