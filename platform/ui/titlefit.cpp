#include "platform/ui/titlefit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vls::ui {

namespace {

// The window's icon, its three buttons and the margins of the decoration.
constexpr int TitleBarAllowance = 120;

bool IsTitledWindow(const QWidget* w) {
  if (!w->isWindow() || w->windowTitle().isEmpty()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

void FitTitle(QWidget* w) {
  if (!IsTitledWindow(w) || w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  int needs = TitleWidth(w);
  if (const QScreen* screen = w->screen()) needs = std::min(needs, screen->availableGeometry().width());
  if (w->width() >= needs) return;
  // A window that keeps the size of its contents stays fixed, only wider.
  if (QLayout* layout = w->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
    const QSize contents = layout->totalSizeHint();
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    w->setFixedSize(std::max(needs, contents.width()), contents.height());
    return;
  }
  if (w->maximumWidth() < needs) w->setMaximumWidth(needs);
  w->setMinimumWidth(std::max(w->minimumWidth(), needs));
  w->resize(needs, w->height());
}

class TitleFit : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (type == QEvent::Show || w->isVisible()) FitTitle(w);
    }
    return false;
  }
};

}  // namespace

int TitleWidth(const QWidget* window) {
  QFont font = window->font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& line : window->windowTitle().split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest + TitleBarAllowance;
}

void KeepTitlesWhole(QApplication& application) {
  if (application.findChild<TitleFit*>(QStringLiteral("TitleFit"), Qt::FindDirectChildrenOnly)) return;
  auto* fit = new TitleFit(&application);
  fit->setObjectName(QStringLiteral("TitleFit"));
  application.installEventFilter(fit);
}

}  // namespace vls::ui
