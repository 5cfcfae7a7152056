#include "platform/ui/wrappedrows.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace vls::ui {

namespace {

// The margin the item delegate keeps on either side of a cell's text.
int TextMargin(const QTableView* view) {
  return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

QFontMetrics CellMetrics(const QTableView* view, const QModelIndex& at) {
  const QVariant font = at.data(Qt::FontRole);
  return QFontMetrics(font.isValid() ? font.value<QFont>() : view->font());
}

}  // namespace

std::optional<std::pair<int, int>> RowsInSight(const QTableView* view) {
  const QAbstractItemModel* model = view->model();
  if (!model || model->rowCount() == 0) return std::nullopt;
  const int top = view->rowAt(0);
  if (top < 0) return std::nullopt;  // no row in sight: hidden, or no room yet
  const int bottom = view->rowAt(view->viewport()->height() - 1);
  return std::pair{top, bottom < 0 ? model->rowCount() - 1 : bottom};
}

int LongestWordWidth(const QTableView* view, int column, int first, int last) {
  const int margin = TextMargin(view);
  int longest = 0;
  for (int r = first; r <= last; ++r) {
    const QModelIndex at = view->model()->index(r, column);
    const QFontMetrics metrics = CellMetrics(view, at);
    // A few pixels to spare: on a real screen the hinted text the delegate
    // lays out can run a pixel or two past the measured advance, and the
    // word would be cut with "…" («не оплач…»).
    for (const QString& word : at.data().toString().split(u' ', Qt::SkipEmptyParts))
      longest = qMax(longest, metrics.horizontalAdvance(word) + 2 * margin + 4);
  }
  return longest;
}

int WrappedRowHeight(const QTableView* view, int row, const QList<int>& columns, int line) {
  const int margin = TextMargin(view);
  int height = line;
  for (int c : columns) {
    // As the item delegate lays out a wrapped text: the column less its margins.
    const int width = qMax(1, view->columnWidth(c) - 2 * margin);
    const QModelIndex at = view->model()->index(row, c);
    const QFontMetrics metrics = CellMetrics(view, at);
    const QString text = at.data().toString();
    if (metrics.horizontalAdvance(text) > width)
      height = qMax(height, metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height() + 4);
  }
  return height;
}

WrappedColumns::WrappedColumns(QTableView* view, int maxWidth) : QObject(view), m_view(view), m_maxWidth(maxWidth) {
  m_view->setWordWrap(true);
  m_view->viewport()->installEventFilter(this);
  connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (m_fitting) return;
    if (MeasureWordsInSight()) Share();
    FitRows();
  });
}

void WrappedColumns::Fit() {
  const QScopedValueRollback fitting(m_fitting, true);
  QHeaderView* header = m_view->horizontalHeader();
  header->setStretchLastSection(false);
  const int columns = m_view->model() ? m_view->model()->columnCount() : 0;
  m_content.fill(0, columns);
  m_word.fill(0, columns);
  for (int r : std::as_const(m_tallRows))
    if (m_view->model() && r < m_view->model()->rowCount())
      m_view->setRowHeight(r, m_view->verticalHeader()->defaultSectionSize());
  m_tallRows.clear();
  for (int c = 0; c < columns; ++c) {
    // What the texts need, as the view measures them (public on the view's base).
    const QAbstractItemView* view = m_view;
    m_content[c] = qMax(view->sizeHintForColumn(c), header->sectionSizeHint(c));
    m_word[c] = qMin(m_content[c], header->sectionSizeHint(c));
  }
  MeasureWordsInSight();
  Share();
  FitRows();
}

bool WrappedColumns::MeasureWordsInSight() {
  const std::optional<std::pair<int, int>> sight = RowsInSight(m_view);
  const int top = sight ? sight->first : 0;
  const int bottom = sight ? sight->second : (m_view->model() ? qMin(m_view->model()->rowCount(), 50) : 0) - 1;
  bool longer = false;
  for (int c = 0; c < m_word.size(); ++c) {
    const int word = qMin(qMax(m_content[c], 0), LongestWordWidth(m_view, c, top, bottom));
    // A text longer than the whole column measured (a row read later) widens it too.
    if (word > m_word[c]) {
      m_word[c] = word;
      longer = true;
    }
  }
  return longer;
}

void WrappedColumns::Share() {
  QList<int> shown;
  for (int c = 0; c < m_content.size(); ++c)
    if (!m_view->isColumnHidden(c)) shown << c;
  if (shown.isEmpty()) return;
  const int room = m_view->viewport()->width();
  int whole = 0;
  int floors = 0;
  int lack = 0;
  for (int c : std::as_const(shown)) {
    whole += m_content[c];
    floors += m_word[c];
    lack += m_content[c] - m_word[c];
  }
  // Room for every title and longest word whole, and for the scroll bar
  // taller rows may bring.
  const int asked =
      qMin(m_maxWidth, floors + 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width());
  if (m_view->minimumWidth() != asked) m_view->setMinimumWidth(asked);
  QList<int> widths(m_content.size(), 0);
  if (whole <= room) {
    for (int c : std::as_const(shown)) widths[c] = m_content[c];
    widths[shown.last()] += room - whole;
  } else {
    // Each column keeps its title and longest word; what is left goes to
    // the columns whose texts need more, in proportion to what they lack.
    const int left = qMax(0, room - floors);
    int given = 0;
    for (int c : std::as_const(shown)) {
      const int share = lack > 0 ? int(qint64(left) * (m_content[c] - m_word[c]) / lack) : 0;
      widths[c] = m_word[c] + share;
      given += share;
    }
    // The pixels the division leaves go to the last column that lacks any.
    for (int i = int(shown.size()) - 1; i >= 0 && left > given; --i)
      if (widths[shown[i]] < m_content[shown[i]]) {
        widths[shown[i]] += left - given;
        break;
      }
  }
  for (int c : std::as_const(shown))
    if (m_view->columnWidth(c) != widths[c]) m_view->setColumnWidth(c, widths[c]);
}

void WrappedColumns::Refit() {
  {
    const QScopedValueRollback fitting(m_fitting, true);
    Share();
  }
  FitRows();
}

void WrappedColumns::FitRows() {
  if (!m_view->model()) return;
  const QScopedValueRollback fitting(m_fitting, true);
  const int line = m_view->verticalHeader()->defaultSectionSize();
  QList<int> wrapping;
  for (int c = 0; c < m_content.size(); ++c)
    if (!m_view->isColumnHidden(c) && m_content[c] > m_view->columnWidth(c)) wrapping << c;
  if (wrapping.isEmpty()) {
    for (int r : std::as_const(m_tallRows))
      if (r < m_view->model()->rowCount()) m_view->setRowHeight(r, line);
    m_tallRows.clear();
    return;
  }
  // Rows set back to one line bring more rows into sight: those are fitted too.
  std::pair<int, int> fitted{0, -1};
  for (int pass = 0; pass < 3; ++pass) {
    const std::optional<std::pair<int, int>> sight = RowsInSight(m_view);
    if (!sight || (sight->first >= fitted.first && sight->second <= fitted.second)) break;
    for (int r = sight->first; r <= sight->second; ++r) {
      const int height = WrappedRowHeight(m_view, r, wrapping, line);
      if (height != m_view->rowHeight(r)) m_view->setRowHeight(r, height);
      if (height != line)
        m_tallRows.insert(r);
      else
        m_tallRows.remove(r);
    }
    fitted = *sight;
  }
}

bool WrappedColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_view->viewport() || event->type() != QEvent::Resize || m_content.isEmpty())
    return QObject::eventFilter(watched, event);
  // A scroll bar the taller rows brought, or took away, changed the room:
  // fitted again once the fitting at work is done.
  if (m_fitting) {
    if (!m_refitQueued) {
      m_refitQueued = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_refitQueued = false;
            Refit();
          },
          Qt::QueuedConnection);
    }
  } else {
    Refit();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vls::ui
