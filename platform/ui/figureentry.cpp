#include "platform/ui/figureentry.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vls::ui {

namespace {

// The inner margin a line edit keeps on either side of its text.
constexpr int kEntryInnerMargin = 2;

void WidenFigureEntry(QLineEdit* entry, const QString& widest) {
  const int needs = EntryWidthFor(entry, widest);
  entry->setMinimumWidth(needs);
  if (entry->maximumWidth() < needs) entry->setMaximumWidth(needs);
}

// Measures the entry again when its font or style changes (a larger desktop
// font, the application font set after the window was built).
class FigureEntryWatch : public QObject {
 public:
  FigureEntryWatch(QLineEdit* entry, QString widest) : QObject(entry), m_entry(entry), m_widest(std::move(widest)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_entry && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
      WidenFigureEntry(m_entry, m_widest);
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit* m_entry;
  QString m_widest;
};

}  // namespace

int EntryWidthFor(const QLineEdit* entry, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(entry);
  option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QMargins margins = entry->textMargins();
  const int contents = entry->fontMetrics().horizontalAdvance(text) + 1 /* the cursor */ + 2 * kEntryInnerMargin +
                       margins.left() + margins.right();
  const QSize size = entry->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                      QSize(contents, entry->fontMetrics().height()), entry);
  return std::max(size.width(), contents);
}

void KeepFigureWhole(QLineEdit* entry, const QString& widest) {
  WidenFigureEntry(entry, widest);
  entry->installEventFilter(new FigureEntryWatch(entry, widest));
}

}  // namespace vls::ui
