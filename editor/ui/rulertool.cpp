/*
 * Ties a toggle button, a panel with a memo and a reset button, and a view's mouse input to one
 * ruler tool, and reaches the view only through its host. The button switches the tool; while it
 * is off, presses, moves and painting return early and the view keeps the event. Clicks are handed
 * the host's container, and painting reads its lines from that same container.
 */
#include "editor/ui/rulertool.h"

#include "geometry/multifactory.h"
#include "platform/ui/toolbar.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace vls::editor::ui {

namespace {
constexpr TextId TextRuler = txt::Ruler;  // "Линейка"
constexpr TextId TextReset = txt::Reset;  // "Сброс"
}  // namespace

ViewRuler::ViewRuler(int kind, const vls::TextTable& texts, QToolBar* bar, QBoxLayout* panelLayout,
                     const char* buttonName, const char* panelName, const char* memoName, const char* resetName,
                     std::unique_ptr<RulerHost> host, QObject* parent)
    : QObject(parent), Tool(kind), m_host(std::move(host)) {
  Button = vls::ui::AddToolCommand(bar, QLatin1StringView(buttonName), texts.text(TextRuler), QString(), true);

  Panel = new QWidget;
  Panel->setObjectName(QLatin1StringView(panelName));
  auto* row = new QHBoxLayout(Panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(texts.text(TextRuler), Panel));
  Memo = new QPlainTextEdit(Panel);
  Memo->setObjectName(QLatin1StringView(memoName));
  Memo->setMaximumHeight(40);
  row->addWidget(Memo, 1);
  Reset = new QPushButton(texts.text(TextReset), Panel);
  Reset->setObjectName(QLatin1StringView(resetName));
  row->addWidget(Reset);
  panelLayout->addWidget(Panel);
  Panel->setVisible(false);

  connect(Button->defaultAction(), &QAction::triggered, this, [this] { ButtonClick(); });
  connect(Reset, &QPushButton::clicked, this, [this] { ResetClick(); });
}

void ViewRuler::ButtonClick() {
  Tool.Toggle(m_host->Container());
  // A click on a checkable action has already flipped its mark, so the mark is set again from the
  // tool's own state. setChecked does not emit triggered, so this cannot call ButtonClick again.
  Button->defaultAction()->setChecked(Tool.On);
  Panel->setVisible(Tool.On);
  m_host->Track(Tool.On);
  m_host->Repaint();
}

void ViewRuler::ResetClick() {
  Memo->clear();
  m_host->Repaint();
}

bool ViewRuler::MousePress(int x, int y) {
  if (!Tool.On) return false;
  RulerHost& host = *m_host;
  const bool clicked =
      host.SnapsByContour()
          ? Tool.Click(host.Container(), host.Geometry(), x, y, host.ContoursX(), host.ContoursY())
          : Tool.Click(host.Container(), host.Geometry(), x, y, host.VertexX(), host.VertexY(), host.ContourSizes());
  if (clicked) host.Repaint();
  // True even when the click changed nothing: while the ruler is on, the view must not also treat
  // the press as its own.
  return true;
}

bool ViewRuler::MouseMove(int x, int y) {
  if (!Tool.On) return false;
  if (Tool.Move(m_host->Container(), m_host->Geometry(), x, y)) m_host->Repaint();
  return true;
}

void ViewRuler::Paint(vls::Canvas& canvas) {
  if (!Tool.On || !m_host->HasOutline()) return;
  PaintRulers(canvas, m_host->Container(), Tool.Kind(), Tool.LineIndex, m_host->Geometry());
}

void ViewRuler::OrderChanged() {
  // Text and container are emptied together, otherwise records or painted lines of the previous
  // order would stay behind in one of them.
  Tool.Text.clear();
  m_host->Container().Clear();
  Tool.Forget();
}

}  // namespace vls::editor::ui

#include "moc_rulertool.cpp"
