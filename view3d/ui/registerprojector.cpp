#include "view3d/ui/registerprojector.h"

#include "construct/cut/ordercut.h"
#include "editor/ui/cuthooks.h"
#include "orders/currentorder.h"
#include "orders/orderscontroller.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/commandbutton.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/textids.h"
#include "texts/texttable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::view3d::ui {

namespace {

constexpr TextId TextProjector = txt::Projector;                     // "Проектор"
constexpr TextId TextProjectorFailed = txt::ProjectorPacketNotSent;  // "Проектор: пакет не отправлен (%1)"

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

void RegisterProjector(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  auto prompt = parts.prompt;
  auto projector = std::make_shared<Projector>(g_port);
  auto report = [&shell, prompt](const QString& error) {
    if (!error.isEmpty()) prompt().warning(QString(), shell.State.TextTable.text(TextProjectorFailed).arg(error));
  };
  // The step for the current order: its cut layout's strips as the drawing reload laid them.
  const vls::shell::Hooks hooks = parts.hooks;
  const vls::orders::CurrentOrder* current = parts.currentOrder;
  auto step = [current, &shell, projector, report, hooks] {
    const qint64 id = current->Id();
    if (id <= 0) return;
    std::vector<StripContour> strips;
    int stripCount = 0;
    const vls::editor::ui::CutHooks& cutHooks = hooks.of<vls::editor::ui::CutHooks>();
    if (const vls::cut::CutStageResult* cut = cutHooks.current ? cutHooks.current() : nullptr; cut && cut->ran) {
      strips = StripsOf(cut->layout);
      stripCount = cut->layout.seamCount + 1;
    }
    const vls::Settings& s = shell.State.Settings;
    report(projector->Step(id, strips, stripCount, current->Row().asBool(QStringLiteral("fmirror")),
                           {s.table_x0, s.table_y0, s.table_angle}));
  };
  shell.Commands.setHandler(QStringLiteral("BtnLaser"), step);
  // The clear command has no visible button.
  shell.Commands.setHandler(QStringLiteral("ToolButton52"), [projector, report] { report(projector->Clear()); });
  // The button on the working-drawing page's options row, which the print
  // tab makes with its page.
  shell.Commands.place({.place = vls::shell::places::PrintDrawingPage,
                        .command = QStringLiteral("BtnLaser"),
                        .textNumber = TextProjector,
                        .pushButton = true});
  // A scanned order goes to the projector too.
  parts.hooks.of<vls::orders::OrderTabHooks>().ProjectorStep = step;
}

}  // namespace vls::view3d::ui
