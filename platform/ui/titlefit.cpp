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

// A column the header stretches gets what the other columns leave, which on
// a list of many columns is less than its title (a name beside a dozen price
// columns): such a column takes the rest itself, as wide as the others leave
// it but never narrower than its title (and `leastChars` characters of the
// list's font); the list then scrolls sideways.
class WideSection : public QObject {
 public:
  WideSection(QHeaderView& header, int section) : QObject(&header), m_header(header), m_section(section) {
    setObjectName(NameOf(section));
    header.setSectionResizeMode(section, QHeaderView::Interactive);
    connect(&header, &QHeaderView::sectionResized, this, [this](int resized) {
      if (resized != m_section) Fit();
    });
    connect(&header, &QHeaderView::sectionCountChanged, this, [this] { Fit(); });
    header.installEventFilter(this);
  }
  static QString NameOf(int section) { return QStringLiteral("WideSection%1").arg(section); }
  void AtLeast(int chars) {
    m_leastChars = std::max(m_leastChars, chars);
    Fit();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_header && event->type() == QEvent::Resize) Fit();
    return false;
  }

 private:
  void Fit() {
    if (m_section >= m_header.count() || m_header.isSectionHidden(m_section)) return;
    int others = 0;
    for (int s = 0; s < m_header.count(); ++s)
      if (s != m_section && !m_header.isSectionHidden(s)) others += m_header.sectionSize(s);
    const int least =
        std::max(ColumnTitleWidth(m_header, m_section), m_header.fontMetrics().averageCharWidth() * m_leastChars);
    const int width = std::max(least, m_header.width() - others);
    if (m_header.sectionSize(m_section) != width) m_header.resizeSection(m_section, width);
  }

  QHeaderView& m_header;
  int m_section;
  int m_leastChars = 0;
};

WideSection& WideSectionOf(QHeaderView& header, int section) {
  if (auto* found = header.findChild<QObject*>(WideSection::NameOf(section), Qt::FindDirectChildrenOnly))
    return *static_cast<WideSection*>(found);
  return *new WideSection(header, section);
}

bool TheOnlyStretchedSection(const QHeaderView& header, int section) {
  if (header.sectionResizeMode(section) != QHeaderView::Stretch) return false;
  for (int s = 0; s < header.count(); ++s)
    if (s != section && header.sectionResizeMode(s) == QHeaderView::Stretch) return false;
  return true;
}

// Widens `section` to its title when the program made it narrower. The
// header sizes fitted-to-contents columns and columns stretched alike
// itself, and a drag by the user is the user's choice; the one stretched
// column of a list takes the rest itself once the rest is less than its title.
void WidenToTitle(QHeaderView& header, int section) {
  if (section < 0 || section >= header.count() || header.isSectionHidden(section)) return;
  if (TheOnlyStretchedSection(header, section)) {
    if (header.sectionSize(section) < ColumnTitleWidth(header, section)) WideSectionOf(header, section).AtLeast(0);
    return;
  }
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

void KeepColumnWide(QHeaderView& header, int section, int leastChars) {
  if (section >= 0 && section < header.count()) WideSectionOf(header, section).AtLeast(leastChars);
}

void KeepTitlesWhole(QApplication& application) {
  if (application.findChild<TitleFit*>(QStringLiteral("TitleFit"), Qt::FindDirectChildrenOnly)) return;
  auto* fit = new TitleFit(&application);
  fit->setObjectName(QStringLiteral("TitleFit"));
  application.installEventFilter(fit);
}

}  // namespace vls::ui
