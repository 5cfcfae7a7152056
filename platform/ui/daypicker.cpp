#include "platform/ui/daypicker.h"

#include "platform/daytext.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>

namespace vls::ui {

QDateEdit* DayPicker(QWidget* parent, const char* objectName, const QDate& date) {
  auto* picker = date.isValid() ? new QDateEdit(date, parent) : new QDateEdit(parent);
  if (objectName) picker->setObjectName(QString::fromLatin1(objectName));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(dayTextFormat());
  // Wide enough for a whole day.month.year in any layout it is squeezed into.
  picker->setMinimumWidth(picker->sizeHint().width());
  return picker;
}

namespace {

constexpr char kPageDay[] = "vlsPageDay";

// Opens the calendar of a picker that shows no day on the month of its page
// day, not on the month of the picker's lowest date.
class BlankPage : public QObject {
 public:
  explicit BlankPage(QDateEdit* picker) : QObject(picker), m_picker(picker) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !ShownDay(m_picker).isValid()) {
      const QDate page = m_picker->property(kPageDay).toDate();
      if (page.isValid()) static_cast<QCalendarWidget*>(watched)->setCurrentPage(page.year(), page.month());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QDateEdit* m_picker;
};

// A picker that shows no day and is stepped by the wheel or the arrow keys
// starts from its page day: stepped from its lowest date it would show, and
// its order would store, a day of 1752.
class BlankStep : public QObject {
 public:
  explicit BlankStep(QDateEdit* picker) : QObject(picker), m_picker(picker) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_picker && Steps(event) && !ShownDay(m_picker).isValid()) {
      const QDate page = m_picker->property(kPageDay).toDate();
      m_picker->setDate(page.isValid() ? page : QDate::currentDate());
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool Steps(const QEvent* event) {
    if (event->type() == QEvent::Wheel) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  }
  QDateEdit* m_picker;
};

}  // namespace

void ShowDay(QDateEdit* picker, const QDate& day, const QDate& pageDay) {
  if (day.isValid()) {
    picker->setDate(day);
    return;
  }
  // The lowest date stands for none: the special text shows in its place.
  if (picker->specialValueText().isEmpty()) {
    picker->setSpecialValueText(QStringLiteral(" "));
    if (QCalendarWidget* calendar = picker->calendarWidget()) calendar->installEventFilter(new BlankPage(picker));
    picker->installEventFilter(new BlankStep(picker));
  }
  picker->setProperty(kPageDay, pageDay);
  picker->setDate(picker->minimumDate());
}

QDate ShownDay(const QDateEdit* picker) {
  const QDate day = picker->date();
  if (!picker->specialValueText().isEmpty() && day == picker->minimumDate()) return {};
  return day;
}

}  // namespace vls::ui
