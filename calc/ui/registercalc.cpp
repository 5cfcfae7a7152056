#include "calc/ui/registercalc.h"

#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "texts/languagefill.h"
#include "calc/textids.h"

#include "calc/ui/calctab.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/dlgcalczagr.h"
#include "construct/drawing/drawingstate.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "shell/placedcommands.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"

#include <QPointer>

#include <memory>

namespace zakaz = vls::records::zakaz;

namespace vls::calc::ui {

namespace {

// The tab page the calculation fills.
const QString kCalcPage = QStringLiteral("TabCalc");

// What the tab reads of the running program: the current order, the drawing
// built for it and the catalogue its material is chosen from.
class MainWindowCalcHost final : public CalcHost {
 public:
  MainWindowCalcHost(vls::orders::CurrentOrder& current, const vls::images::LoadedDrawing& drawing,
                     const CDataCatalog& catalogue, const vls::TextTable& texts, CurrentEstimate& estimate)
      : m_current(current), m_drawing(drawing), m_catalogue(catalogue), m_texts(texts), m_estimate(estimate) {}

  int CurrentOrderId() const override { return m_current.Id(); }
  vls::orders::CurrentOrder& Order() const override { return m_current; }
  const CDataCatalog& Catalog() const override { return m_catalogue; }
  bool ReturnMode() const override { return m_current.ReturnMode(); }
  double LevelTransitionLength() const override { return Drawing().levelTransitionCm; }
  QList<double> ArtPrintAreas() const override {
    const vls::images::CollectedPictures* pictures = m_drawing.PicturesOf(m_current.Id());
    return pictures ? pictures->photoElementAreas : QList<double>();
  }
  DrawingExtras Drawing() const override { return LoadedDrawingExtras(m_drawing, m_current.Id()); }
  std::pair<QString, QString> PhotoLabels() const override {
    const vls::images::CollectedPictures* pictures = m_drawing.PicturesOf(m_current.Id());
    if (!pictures) return {};
    return vls::images::PhotoLabels(m_texts.text(txt::Photoprint), pictures->photoArea, pictures->photoPaintArea,
                                    CaptionColon(m_texts.slot()));
  }
  CurrentEstimate& Estimate() const override { return m_estimate; }

 private:
  vls::orders::CurrentOrder& m_current;
  const vls::images::LoadedDrawing& m_drawing;
  const CDataCatalog& m_catalogue;
  const vls::TextTable& m_texts;
  CurrentEstimate& m_estimate;
};

// What the tab's registration hands its page fill and hooks, made once; the
// tab once its page is filled.
struct CalcWiring {
  vls::shell::Shell& shell;
  vls::orders::CurrentOrder& current;
  const vls::images::LoadedDrawing& drawing;
  const CDataCatalog& catalogue;
  CurrentEstimate& estimate;
  std::function<Prompt&()> prompt;
  QPointer<CalcTab> tab;
};

// The orders tab has the order totals recomputed and stored with the card
// it saves, in its transaction, whether or not the tab was ever opened; the
// tab shows the estimate at the notice that follows.
void RecalcCurrentTotals(CalcWiring& w) {
  vls::shell::Shell& shell = w.shell;
  if (!shell.ADOConnection || w.current.Id() <= 0) return;
  const QString title = w.current.Row().isEmpty() ? QString() : zakaz::nik.in(w.current.Row()) + w.current.NumberText();
  // Inside an action the row held may be older than what the action wrote
  // (an accepted cut's texture): the row is read as stored then.
  w.estimate.Recalc(EstimateSource(*shell.ADOConnection, shell.State, w.catalogue), w.current.Id(),
                    w.current.Running() ? std::nullopt : CurrentOrderRecord(w.current), title);
}

// Each order made current is shown on the tab: another order, or the
// estimate a command computed with its change.
void FollowCurrentOrder(vls::orders::CurrentOrder& current, CalcTab* tab) {
  QObject::connect(&current, &vls::orders::CurrentOrder::changed, tab, [tab](const vls::orders::OrderChange& change) {
    if (change.loaded)
      tab->OrderLoaded();
    else
      tab->FollowEstimate();
  });
}

void FillCalcPage(CalcWiring& w, QWidget* page) {
  vls::shell::Shell& shell = w.shell;
  if (!shell.DatabaseOpen() || w.tab) return;
  auto host =
      std::make_unique<MainWindowCalcHost>(w.current, w.drawing, w.catalogue, shell.State.TextTable, w.estimate);
  w.tab = new CalcTab(*shell.ADOConnection, shell.State, shell.Store.get(), w.prompt(), page, std::move(host));
  // The commands placed on the tab's tool bar ("Рассчитать", "Удалить все",
  // the documents of the estimate, the price refresh).
  vls::shell::PlacedCommands placed(shell.Commands,
                                    [&shell](vls::TextId number) { return shell.State.TextTable.text(number); });
  w.tab->PlaceCommands(placed);
  FollowCurrentOrder(w.current, w.tab);
  // Made at its first showing: the order loaded before is this tab's too.
  if (w.current.Id() > 0) w.tab->OrderLoaded();
}

// Opening the tab shows the current order's estimate as it stands now.
void FollowTabChange(const CalcWiring& w) {
  if (w.tab && w.tab->isVisible()) w.tab->RecalcOrderTotals();
}

}  // namespace

bool CalcTabRegistered(const vls::shell::WindowRegistry& windows) { return windows.hasPage(kCalcPage); }

DrawingExtras LoadedDrawingExtras(const vls::images::LoadedDrawing& drawing, int orderId) {
  DrawingExtras extras;
  if (orderId <= 0 || drawing.Order() != orderId) return extras;
  // The built drawing's contours (the tiled walls are measured on them) and
  // the walls its level transitions replace.
  if (const vls::drawing::DrawingState* d = drawing.Drawing()) {
    extras.contourX = d->ContourX;
    extras.contourY = d->ContourY;
    extras.levelTransitionCm = d->TransitionWallLength;
  }
  // The art-print areas and Apply strips gathered in it.
  if (const vls::images::CollectedPictures* pictures = drawing.PicturesOf(orderId)) {
    extras.artPrintAreas = pictures->photoElementAreas;
    extras.artPrintElements = pictures->photoElementNumbers;
    for (const vls::images::ApplyEntry& a : pictures->applyList)
      extras.applyPictures.append({a.id_server, a.kl, a.length});
  }
  return extras;
}

std::optional<vls::records::zakaz::Row> CurrentOrderRecord(const vls::orders::CurrentOrder& current) {
  const vls::RowSet& row = current.Row();
  if (current.Id() <= 0 || row.isEmpty()) return std::nullopt;
  vls::records::zakaz::Row record = vls::records::zakaz::Row::Read(row);
  if (record.id_zakaz != current.Id()) return std::nullopt;
  return record;
}

void RegisterCalcTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto w = std::make_shared<CalcWiring>(CalcWiring{shell, *parts.currentOrder, *parts.loadedDrawing, *parts.catalogue,
                                                   parts.hooks.of<CurrentEstimate>(), parts.prompt, nullptr});
  parts.hooks.of<vls::orders::OrderTabHooks>().RecalcOrderTotals = [w] { RecalcCurrentTotals(*w); };
  parts.windows.registerPage(
      kCalcPage, [w](QWidget* page) { FillCalcPage(*w, page); }, vls::shell::PageFill::WhenShown);
  parts.windows.registerWindow(QStringLiteral("TZagrCalc"),
                               [&shell](QWidget* owner) { return new TZagrCalc(shell.State.TextTable, owner); });
  shell.TabChanged.append([w](int) { FollowTabChange(*w); });
}

}  // namespace vls::calc::ui
