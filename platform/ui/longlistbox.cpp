#include "platform/ui/longlistbox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <utility>

namespace vls::ui {

namespace {

// Puts the cursor of the box's field at the start of its text when the box
// is filled or left, and names the whole text in the tooltip.
class ChosenFromStart : public QObject {
 public:
  explicit ChosenFromStart(QComboBox& box) : QObject(&box), m_box(box) {
    setObjectName(QStringLiteral("ChosenFromStart"));
    // A name chosen from the list or by the program; a text changed while
    // the box has the focus is being typed.
    connect(&box, &QComboBox::currentIndexChanged, this, [this] { Show(true); });
    connect(&box, &QComboBox::editTextChanged, this, [this] { Show(false); });
    // The box takes the focus for its field: leaving either is leaving the box.
    box.installEventFilter(this);
    if (QLineEdit* edit = box.lineEdit()) edit->installEventFilter(this);
    Show(true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && (watched == &m_box || watched == m_box.lineEdit())) Show(true);
    return false;
  }

 private:
  void Show(bool chosen) {
    m_box.setToolTip(m_box.currentText());
    QLineEdit* edit = m_box.lineEdit();
    if (edit && (chosen || !edit->hasFocus())) edit->setCursorPosition(0);
  }

  QComboBox& m_box;
};

}  // namespace

void ShowChosenFromStart(QComboBox& box) {
  // Found by its name: the class has no meta-object of its own to be cast to.
  if (!box.findChild<QObject*>(QStringLiteral("ChosenFromStart"), Qt::FindDirectChildrenOnly)) new ChosenFromStart(box);
}

LongListBox::LongListBox(int characters, QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(characters);
  // A name longer than the box shows from its beginning where it is only
  // shown, not typed.
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (QLineEdit* edit = lineEdit(); edit && edit->isReadOnly()) edit->setCursorPosition(0);
  });
}

int LongListBox::listWidth() {
  QAbstractItemModel* names = model();
  if (names != m_measured) {
    for (const QMetaObject::Connection& c : std::as_const(m_watch)) disconnect(c);
    m_watch.clear();
    m_measured = names;
    m_listWidth = -1;
    if (names) {
      const auto forget = [this] { m_listWidth = -1; };
      m_watch << connect(names, &QAbstractItemModel::modelReset, this, forget)
              << connect(names, &QAbstractItemModel::rowsInserted, this, forget)
              << connect(names, &QAbstractItemModel::rowsRemoved, this, forget)
              << connect(names, &QAbstractItemModel::dataChanged, this, forget)
              << connect(names, &QAbstractItemModel::layoutChanged, this, forget);
    }
  }
  if (m_listWidth < 0) m_listWidth = view()->sizeHintForColumn(modelColumn());
  return m_listWidth;
}

void LongListBox::fillWhenUsed(std::function<void()> fill) { m_fill = std::move(fill); }

void LongListBox::fillNow() {
  // Taken before it runs: a fill may arm the next one (a read that failed
  // asks to be tried again at the next use).
  if (std::function<void()> fill = std::exchange(m_fill, {})) fill();
}

void LongListBox::focusInEvent(QFocusEvent* event) {
  // Not when the focus comes back from the box's own list, whose chosen row
  // is told only after this (refilled now, the choice would be lost), nor
  // from another window (a fill that failed told it in a window of its own).
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) fillNow();
  QComboBox::focusInEvent(event);
}

void LongListBox::keyPressEvent(QKeyEvent* event) {
  // Keys reach the box while its list is open too: the list is not changed under it.
  if (!view()->isVisible()) fillNow();
  QComboBox::keyPressEvent(event);
}

void LongListBox::wheelEvent(QWheelEvent* event) {
  fillNow();
  QComboBox::wheelEvent(event);
}

void LongListBox::showPopup() {
  fillNow();
  QAbstractItemView* list = view();
  int width = listWidth() + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  const QScreen* at = QGuiApplication::screenAt(mapToGlobal(rect().bottomLeft()));
  if (!at) at = screen();
  const QRect room = at ? at->availableGeometry() : QRect();
  list->setMinimumWidth(width);
  QComboBox::showPopup();
  if (!room.isValid()) return;
  // The opened list with its frame stays on the box's screen.
  QWidget* popup = list->window();
  QRect shown = popup->geometry();
  if (shown.width() > room.width()) {
    list->setMinimumWidth(qMax(0, width - (shown.width() - room.width())));
    if (QLayout* frame = popup->layout()) frame->activate();
    shown.setWidth(room.width());
  }
  if (shown.right() > room.right()) shown.moveRight(room.right());
  if (shown.left() < room.left()) shown.moveLeft(room.left());
  popup->setGeometry(shown);
}

void LongListBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_listWidth = -1;
  QComboBox::changeEvent(event);
}

}  // namespace vls::ui
