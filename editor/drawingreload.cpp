#include "editor/drawingreload.h"

#include "construct/drawing/orderrow.h"
#include "construct/drawing/picturenames.h"
#include "construct/drawing/progress.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace vls::editor {

void ReloadStages::Add(const QString& name, int rank, Stage stage) {
  Remove(name);
  auto at = std::find_if(m_entries.begin(), m_entries.end(), [rank](const Entry& e) { return e.rank > rank; });
  m_entries.insert(at, Entry{name, rank, std::move(stage)});
}

void ReloadStages::Remove(const QString& name) {
  std::erase_if(m_entries, [&](const Entry& e) { return e.name == name; });
}

QStringList ReloadStages::Names() const {
  QStringList names;
  for (const Entry& e : m_entries) names << e.name;
  return names;
}

void ReloadStages::RunEntry(const Entry& e, const ReloadContext& context, QStringList& errors) {
  try {
    if (e.stage) e.stage(context);
  } catch (const std::exception& ex) {
    errors << e.name + QStringLiteral(": ") + QString::fromUtf8(ex.what());
    qWarning().noquote() << "drawing reload: stage" << e.name << "failed:" << ex.what();
  }
}

QStringList ReloadStages::Run(const ReloadContext& context) const {
  QStringList errors;
  // A stage may add or replace stages (a tab made while the reload runs);
  // those take part from the next reload on.
  const std::vector<Entry> entries = m_entries;
  for (const Entry& e : entries) RunEntry(e, context, errors);
  return errors;
}

QStringList ReloadStages::RunOne(const QString& name, const ReloadContext& context) const {
  QStringList errors;
  for (const Entry& e : m_entries)
    if (e.name == name) RunEntry(e, context, errors);
  return errors;
}

DrawingTabs TabsOfOrder(const TabInputs& in) {
  DrawingTabs t;
  const bool calcAllowed = in.nsatzak < 5 || in.status == 4;
  t.construction = in.constructTabByStage ? (in.steps & OrderSteps::MaterialChosen) != 0 : true;
  if (in.steps & OrderSteps::DrawingBuilt) {
    t.shapes = true;
    t.mounting = true;
  } else {
    t.shapes = false;
    t.mounting = false;
    t.calcMenu = false;
  }
  t.cutting = (in.steps & OrderSteps::CuttingAllowed) != 0;
  if (in.steps & OrderSteps::CutAccepted) {
    t.print = true;
    t.mounting = true;
    t.shapes = true;
    if (calcAllowed) t.calc = true;
    t.invoices = true;
    t.calcMenu = true;
    t.cutAccepted = true;
  } else {
    t.print = false;
  }
  if (in.spayk) {
    t.construction = true;
    t.cutting = false;
    t.print = true;
    t.mounting = true;
    t.shapes = true;
    if (calcAllowed) t.calc = true;
    t.calcMenu = true;
    t.multi = true;
  } else {
    if (in.fmultfakt || in.status == 4) {
      if (calcAllowed) t.calc = true;
      t.calcMenu = true;
    }
    t.multi = false;
  }
  if (in.componentsMode) {
    t.construction = t.cutting = t.mounting = t.shapes = t.multi = t.print = false;
    t.calcMenu = true;
  }
  return t;
}

DrawingTabs TabsWithoutOrder() {
  DrawingTabs t;
  t.construction = t.shapes = t.multi = t.cutting = t.mounting = t.print = false;
  t.orderShown = false;
  return t;
}

DrawingReload::DrawingReload(vls::Database& db, const vls::TextTable& texts, const vls::Settings& settings)
    : m_db(db), m_texts(texts), m_settings(settings) {}

namespace {

CuttingFigures CuttingFiguresOf(const vls::orders::OrderRecord& order, const vls::cut::CutOrderRow& cut,
                                const vls::Settings& s) {
  CuttingFigures f;
  f.ShrinkAcross = order.kusad;
  f.ShrinkAlong = order.kusady;
  f.SeamAllowance = order.shovshift;
  // The same rule as the cut layout's figures: the order's own values, else
  // the client's, else the defaults.
  vls::cut::TrimValues(cut, vls::cut::CutStageSettings::From(s), f.UnpaidTrimArea, f.TrimPercent);
  f.PanelsFromBelow = order.fmirror != 0;
  QStringList records;
  SplitBySemicolon(records, order.bform);
  for (qsizetype r = 1; r < records.size(); ++r)
    if (RecordTag(records[r]) == u"Form") f.HasElementRecords = true;
  f.CurvesMode = (vls::orders::StepsOf(order) & OrderSteps::MeasurementsGiven) && !order.angcurv.isEmpty();
  return f;
}

vls::drawing::OrderDrawingRow DrawingRowOf(const vls::orders::OrderRecord& order) {
  vls::drawing::OrderDrawingRow row;
  row.id_zakaz = order.id_zakaz;
  row.steps = vls::orders::StepsOf(order);
  row.bform = order.bform;
  row.dkoord = order.dkoord;
  row.qang = order.qang;
  row.drawturn = order.drawturn;
  row.fpoint = order.fpoint;
  row.id_color = order.id_color;
  row.spayk = order.spayk;
  row.kusad = order.kusad;
  row.kusady = order.kusady;
  row.deltaform = order.deltaform;
  return row;
}

}  // namespace

vls::cut::CutOrderRow CutOrderRowOf(const vls::orders::OrderRecord& order, int steps,
                                    const vls::cut::ClientTrim& client) {
  vls::cut::CutOrderRow r;
  r.id_zakaz = order.id_zakaz;
  r.steps = steps;
  r.bform = order.bform;
  r.angcurv = order.angcurv;
  r.mshov = order.mshov;
  r.id_faktura = order.id_faktura.value_or(0);
  r.id_client = order.id_client;
  r.id_garpun = order.id_garpun;
  r.spayk = order.spayk;
  r.partm = order.partm;
  r.kusad = order.kusad;
  r.kusady = order.kusady;
  r.shovshift = order.shovshift;
  r.sobr = order.sobr;
  r.ksobr = order.ksobr;
  r.clientFound = client.found;
  r.clientSobr = client.sobr;
  r.clientKsobr = client.ksobr;
  return r;
}

vls::drawing::DrawingBuildReport DrawingReload::Build(qint64 idZakaz, const ReloadInputs& in, bool constructRequested,
                                                      vls::drawing::BuildProgress* progress) {
  return BuildFrom(idZakaz, nullptr, in, constructRequested, progress);
}

vls::drawing::DrawingBuildReport DrawingReload::BuildFrom(qint64 idZakaz, const vls::orders::OrderRecord* order,
                                                          const ReloadInputs& in, bool constructRequested,
                                                          vls::drawing::BuildProgress* progress) {
  vls::drawing::OrderDrawingStore store(m_db);
  vls::drawing::DatabasePictureNames pictures(m_db);
  vls::drawing::OrderDrawingBuilder builder(m_engine, m_parser, m_texts, m_settings);
  builder.SetPictures(&pictures);
  builder.SetProgress(progress);
  vls::drawing::DrawingViewInputs view = in.view;
  view.OrderLoaded = in.orderLoaded;
  m_drawing.SolveRequested = constructRequested;
  if (order) return builder.Build(store, DrawingRowOf(*order), view, m_drawing);
  return builder.Build(store, idZakaz, view, m_drawing);
}

std::optional<std::pair<DoubleRows, DoubleRows>> DrawingReload::PreviewContours(qint64 idZakaz, const QString& bform,
                                                                                const ReloadInputs& in) {
  std::optional<vls::orders::OrderRecord> read = vls::orders::OrderStore(m_db).Read(idZakaz);
  if (!read) return std::nullopt;
  read->bform = bform;
  CVLSConstruct engine;
  RecordParser parser;
  vls::drawing::DrawingState scratch;
  scratch.IgnoreStoredCoordinates = m_drawing.IgnoreStoredCoordinates;
  // What the build would store (coordinates, steps) is the preview's only:
  // nothing is written, so the preview may run inside the transaction of the
  // edit it looks ahead for (rolling a nested transaction back would undo
  // that edit as well).
  vls::drawing::OrderDrawingStore store = vls::drawing::OrderDrawingStore::Discarding(m_db);
  vls::drawing::DatabasePictureNames pictures(m_db);
  vls::drawing::OrderDrawingBuilder builder(engine, parser, m_texts, m_settings);
  builder.SetPictures(&pictures);
  vls::drawing::DrawingViewInputs view = in.view;
  view.OrderLoaded = true;
  const vls::drawing::DrawingBuildReport report = builder.Build(store, DrawingRowOf(*read), view, scratch);
  if (!report.ran || report.cancelled || !scratch.DrawingValid) return std::nullopt;
  return std::pair{scratch.ContourX, scratch.ContourY};
}

ReloadOutcome DrawingReload::Run(qint64 idZakaz, const ReloadInputs& in, vls::drawing::BuildProgress* progress) {
  ReloadOutcome out;
  std::optional<vls::orders::OrderRecord> read = vls::orders::OrderStore(m_db).Read(idZakaz);
  if (!read) {
    ForgetRoom();
    return out;
  }
  out.ran = true;
  out.order = std::move(*read);
  const vls::orders::OrderRecord& order = out.order;
  // The client's trimming values are read once here; the cut layout stage
  // takes them from the context.
  if (m_settings.client_obrez == 1) out.clientTrim = vls::cut::ReadClientTrim(m_db, int(order.id_client));
  const int storedSteps = vls::orders::StepsOf(order);
  out.cutting = CuttingFiguresOf(order, CutOrderRowOf(order, storedSteps, out.clientTrim), m_settings);

  TabInputs tabs;
  tabs.steps = storedSteps;
  tabs.spayk = order.spayk;
  tabs.fmultfakt = order.fmultfakt;
  tabs.status = order.status;
  tabs.nsatzak = order.nsatzak;
  tabs.constructTabByStage = m_settings.pre_const_dis == 1;
  tabs.componentsMode = in.componentsMode;

  const QString& bform = order.bform;
  out.measures = ReadMeasurements(bform);
  // Without a drawing text the selector keeps the default count.
  const int lastVertex = bform.isEmpty() ? m_settings.DefAng - 1 : out.measures.VertexCount - 1;
  out.constructRequested = lastVertex <= AutoConstructLimit;

  out.build = BuildFrom(idZakaz, &order, in, out.constructRequested, progress);
  // A stopped solve leaves the drawing of the previous build in place; no later
  // stage may read it as this order's (the cut layout would store its figures).
  if (out.build.cancelled) return out;
  // The build may have stored the steps of a first build; the build reports
  // what it wrote, so the row read above stays the one read of the order.
  out.steps = out.build.stepsStored ? out.build.storedSteps : vls::LeadingInt(order.steps);
  tabs.steps = out.steps;
  out.tabs = TabsOfOrder(tabs);
  // A drawing that no longer builds has nothing to cut, mount or print: the
  // tabs after the construction close whatever the stored steps say, until
  // the measurements build again.
  if (out.build.constructionFailed) {
    out.tabs.shapes = out.build.shapesTabEnabled;
    out.tabs.cutting = out.build.cuttingTabEnabled;
    out.tabs.mounting = out.build.mountingTabEnabled;
    out.tabs.print = false;
  } else if (!in.componentsMode) {
    // A room that builds opens its shapes, mounting and cutting tabs whatever
    // the stored steps say; a ceiling welded from parts is still not cut.
    if (out.build.shapesTabEnabled) out.tabs.shapes = true;
    if (out.build.mountingTabEnabled) out.tabs.mounting = true;
    if (out.build.cuttingTabEnabled && !tabs.spayk) out.tabs.cutting = true;
  }

  const ReloadContext context{idZakaz, order, out.clientTrim, m_drawing, out.build, out.steps, in.orderListHasRows};
  out.stageErrors = m_stages.Run(context);
  return out;
}

}  // namespace vls::editor
