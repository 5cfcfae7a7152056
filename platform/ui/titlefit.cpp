#include "platform/ui/titlefit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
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

// Widens `section` to its title when the program made it narrower. The header
// sizes stretched and fitted-to-contents columns itself, and a drag by the
// user is the user's choice.
void WidenToTitle(QHeaderView& header, int section) {
  if (section < 0 || section >= header.count() || header.isSectionHidden(section)) return;
  if (header.sectionResizeMode(section) == QHeaderView::Stretch ||
      header.sectionResizeMode(section) == QHeaderView::ResizeToContents)
    return;
  if (header.stretchLastSection() && header.visualIndex(section) == header.count() - 1) return;
  if (QGuiApplication::mouseButtons() != Qt::NoButton && header.underMouse()) return;
  const int needs = ColumnTitleWidth(header, section);
  if (header.sectionSize(section) < needs) header.resizeSection(section, needs);
}

void WidenAllToTitles(QHeaderView& header) {
  for (int section = 0; section < header.count(); ++section) WidenToTitle(header, section);
}

// The titles come from the header's model, which a view may change: the
// watch follows the model the header has when its columns change.
class ColumnTitleWatch : public QObject {
 public:
  explicit ColumnTitleWatch(QHeaderView& header) : QObject(&header), m_header(header) {
    setObjectName(QStringLiteral("ColumnTitleWatch"));
    connect(&header, &QHeaderView::sectionResized, this,
            [this](int section, int, int) { WidenToTitle(m_header, section); });
    connect(&header, &QHeaderView::sectionCountChanged, this, [this] { Refit(); });
    Refit();
  }

  void Refit() {
    if (m_model != m_header.model()) {
      if (m_model) disconnect(m_model, nullptr, this, nullptr);
      m_model = m_header.model();
      if (m_model)
        connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
          if (o != Qt::Horizontal) return;
          for (int section = first; section <= last; ++section) WidenToTitle(m_header, section);
        });
    }
    WidenAllToTitles(m_header);
  }

 private:
  QHeaderView& m_header;
  QPointer<QAbstractItemModel> m_model;
};

class TitleFit : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show)
      if (auto* header = qobject_cast<QHeaderView*>(watched); header && header->orientation() == Qt::Horizontal)
        KeepColumnTitlesWhole(*header);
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

int ColumnTitleWidth(const QHeaderView& header, int section) {
  const QAbstractItemModel* model = header.model();
  if (!model || section < 0 || section >= header.count()) return 0;
  if (model->headerData(section, header.orientation(), Qt::DisplayRole).toString().isEmpty()) return 0;
  // The header's own measure of the section: the title in its font (bold,
  // as a header may draw the current column), margins and sort mark.
  return header.sectionSizeHint(section);
}

void KeepColumnTitlesWhole(QHeaderView& header) {
  // Found by its name: the class has no meta-object of its own to be cast to.
  if (QObject* found = header.findChild<QObject*>(QStringLiteral("ColumnTitleWatch"), Qt::FindDirectChildrenOnly))
    static_cast<ColumnTitleWatch*>(found)->Refit();
  else
    new ColumnTitleWatch(header);
}

void KeepTitlesWhole(QApplication& application) {
  if (application.findChild<TitleFit*>(QStringLiteral("TitleFit"), Qt::FindDirectChildrenOnly)) return;
  auto* fit = new TitleFit(&application);
  fit->setObjectName(QStringLiteral("TitleFit"));
  application.installEventFilter(fit);
}

}  // namespace vls::ui
