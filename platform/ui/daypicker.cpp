#include "platform/ui/daypicker.h"

#include "platform/daytext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVariant>

#include <utility>
#include <vector>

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

// The calendar Qt makes for a picker when it is first asked for costs more
// than the field itself, and most fields of a window never open theirs: it
// is made as the picker is first pressed or keyed (before Qt opens it), and
// what is to be done to it waits until then.
class CalendarHooks : public QObject {
 public:
  using Hook = std::function<void(QCalendarWidget*)>;

  explicit CalendarHooks(QDateEdit* picker) : QObject(picker), m_picker(picker) { picker->installEventFilter(this); }

  static CalendarHooks* Of(QDateEdit* picker) {
    for (QObject* child : picker->children())
      if (auto* hooks = dynamic_cast<CalendarHooks*>(child)) return hooks;
    return new CalendarHooks(picker);
  }

  void add(Hook hook) {
    if (QCalendarWidget* made = Made()) {
      hook(made);
      return;
    }
    m_pending.push_back(std::move(hook));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == m_picker && !m_pending.empty() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress))
      attach(m_picker->calendarWidget());
    return QObject::eventFilter(watched, event);
  }

 private:
  // The calendar if Qt made it already (asked for by anyone), without making it.
  QCalendarWidget* Made() const {
    if (m_pending.empty() && m_attached) return m_attached;
    auto* calendar = m_picker->findChild<QCalendarWidget*>();
    if (calendar) const_cast<CalendarHooks*>(this)->attach(calendar);
    return calendar;
  }

  void attach(QCalendarWidget* calendar) {
    if (!calendar) return;
    m_attached = calendar;
    std::vector<Hook> pending;
    pending.swap(m_pending);
    for (const Hook& hook : pending) hook(calendar);
  }

  QDateEdit* m_picker;
  QPointer<QCalendarWidget> m_attached;
  std::vector<Hook> m_pending;
};

// Opens the calendar of a picker that shows no day on its page day (today,
// as a rule), marked and under the keys, not on the picker's lowest date: a
// month turned alone kept that date's day of the month (the 14th) marked.
// Nothing is chosen by opening: the picker stays blank until a day is picked.
class BlankPage : public QObject {
 public:
  explicit BlankPage(QDateEdit* picker) : QObject(picker), m_picker(picker) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !ShownDay(m_picker).isValid()) {
      QDate page = m_picker->property(kPageDay).toDate();
      if (!page.isValid()) page = QDate::currentDate();
      auto* calendar = static_cast<QCalendarWidget*>(watched);
      // The popup takes a marked day for the picker's; it is not one yet.
      const QSignalBlocker quiet(calendar);
      calendar->setSelectedDate(page);
      calendar->setCurrentPage(page.year(), page.month());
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

// Delete or Backspace over the whole selected date clears it: the picker then
// shows no day (a date typed away digit by digit would only come back on
// leaving the field).
class WholeDayClear : public QObject {
 public:
  explicit WholeDayClear(QDateEdit* picker) : QObject(picker), m_picker(picker) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_picker || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<const QKeyEvent*>(event)->key();
    const QLineEdit* text = m_picker->findChild<QLineEdit*>();
    if ((key != Qt::Key_Delete && key != Qt::Key_Backspace) || !text || text->text().trimmed().isEmpty() ||
        text->selectedText() != text->text())
      return QObject::eventFilter(watched, event);
    const QDate shown = ShownDay(m_picker);
    ShowDay(m_picker, QDate(), shown.isValid() ? shown : QDate::currentDate());
    return true;
  }

 private:
  QDateEdit* m_picker;
};

// The lowest date stands for none: the special text shows in its place.
void PrepareNoDay(QDateEdit* picker) {
  if (!picker->specialValueText().isEmpty()) return;
  picker->setSpecialValueText(QStringLiteral(" "));
  CalendarHooks::Of(picker)->add(
      [picker](QCalendarWidget* calendar) { calendar->installEventFilter(new BlankPage(picker)); });
  picker->installEventFilter(new BlankStep(picker));
}

}  // namespace

void AllowNoDay(QDateEdit* picker) {
  PrepareNoDay(picker);
  picker->installEventFilter(new WholeDayClear(picker));
}

void ShowDay(QDateEdit* picker, const QDate& day, const QDate& pageDay) {
  if (day.isValid()) {
    picker->setDate(day);
    return;
  }
  PrepareNoDay(picker);
  picker->setProperty(kPageDay, pageDay);
  picker->setDate(picker->minimumDate());
}

QDate ShownDay(const QDateEdit* picker) {
  const QDate day = picker->date();
  if (!picker->specialValueText().isEmpty() && day == picker->minimumDate()) return {};
  return day;
}

namespace {

// Notes the day a picker showed as a pick in its calendar begins (a press of
// the mouse or a key there), before the calendar hands the pick over.
class PickStart : public QObject {
 public:
  explicit PickStart(QDateEdit* picker) : QObject(picker), m_picker(picker) {}
  QDate shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) shown = m_picker->date();
    return QObject::eventFilter(watched, event);
  }

 private:
  QDateEdit* m_picker;
};

}  // namespace

void OnDayGiven(QDateEdit* picker, QObject* context, const std::function<void()>& given) {
  QObject::connect(picker, &QDateEdit::dateChanged, context, given);
  CalendarHooks::Of(picker)->add([picker, context = QPointer<QObject>(context), given](QCalendarWidget* calendar) {
    auto* view = calendar->findChild<QAbstractItemView*>();
    if (!view || !context) return;
    // A pick of the day the picker showed changes nothing, so no dateChanged
    // comes of it: it is given here.
    auto* start = new PickStart(picker);
    view->installEventFilter(start);
    view->viewport()->installEventFilter(start);
    const auto picked = [start, given](QDate day) {
      if (day == start->shown) given();
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, context, picked);
    QObject::connect(calendar, &QCalendarWidget::activated, context, picked);
  });
}

namespace {

// Gives `calendar` the names of `locale`. The week's first day goes first:
// the calendar then lays its month out anew and marks its day in the new
// layout, where the language alone would move the days and leave the mark
// on the old cell (the 30th marked for the 1st).
void GiveCalendarLocale(QCalendarWidget* calendar, const QLocale& locale) {
  if (calendar->locale() == locale) return;
  calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
  calendar->setLocale(locale);
}

// Gives every calendar the interface language as it is polished (before its
// first showing sizes it) and again each time it shows. A calendar popup is a
// window of its own, so it would otherwise take the desktop's locale,
// whatever its date field speaks.
class CalendarLanguageWatch : public QObject {
 public:
  explicit CalendarLanguageWatch(QObject* parent) : QObject(parent) {}
  QLocale locale;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::Show)
      if (auto* calendar = qobject_cast<QCalendarWidget*>(watched)) GiveCalendarLocale(calendar, locale);
    return false;
  }
};

CalendarLanguageWatch* TheCalendarLanguageWatch() {
  static QPointer<CalendarLanguageWatch> watch;
  if (!watch && qApp) {
    watch = new CalendarLanguageWatch(qApp);
    qApp->installEventFilter(watch);
  }
  return watch;
}

}  // namespace

void FollowCalendarLanguage(QLocale::Language language) {
  CalendarLanguageWatch* watch = TheCalendarLanguageWatch();
  if (!watch) return;
  watch->locale = QLocale(language);
  // The calendars open now follow at once.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* calendar = qobject_cast<QCalendarWidget*>(w); calendar && calendar->isVisible())
      GiveCalendarLocale(calendar, watch->locale);
}

}  // namespace vls::ui
