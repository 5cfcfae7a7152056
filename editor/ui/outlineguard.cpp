/*
 * Changes an order's drawing text while keeping the parts of a divided ceiling in step with it.
 * WriteKeepingParts runs the write directly when there are no parts to carry; otherwise it builds
 * the new contours first, works the parts out against the old and new ones, asks where needed, and
 * only then hands the write and the storing of the parts to the tab's edits. ChildSessionOf
 * gathers the program state that the storing step takes along.
 */
#include "editor/ui/outlineguard.h"

#include "editor/drawingedits.h"
#include "editor/heldorder.h"
#include "editor/multi/outlinechange.h"
#include "editor/ui/constructiontab.h"
#include "geometry/multifactory.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"
#include "shell/shell.h"
#include "images/textids.h"
#include "texts/texttable.h"

#include <QDateTime>

namespace vls::editor::ui {

namespace {
constexpr TextId TextGuardTitle = txt::Information;  // "Информация"
}  // namespace

bool WriteKeepingParts(const OutlineGuard& guard, ConstructionTab& tab, qint64 id, const QString& bform,
                       const std::function<bool()>& write) {
  if (!guard.db || !guard.texts) return write();
  // This choice decides which part text is carried: fpoint and spayk both come from the order read
  // here.
  const vls::editor::HeldOrderFields order = guard.current ? vls::editor::ReadHeldOrder(*guard.current, *guard.db, id)
                                                           : vls::editor::ReadStoredOrder(*guard.db, id);
  if (!order.spayk || CMultiFactory::PartRecordsOf(order.fpoint).isEmpty()) return write();
  const vls::drawing::DrawingState& now = tab.Reload().Drawing();
  const auto next = tab.PreviewContours(bform);
  // An outline that does not build cannot carry parts either: the write goes
  // through, and the parts wait for a drawing that builds.
  if (!next) return write();
  // Has to run before the write: `now` refers to the tab's own drawing, not to a copy, and must
  // still describe the outline being left.
  const vls::editor::multi::CarriedParts carried = vls::editor::multi::CarryParts(
      *guard.db, id, now.ContourX, now.ContourY, next->first, next->second, order.fpoint, *guard.texts, guard.films);
  if (carried.AsksFirst() && guard.prompt &&
      guard.prompt().question(guard.texts->text(TextGuardTitle),
                              vls::editor::multi::CarriedPartsQuestion(carried, *guard.texts),
                              vls::PromptButtons::YesNo) != vls::PromptAnswer::Yes)
    return false;
  // The second step reuses `next` and `carried`, so the parts stored are the ones the question
  // described.
  return tab.Edits().WriteCarryingParts(id, write, [&] {
    vls::editor::multi::StoreCarriedParts(
        *guard.db, guard.shell ? ChildSessionOf(*guard.shell) : vls::editor::multi::ChildOrderSession{}, id, carried,
        next->first, next->second, *guard.texts, guard.films);
  });
}

vls::editor::multi::ChildOrderSession ChildSessionOf(const vls::shell::Shell& shell) {
  const vls::shell::MainState& state = shell.State;
  vls::editor::multi::ChildOrderSession s;
  s.networked = state.Settings.NetDealerMode == 1;
  s.factoryId = state.FactoryId;
  s.mirrorDefault = state.Settings.fl_mirror;
  s.userId = state.Settings.UserId;
  s.userGroup = state.UserGroup;
  s.dealerCode = state.DealerCode;
  // The shift belongs to the connection's SQL dialect: day number 45000 with a shift of 2 gives
  // 44998. Without a connection zakdate keeps its initial value.
  if (shell.ADOConnection)
    s.zakdate = vls::toDayNumber(QDateTime::currentDateTime()) - vls::DialectOf(*shell.ADOConnection).sqlDateShift();
  return s;
}

}  // namespace vls::editor::ui
