#include "view3d/ui/registerprojector.h"

#include "construct/cut/ordercut.h"
#include "editor/ui/cuthooks.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "print/ui/tabprint.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/texttable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::view3d::ui {

namespace {

constexpr int TextProjector = 1663;        // "Проектор"
constexpr int TextProjectorFailed = 1329;  // "Проектор: пакет не отправлен (%1)"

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

// Puts the button on the working-drawing page's options row, once.
void AddLaserButton(QWidget* main, vls::shell::Shell& shell) {
  auto* print = vls::print::ui::FindTabPrint(main);
  if (!print || !print->TabRabRis || print->TabRabRis->findChild<QPushButton*>(QStringLiteral("BtnLaser"))) return;
  auto* button = new QPushButton(shell.State.TextTable.text(TextProjector), print->TabRabRis);
  button->setObjectName(QStringLiteral("BtnLaser"));
  auto* page = qobject_cast<QVBoxLayout*>(print->TabRabRis->layout());
  QHBoxLayout* row = page && page->count() > 0 ? qobject_cast<QHBoxLayout*>(page->itemAt(0)->layout()) : nullptr;
  if (row)
    row->insertWidget(std::max(0, row->count() - 1), button);
  else if (page)
    page->insertWidget(0, button);
  vls::shell::BindCommandButton(button, shell.Commands, QStringLiteral("BtnLaser"));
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
  QWidget* main = parts.mainWindow;
  auto prompt = parts.prompt;
  auto projector = std::make_shared<Projector>(g_port);
  auto report = [&shell, prompt](const QString& error) {
    if (!error.isEmpty()) prompt().warning(QString(), shell.State.TextTable.text(TextProjectorFailed).arg(error));
  };
  // The step for the current order: its cut layout's strips as the drawing reload laid them.
  const vls::shell::Hooks hooks = parts.hooks;
  auto step = [main, &shell, projector, report, hooks] {
    auto* orders = vls::orders::ui::FindOrdersTab(main);
    if (!orders) return;
    vls::orders::OrdersController& c = orders->Controller();
    const qint64 id = c.CurrentOrderId();
    if (id <= 0) return;
    std::vector<StripContour> strips;
    int stripCount = 0;
    const vls::editor::ui::CutHooks& cutHooks = hooks.of<vls::editor::ui::CutHooks>();
    if (const vls::cut::CutStageResult* cut = cutHooks.current ? cutHooks.current() : nullptr; cut && cut->ran) {
      strips = StripsOf(cut->layout);
      stripCount = cut->layout.seamCount + 1;
    }
    const vls::Settings& s = shell.State.Settings;
    report(projector->Step(id, strips, stripCount, c.TableZakaz().asBool(QStringLiteral("fmirror")),
                           {s.table_x0, s.table_y0, s.table_angle}));
  };
  shell.Commands.setHandler(QStringLiteral("BtnLaser"), step);
  // The clear command has no visible button.
  shell.Commands.setHandler(QStringLiteral("ToolButton52"), [projector, report] { report(projector->Clear()); });
  // The print tab may be made after the start (at its first showing): the
  // button joins it whenever the pages are filled.
  shell.PagesFilled.append([main, &shell] { AddLaserButton(main, shell); });
  shell.MainBlock.append([main, step] {
    if (auto* orders = vls::orders::ui::FindOrdersTab(main)) orders->ProjectorStep = step;
  });
}

}  // namespace vls::view3d::ui
