#include "view3d/ui/registerprojector.h"

#include "construct/cut/ordercut.h"
#include "editor/ui/cuthooks.h"
#include "orders/ceilingparts.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/commandbutton.h"
#include "shell/commandtable.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "view3d/textids.h"
#include "texts/texttable.h"
#include "platform/records/zakaz.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zakaz = vls::records::zakaz;

namespace vls::view3d::ui {

namespace {

constexpr TextId TextProjector = txt::Projector;                     // "Проектор"
constexpr TextId TextProjectorFailed = txt::ProjectorPacketNotSent;  // "Проектор: пакет не отправлен (%1)"
constexpr TextId TextProjectedByParts = txt::DividedCeilingProjectedByParts;  // %1 the ceiling, %2 its part orders

quint16 g_port = DefaultProjectorPort;

std::vector<StripContour> StripsOf(const vls::cut::CutLayout& layout) {
  std::vector<StripContour> strips;
  strips.reserve(layout.pieceOutlines.size());
  for (const auto& piece : layout.pieceOutlines) {
    StripContour c;
    c.reserve(piece.size());
    for (const vls::cut::CutPoint& p : piece) c.push_back({p.strip, p.x, p.y});
    strips.push_back(std::move(c));
  }
  return strips;
}

}  // namespace

QString Projector::Step(qint64 orderId, const std::vector<StripContour>& contours, int stripCount, bool mirrored,
                        const ProjectorTable& table) {
  const int part = m_stepper.Step(orderId, stripCount);
  const ProjectorPacket packet = StripPacket(contours, part, orderId, mirrored, table);
  if (!packet.error.isEmpty()) return packet.error;
  return m_sender.Send(packet.bytes);
}

void SetProjectorPort(quint16 port) { g_port = port; }

namespace {

// What the projector commands need of the running program, made once by the
// registration.
struct ProjectorEnv {
  vls::shell::Shell& shell;
  std::function<vls::Prompt&()> prompt;
  vls::shell::Hooks hooks;
  const vls::orders::CurrentOrder& current;
  Projector projector;

  // A failure of the projector link is told as a warning.
  void Report(const QString& error) {
    if (!error.isEmpty()) prompt().warning(QString(), shell.State.TextTable.text(TextProjectorFailed).arg(error));
  }
};

// A divided ceiling is made as its parts, each of its own film and cut in
// its own order: the ceiling's own layout is never cut, so nothing of it is
// sent and the user is told where the parts are projected from.
bool ToldDividedCeiling(ProjectorEnv& env, qint64 id) {
  if (!zakaz::spayk.in(env.current.Row())) return false;
  vls::Database* db = env.shell.ADOConnection.get();
  if (!db) return false;
  const QList<vls::orders::PartOrder> parts =
      vls::orders::CeilingPartOrders(*db, int(id), vls::orders::PartState::Live);
  if (parts.isEmpty()) return false;
  const vls::TextTable& texts = env.shell.State.TextTable;
  env.prompt().information(QString(), texts.text(TextProjectedByParts)
                                          .arg(vls::orders::ListedOrderNumber(*db, int(id)),
                                               vls::orders::PartNumbers(parts), texts.text(TextProjector)));
  return true;
}

// The step for the current order: its cut layout's strips as the drawing reload laid them.
void ProjectCurrentOrder(ProjectorEnv& env) {
  const qint64 id = env.current.Id();
  if (id <= 0 || ToldDividedCeiling(env, id)) return;
  std::vector<StripContour> strips;
  int stripCount = 0;
  const vls::editor::ui::CutHooks& cutHooks = env.hooks.of<vls::editor::ui::CutHooks>();
  if (const vls::cut::CutStageResult* cut = cutHooks.current ? cutHooks.current() : nullptr; cut && cut->ran) {
    strips = StripsOf(cut->layout);
    stripCount = cut->layout.seamCount + 1;
  }
  const vls::Settings& s = env.shell.State.Settings;
  env.Report(env.projector.Step(id, strips, stripCount, zakaz::fmirror.in(env.current.Row()),
                                {s.table_x0, s.table_y0, s.table_angle}));
}

void ClearProjector(ProjectorEnv& env) { env.Report(env.projector.Clear()); }

const vls::shell::CommandRow<ProjectorEnv> ProjectorCommands[] = {
    {cmd::ProjectorStep, &ProjectCurrentOrder},
    // The clear command has no visible button.
    {cmd::ProjectorClear, &ClearProjector},
};

}  // namespace

void RegisterProjector(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto env = std::shared_ptr<ProjectorEnv>(
      new ProjectorEnv{shell, parts.prompt, parts.hooks, *parts.currentOrder, Projector(g_port)});
  vls::shell::AttachCommands(shell.Commands, env, ProjectorCommands);
  // The button on the working-drawing page's options row, which the print
  // tab makes with its page.
  shell.Commands.place({.place = vls::shell::places::PrintDrawingPage,
                        .command = cmd::ProjectorStep,
                        .text = TextProjector,
                        .pushButton = true});
  // A scanned order goes to the projector too.
  parts.hooks.of<vls::orders::OrderTabHooks>().ProjectorStep = [env] { ProjectCurrentOrder(*env); };
}

}  // namespace vls::view3d::ui
