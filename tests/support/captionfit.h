#pragma once
// Whether every caption of a window shows its whole text, measured with the
// fonts of a real desktop: the title in the title bar, the captions of
// labels, buttons, check boxes, group boxes and tabs, the column titles and
// the cells of lists, the chosen entry and the drop-down entries of a combo
// box, the text of a date box. The checks return readable findings, so one
// test can list every cut caption of every window at once.

#include "tests/support/screenfit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace vls::test {

namespace captionfit {

// The widest line of a text as `metrics` draws it.
inline int TextWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Room a title bar takes besides the title: the window's icon and its three
// buttons, and the margins of a desktop's window decoration.
inline constexpr int TitleBarAllowance = 120;

inline bool Shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->width() > 0; }

inline QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A finding of `name`: its `what` (a caption, a tab) showing `text` needs
// `needs` pixels where it has `has`.
inline QString TooNarrow(const QString& name, const char* what, const QString& text, int needs, int has) {
  return QStringLiteral("%1: %2 %3 needs %4 pixels and has %5")
      .arg(name, QLatin1String(what), Quoted(text))
      .arg(needs)
      .arg(has);
}

inline void CheckHeader(const QString& name, const QHeaderView* header, QStringList& findings) {
  if (!header || !header->isVisible() || !header->model()) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int i = 0; i < header->count(); ++i) {
    if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
    const QString text = header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const QVariant font = header->model()->headerData(i, header->orientation(), Qt::FontRole);
    QFont titleFont = font.isValid() ? font.value<QFont>() : header->font();
    // A header that marks the columns of the selection draws their titles
    // bold: a list whose one row is selected shows every title bold.
    if (header->highlightSections()) titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    int needs = TextWidth(metrics, text) + 2 * margin;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
      needs += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    if (header->orientation() == Qt::Horizontal && needs > header->sectionSize(i) + 1)
      findings << TooNarrow(name, "column title", text, needs, header->sectionSize(i));
  }
}

// The cells the view shows: a text cut with "…" is a finding (a column made
// to take the rest of the width counts as wide enough only when it is); a
// text wrapped over lines its row is tall enough for is whole.
inline void CheckCells(const QString& name, const QAbstractItemView* view, QStringList& findings) {
  const auto* table = qobject_cast<const QTableView*>(view);
  if (!table || !table->model()) return;
  const QAbstractItemModel* model = table->model();
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  const int rows = std::min(model->rowCount(), 60);
  for (int column = 0; column < model->columnCount(); ++column) {
    if (table->isColumnHidden(column) || table->columnWidth(column) <= 0) continue;
    for (int row = 0; row < rows; ++row) {
      if (table->isRowHidden(row)) continue;
      const QModelIndex index = model->index(row, column);
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.isEmpty() || text.contains(u'\n')) continue;
      const QVariant font = index.data(Qt::FontRole);
      const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
      int needs = metrics.horizontalAdvance(text) + 2 * margin;
      if (!index.data(Qt::DecorationRole).isNull()) needs += table->iconSize().width() + margin;
      if (index.data(Qt::CheckStateRole).isValid()) needs += 20;
      // A text the view wraps is whole when its lines fit the row's height.
      const auto wrapsWhole = [&] {
        if (!table->wordWrap()) return false;
        const QRect lines =
            metrics.boundingRect(QRect(0, 0, table->columnWidth(column) - 2 * margin, 1 << 20), Qt::TextWordWrap, text);
        return lines.width() <= table->columnWidth(column) - 2 * margin && lines.height() <= table->rowHeight(row);
      };
      if (needs > table->columnWidth(column) + 1 && !wrapsWhole()) {
        findings << QStringLiteral("%1: cell %2 of column %3 needs %4 pixels and has %5")
                        .arg(name, Quoted(text))
                        .arg(column)
                        .arg(needs)
                        .arg(table->columnWidth(column));
        break;  // one cell tells the column
      }
    }
  }
}

inline void CheckCombo(const QString& name, const QComboBox* combo, QStringList& findings) {
  const QFontMetrics metrics(combo->font());
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  // Blanks at either end show nothing, so they are not measured.
  const QString current = combo->currentText().trimmed();
  if (!current.isEmpty()) {
    int needs = metrics.horizontalAdvance(current) + (combo->isEditable() ? 6 : 4);
    if (!combo->itemIcon(combo->currentIndex()).isNull()) needs += combo->iconSize().width() + 4;
    if (needs > field.width() + 1)
      findings << QStringLiteral("%1: chosen entry %2 needs %3 pixels and shows %4")
                      .arg(name, Quoted(current))
                      .arg(needs)
                      .arg(field.width());
  }
  // The drop-down list: as wide as the box unless made wider; an entry wider
  // than the list is shown cut.
  if (combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo)) return;
  const int list = std::max({combo->width(), combo->view()->minimumWidth(), combo->view()->width()}) -
                   combo->view()->verticalScrollBar()->sizeHint().width() - 8;
  for (int i = 0; i < combo->count(); ++i) {
    const int needs = metrics.horizontalAdvance(combo->itemText(i).trimmed()) +
                      (combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4);
    if (needs > list) {
      findings << TooNarrow(name, "list entry", combo->itemText(i), needs, list);
      break;
    }
  }
}

}  // namespace captionfit

// An entry whose text does not show whole: the text is wider than the room
// the line edit leaves it inside its frame and margins, so it scrolls and a
// digit at one end is cut. Empty when the text fits. `typed`: the cursor's
// pixel after the text counts (the entry is typed into where it is read).
inline QStringList EntryFindings(const QString& name, const QLineEdit* entry, bool typed = true) {
  QStyleOptionFrame option;
  option.initFrom(entry);
  option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QMargins margins = entry->textMargins();
  // Inside the contents the line edit keeps 2 pixels on either side and the
  // cursor takes one more.
  const int room = entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry).width() -
                   margins.left() - margins.right() - 2 * 2;
  const int needs = entry->fontMetrics().horizontalAdvance(entry->text()) + (typed ? 1 : 0);
  if (needs <= room) return {};
  return {captionfit::TooNarrow(name, "entry text", entry->text(), needs, room)};
}

// Every caption of `window` that does not show its whole text. Empty when
// every text fits.
inline QStringList CaptionFindings(QWidget* window) {
  using namespace captionfit;
  QStringList findings;
  const QString windowName = WidgetName(window);
  if (window->isWindow() && !window->windowTitle().isEmpty()) {
    QFont titleFont = window->font();
    titleFont.setBold(true);
    const int needs = TextWidth(QFontMetrics(titleFont), window->windowTitle()) + TitleBarAllowance;
    if (needs > window->width() && needs <= DesktopScreen.width())
      findings << QStringLiteral("%1: title %2 needs %3 pixels and the window is %4 wide")
                      .arg(windowName, Quoted(window->windowTitle()))
                      .arg(needs)
                      .arg(window->width());
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A control in a scrolled page counts too: scrolling shows it, not its cut caption.
    if (w->isWindow() || !Shown(w, window)) continue;
    const QString name = windowName + QLatin1String(" / ") + WidgetName(w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
          !label->pixmap().isNull())
        continue;
      const int needs = label->sizeHint().width();
      if (needs > label->width() + 1) findings << TooNarrow(name, "caption", label->text(), needs, label->width());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      auto* tool = qobject_cast<QToolButton*>(button);
      if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
      // A push button's own size hint holds a least width of the style; the
      // caption needs its text, its picture and the button's margins.
      int needs = button->sizeHint().width();
      int has = button->width();
      if (auto* push = qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        has = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        needs = QFontMetrics(push->font()).horizontalAdvance(push->text().remove(u'&'));
        if (!push->icon().isNull()) needs += push->iconSize().width() + 4;
      }
      if (needs > has + 1) findings << TooNarrow(name, "caption", button->text(), needs, has);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      if (box->title().isEmpty()) continue;
      const int needs = QFontMetrics(box->font()).horizontalAdvance(box->title()) + (box->isCheckable() ? 24 : 8);
      if (needs > box->width()) findings << TooNarrow(name, "title", box->title(), needs, box->width());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      const QFontMetrics metrics(tabs->font());
      const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        const int needs = metrics.horizontalAdvance(tabs->tabText(i)) + space;
        if (needs > tabs->tabRect(i).width() + 1)
          findings << TooNarrow(name, "tab", tabs->tabText(i), needs, tabs->tabRect(i).width());
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      CheckCombo(name, combo, findings);
    } else if (auto* entry = qobject_cast<QLineEdit*>(w)) {
      // A date or a number is misread when an end of it is cut ("2.2026"
      // for the 31st of December): the entry, or a date field's own, shows
      // it whole. Longer words may scroll in an entry as it is typed.
      static const QRegularExpression dateOrNumber(
          QStringLiteral("^(\\d{1,2}\\.\\d{1,2}\\.\\d{4}( \\d{1,2}:\\d{2}(:\\d{2})?)?|[-+]?\\d[\\d .,]*)$"));
      // A date field's day is read, and chosen from its calendar: the
      // cursor's pixel is not wanted there.
      const bool dayField = qobject_cast<const QDateTimeEdit*>(entry->parentWidget()) != nullptr;
      if (dateOrNumber.match(entry->text().trimmed()).hasMatch()) findings << EntryFindings(name, entry, !dayField);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
      const int needs = date->minimumSizeHint().width();
      if (needs > date->width() + 1) findings << TooNarrow(name, "date", date->text(), needs, date->width());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      if (auto* table = qobject_cast<QTableView*>(view)) {
        CheckHeader(name, table->horizontalHeader(), findings);
        CheckCells(name, table, findings);
      } else if (auto* tree = view->findChild<QHeaderView*>()) {
        CheckHeader(name, tree, findings);
      }
    }
  }
  return findings;
}

}  // namespace vls::test
