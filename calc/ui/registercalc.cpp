#include "calc/ui/registercalc.h"

#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "texts/textids.h"

#include "calc/ui/calctab.h"
#include "calc/ui/estimatesource.h"
#include "calc/ui/dlgcalczagr.h"
#include "construct/drawing/drawingstate.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/database.h"
#include "platform/ui/widgetanchor.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"

#include <QCheckBox>

#include <algorithm>

namespace zakaz = vls::records::zakaz;

namespace vls::calc::ui {

CalcTab* FindCalcTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<CalcTab>(mainWindow); }

CalcTab* FilledCalcTab(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  if (CalcTab* tab = FindCalcTab(mainWindow)) return tab;
  pages.filledTab(vls::shell::PageCalc);
  return FindCalcTab(mainWindow);
}

bool CalcTabAvailable(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  return FindCalcTab(mainWindow) || pages.waits(vls::shell::PageCalc);
}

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
  QWidget* main = parts.mainWindow;
  vls::orders::CurrentOrder* current = parts.currentOrder;
  const vls::images::LoadedDrawing* drawing = parts.loadedDrawing;
  const CDataCatalog* catalogue = parts.catalogue;

  vls::calc::CurrentEstimate* estimate = &parts.hooks.of<vls::calc::CurrentEstimate>();
  // The orders tab has the order totals recomputed and stored with the card
  // it saves, in its transaction, whether or not this tab was ever opened;
  // the tab shows the estimate at the notice that follows.
  parts.hooks.of<vls::orders::OrderTabHooks>().RecalcOrderTotals = [&shell, current, catalogue, estimate] {
    if (!shell.ADOConnection || current->Id() <= 0) return;
    const QString title = current->Row().isEmpty() ? QString() : zakaz::nik.in(current->Row()) + current->NumberText();
    // Inside an action the row held may be older than what the action wrote
    // (an accepted cut's texture): the row is read as stored then.
    estimate->Recalc(EstimateSource(*shell.ADOConnection, shell.State, *catalogue), current->Id(),
                     current->Running() ? std::nullopt : CurrentOrderRecord(*current), title);
  };

  parts.windows.registerPage(
      QStringLiteral("TabCalc"),
      [&shell, main, current, drawing, catalogue, estimate, prompt = parts.prompt](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindCalcTab(main)) return;
        CalcHost host;
        host.Estimate = estimate;
        host.CurrentOrderId = [current] { return current->Id(); };
        host.CurrentRecord = [current] { return CurrentOrderRecord(*current); };
        host.Order = current;
        host.CurrentNumberText = [current] { return current->NumberText(); };
        host.CurrentTitle = [current] {
          if (current->Row().isEmpty()) return QString();
          return zakaz::nik.in(current->Row()) + current->NumberText();
        };
        host.Catalog = [catalogue]() -> const CDataCatalog& { return *catalogue; };
        host.ReturnMode = [current] { return current->ReturnMode(); };
        host.Drawing = [current, drawing] { return LoadedDrawingExtras(*drawing, current->Id()); };
        host.LevelTransitionLength = [current, drawing] {
          return LoadedDrawingExtras(*drawing, current->Id()).levelTransitionCm;
        };
        host.PhotoLabels = [current, drawing, &shell]() -> std::pair<QString, QString> {
          const vls::images::CollectedPictures* pictures = drawing->PicturesOf(current->Id());
          if (!pictures) return {};
          return vls::images::PhotoLabels(shell.State.TextTable.text(txt::Photoprint), pictures->photoArea,
                                          pictures->photoPaintArea);
        };
        host.ArtPrintAreas = [current, drawing]() -> QList<double> {
          const vls::images::CollectedPictures* pictures = drawing->PicturesOf(current->Id());
          return pictures ? pictures->photoElementAreas : QList<double>();
        };
        auto* tab = new CalcTab(*shell.ADOConnection, shell.State, shell.Store.get(), prompt(), page, std::move(host));
        vls::ui::AnchorWidget(main, tab);
        // The commands placed on the tab's tool bar ("Рассчитать", "Удалить все").
        vls::shell::PlacedCommands(shell.Commands, [&shell](int number) {
          return shell.State.TextTable.text(number);
        }).Build(*tab->ToolBarCalc, vls::shell::places::CalcTools);
        // Each order made current is shown on the tab.
        QObject::connect(current, &vls::orders::CurrentOrder::changed, tab,
                         [tab](const vls::orders::OrderChange& change) {
                           // Another order, or the estimate a command computed with its change.
                           if (change.loaded)
                             tab->OrderLoaded();
                           else
                             tab->FollowEstimate();
                         });
        // Made at its first showing: the order loaded before is this tab's too.
        if (current->Id() > 0) tab->OrderLoaded();
      },
      vls::shell::PageFill::WhenShown);
  parts.windows.registerWindow(QStringLiteral("TZagrCalc"),
                               [&shell](QWidget* owner) { return new TZagrCalc(shell.State.TextTable, owner); });
  // Opening the tab shows the current order's estimate as it stands now.
  shell.TabChanged.append([main](int) {
    CalcTab* tab = FindCalcTab(main);
    if (tab && tab->isVisible()) tab->RecalcOrderTotals();
  });
}

}  // namespace vls::calc::ui
