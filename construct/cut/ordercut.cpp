#include "construct/cut/ordercut.h"

#include "construct/cut/figurestore.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/orderdrawingbuild.h"
#include "construct/drawing/orderrow.h"
#include "construct/drawing/partorders.h"
#include "construct/vlsconstructunit.h"
#include "geometry/recordparser.h"
#include "texts/texttable.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"

#include <algorithm>

namespace vls::cut {

namespace zakaz = vls::records::zakaz;

namespace {

std::optional<double> Optional(const vls::RowSet& rows, const QString& field) {
  if (rows.isNull(field)) return std::nullopt;
  return rows.asDouble(field);
}

}  // namespace

CutStageSettings CutStageSettings::From(const vls::Settings& s) {
  CutStageSettings c;
  c.criticalStripWidth = s.crit_width;
  c.filmCountMode = s.type_spis;
  c.wasteAreaThreshold = s.wotxod;
  c.defaultUnpaidTrimArea = s.SObr;
  c.defaultTrimFraction = s.KSObr;
  c.clientTrimDefaults = s.client_obrez == 1;
  c.detectCurves = s.fl_dugsol;
  c.lengthDecimals = s.nDigit;
  return c;
}

ClientTrim ReadClientTrim(vls::Database& db, qint64 clientServerId) {
  ClientTrim t;
  const vls::RowSet client = ReadClientTrimColumns(db, clientServerId);
  if (!client.isEmpty()) {
    t.found = true;
    t.sobr = Optional(client, QStringLiteral("sobr"));
    t.ksobr = Optional(client, QStringLiteral("ksobr"));
  }
  return t;
}

std::optional<CutOrderRow> ReadCutOrderRow(vls::Database& db, qint64 idZakaz, bool clientTrimDefaults) {
  const vls::RowSet rows = ReadCutOrderColumns(db, idZakaz);
  if (rows.isEmpty()) return std::nullopt;
  const ClientTrim client =
      clientTrimDefaults ? ReadClientTrim(db, variantToInt64(zakaz::id_client.value(rows))) : ClientTrim{};
  return CutOrderRowOf(rows, zakaz::steps.in(rows), client);
}

CutOrderRow CutOrderRowOf(const vls::RowSet& rows, int steps, const ClientTrim& client) {
  CutOrderRow r;
  r.id_zakaz = zakaz::id_zakaz.in(rows);
  r.steps = steps;
  r.bform = zakaz::bform.in(rows);
  r.angcurv = zakaz::angcurv.in(rows);
  r.mshov = zakaz::mshov.in(rows);
  r.id_faktura = variantToInt64(zakaz::id_faktura.value(rows));
  r.id_client = variantToInt64(zakaz::id_client.value(rows));
  r.id_garpun = zakaz::id_garpun.in(rows);
  r.spayk = zakaz::spayk.in(rows);
  r.partm = zakaz::partm.in(rows);
  r.kusad = zakaz::kusad.in(rows);
  r.kusady = zakaz::kusady.in(rows);
  r.shovshift = zakaz::shovshift.in(rows);
  r.sobr = Optional(rows, QStringLiteral("sobr"));
  r.ksobr = Optional(rows, QStringLiteral("ksobr"));
  r.clientFound = client.found;
  r.clientSobr = client.sobr;
  r.clientKsobr = client.ksobr;
  return r;
}

void TrimValues(const CutOrderRow& row, const CutStageSettings& s, double& unpaidArea, double& percent) {
  unpaidArea = s.defaultUnpaidTrimArea;
  percent = s.defaultTrimFraction * 100.0;
  if (s.clientTrimDefaults && row.clientFound) {
    if (row.clientSobr) unpaidArea = *row.clientSobr;
    if (row.clientKsobr) percent = *row.clientKsobr;
  }
  if (row.sobr) unpaidArea = *row.sobr;
  if (row.ksobr) percent = *row.ksobr;
}

CutStageResult ComputeOrderCut(const CutOrderRow& row, const vls::drawing::DrawingState& d,
                               const CutStageSettings& settings, const CutStageInputs& in) {
  CutStageResult r;
  // The layout needs the measurements given and the drawing built.
  if (!(row.steps & OrderSteps::MeasurementsGiven) || !(row.steps & OrderSteps::DrawingBuilt) || !d.DrawingValid ||
      d.ContourX.empty() || d.ContourX[0].empty())
    return r;
  r.ran = true;

  // The seam settings: the cutting tab's, else the drawing text's.
  r.seam = in.seamOverride ? *in.seamOverride : SeamSettingsOfText(row.bform);
  std::vector<SeamRefRow> rows;
  rows.reserve(d.ContourPointIndex.size());
  for (const PointRef& p : d.ContourPointIndex) rows.push_back({p.number, {p.contour, p.point}});

  // A side number from an imported file becomes its pair, and the record is rewritten.
  if (in.seamSideImported && r.seam.pair >= 1) {
    r.seamSideTranslated = true;
    if (const auto position = PositionOfImportedSide(rows, d.ContourX, r.seam.pair, settings.numberLabels))
      r.seam.pair = static_cast<int>(*position);
    if (!row.bform.isEmpty()) r.drawingText = WithSeamRecord(row.bform, SeamRecordText(r.seam));
  }
  r.choice = ChooseSeamPair(rows, d.ContourX, d.ContourY, r.seam.pair, r.seam.perpendicular(), settings.numberLabels);

  StripSettings& st = r.strips;
  const std::optional<double> roll = in.rollWidthOf ? in.rollWidthOf(row.id_faktura) : std::nullopt;
  st.rollWidth = roll ? *roll : 100.0;
  st.textureKnown = row.id_faktura != 0;
  st.shrinkAcross = row.kusad;
  st.shrinkAlong = row.kusady;
  st.seamAllowance = row.shovshift;
  st.criticalStripWidth = settings.criticalStripWidth;
  st.perpendicular = r.seam.perpendicular();
  st.manualCutList = !row.mshov.isEmpty();
  st.reference = r.seam.reference;
  st.offsetSide = r.seam.side;
  st.offset = r.seam.offset();
  st.pointListContours = d.PointListRows;
  r.layout =
      LayStrips(d.ContourX, d.ContourY, static_cast<int>(d.ContourX.size()), r.choice, st, settings.numberLabels);
  r.messageText = r.layout.messageText;
  if (r.layout.refused) {
    r.ran = false;
    return r;
  }

  CurveSettings cs;
  cs.detect = settings.detectCurves;
  // A part's order carries "without harpoon" because the harpoon of a divided
  // ceiling is the whole ceiling's, priced on its parent; its corners are
  // the part's own and still count.
  cs.harpoonType = row.partm && row.id_garpun == 3 ? 0 : row.id_garpun;
  cs.curveVertexCount = d.CurvePointCount;
  cs.chosenSides = row.angcurv;
  // A part order's polygons are the ceiling's cut-outs (and the parts it
  // encloses) written point by point: their corners count as the ceiling
  // counts its own cut-outs', not as a curve typed point by point, so the
  // part holding a cut-out names as many corners of it as its ceiling does.
  if (row.partm) {
    for (size_t c = 0; c < d.PointListRows.size() && c < d.ContourX.size(); ++c)
      if (d.PointListRows[c]) cs.curveVertexCount -= static_cast<int>(d.ContourX[c].size());
    cs.curveVertexCount = std::max(cs.curveVertexCount, 0);
  } else {
    cs.pointListContours = d.PointListRows;
  }
  r.curves = CountCurves(r.layout.cutX, r.layout.cutY, r.layout.sx, r.layout.sy, cs, settings.numberLabels);

  r.figureSettings.filmCountMode = settings.filmCountMode;
  r.figureSettings.wasteAreaThreshold = settings.wasteAreaThreshold;
  TrimValues(row, settings, r.figureSettings.unpaidTrimArea, r.figureSettings.trimPercent);
  r.figures = ComputeCutFigures(d.ContourX, d.ContourY, r.layout, r.figureSettings);
  r.stored =
      StoredFigures(r.figures, r.layout, r.curves, settings.lengthDecimals, in.appliqueLength, in.photoPrintArea);
  ToFilmSize(r.layout);
  return r;
}

void FillCutShapes(const CutStageResult& r, vls::drawing::DrawingState& d, bool numberLabels) {
  d.CutShapes.clear();
  if (!r.ran) return;
  const CutLayout& m = r.layout;
  // Strip-frame contours in ceiling size (the closed ones are in film size now).
  int running = 0;
  for (size_t k = 0; k < m.cutX.size(); ++k) {
    auto* c = new CContour();
    c->ElementNumber = -1;
    c->Code = 0;
    c->ElementCorner = 0;
    const bool film = static_cast<int>(k) < m.closedContourCount;
    // A hole given point by point shows no letters: its points are no corners.
    const bool pointList = k < d.PointListRows.size() && d.PointListRows[k];
    for (size_t i = 0; i < m.cutX[k].size(); ++i, ++running)
      c->AddPoint(pointList ? QStringLiteral(" ") : VertexLabel(running, numberLabels),
                  film ? m.cutX[k][i] / m.sx : m.cutX[k][i], film ? m.cutY[k][i] / m.sy : m.cutY[k][i]);
    d.CutShapes.append(c);
  }
  for (const SeamLine& l : m.seamLines) {
    auto* line = new CLineShape(static_cast<double>(l.x1) / 1000.0, static_cast<double>(l.y1) / 1000.0,
                                static_cast<double>(l.x2) / 1000.0, static_cast<double>(l.y2) / 1000.0);
    line->Kind = 5;
    if (line->Points.size() == 2) {
      line->Points[0].name = l.name1;
      line->Points[1].name = l.name2;
    }
    d.CutShapes.append(line);
  }
  // The running numbers of the points of the holes given point by point:
  // a piece that is such a hole shows no side lengths (its sides are the
  // chords of a curve).
  std::vector<std::pair<int, int>> pointListNumbers;
  for (size_t k = 0, first = 0; k < m.cutX.size(); first += m.cutX[k].size(), ++k)
    if (k < d.PointListRows.size() && d.PointListRows[k])
      pointListNumbers.push_back({static_cast<int>(first), static_cast<int>(first + m.cutX[k].size())});
  const auto holeOfPoints = [&](const std::vector<CutPoint>& piece) {
    for (const auto& range : pointListNumbers)
      if (std::all_of(piece.begin(), piece.end(),
                      [&](const CutPoint& p) { return p.number >= range.first && p.number < range.second; }))
        return !piece.empty();
    return false;
  };
  for (const auto& piece : m.pieceOutlines) {
    if (holeOfPoints(piece)) continue;
    auto* c = new CContour();
    c->Kind = 17;
    c->ElementNumber = -1;
    c->Code = 5;
    c->ElementCorner = 0;
    for (const CutPoint& p : piece) c->AddPoint(p.name, p.x / m.sx, p.y / m.sy);  // ceiling size, as the view draws
    d.CutShapes.append(c);
  }
  for (const CurveSegment& s : r.curves.chosenSegments) {
    auto* line = new CLineShape(s.x1, s.y1, s.x2, s.y2);
    line->Kind = 18;
    d.CutShapes.append(line);
  }
}

bool StoreOrderCut(vls::Database& db, const CutOrderRow& row, CutStageResult& r, CutRunMode mode) {
  if (!r.ran || mode != CutRunMode::Stored) return false;
  CutFiguresStore store(db);
  r.stored_ = store.Store(row.id_zakaz, r.stored, row.spayk, r.drawingText);
  // A part order's area is its ceiling's too, in the same write.
  if (r.stored_ && row.partm) vls::drawing::FollowCeilingArea(db, row.id_zakaz);
  return r.stored_;
}

CutStageResult RunOrderCutStage(vls::Database& db, qint64 idZakaz, vls::drawing::DrawingState& drawing,
                                const CutStageSettings& settings, const CutStageInputs& inputs) {
  const auto row = ReadCutOrderRow(db, idZakaz, settings.clientTrimDefaults);
  if (!row) return {};
  return RunOrderCutStage(db, *row, drawing, settings, inputs);
}

CutStageResult RunOrderCutStage(vls::Database& db, const CutOrderRow& row, vls::drawing::DrawingState& drawing,
                                const CutStageSettings& settings, const CutStageInputs& inputs) {
  CutStageResult r = ComputeOrderCut(row, drawing, settings, inputs);
  if (inputs.mode != CutRunMode::Trial) FillCutShapes(r, drawing, settings.numberLabels);
  StoreOrderCut(db, row, r, inputs.mode);
  return r;
}

namespace {

// Builds the stored order's drawing through `store` and lays its cut in
// `mode`, as its reload would; not `ran` when it cannot.
CutStageResult LayCutOfStoredOrder(vls::Database& db, qint64 idZakaz, const vls::Settings& settings,
                                   vls::drawing::OrderDrawingStore& store, CutRunMode mode,
                                   vls::drawing::DrawingState& drawing) {
  const vls::TextTable texts;  // the build's messages are not shown
  CVLSConstruct engine;
  RecordParser parser;
  // A part order carries its outline as measurements without coordinates:
  // it is solved from them, as opening the order solves it.
  drawing.SolveRequested = true;
  vls::drawing::OrderDrawingBuilder builder(engine, parser, texts, settings);
  const vls::drawing::DrawingBuildReport report =
      builder.Build(store, idZakaz, vls::drawing::DrawingViewInputs{}, drawing);
  if (!report.ran || report.cancelled || !drawing.DrawingValid) return {};
  const CutStageSettings stage = CutStageSettings::From(settings);
  std::optional<CutOrderRow> row = ReadCutOrderRow(db, idZakaz, stage.clientTrimDefaults);
  if (!row || !(row->steps & OrderSteps::MeasurementsGiven)) return {};
  CutStageInputs inputs;
  inputs.mode = mode;
  inputs.rollWidthOf = [&db](qint64 texture) { return ReadRollWidth(db, texture); };
  return RunOrderCutStage(db, *row, drawing, stage, inputs);
}

}  // namespace

bool StoreFiguresOfStoredOrder(vls::Database& db, qint64 idZakaz, const vls::Settings& settings) {
  vls::drawing::OrderDrawingStore store(db);
  vls::drawing::DrawingState drawing;
  return LayCutOfStoredOrder(db, idZakaz, settings, store, CutRunMode::Stored, drawing).ran;
}

CutStageResult LayStoredOrderCut(vls::Database& db, qint64 idZakaz, const vls::Settings& settings,
                                 vls::drawing::DrawingState& drawing) {
  vls::drawing::OrderDrawingStore store = vls::drawing::OrderDrawingStore::Discarding(db);
  return LayCutOfStoredOrder(db, idZakaz, settings, store, CutRunMode::Pending, drawing);
}

}  // namespace vls::cut
