#pragma once
// The date field of every window: a calendar popup that shows the day as
// day.month.year, the same text the lists and documents print, and whose
// month and day names are those of the interface language.

#include <QDate>
#include <QLocale>

#include <functional>

class QDateEdit;
class QWidget;

namespace vls::ui {

// A date field under parent, named objectName when given. Without a valid date
// it starts on the field's own default day, as a plain QDateEdit does.
QDateEdit* DayPicker(QWidget* parent, const char* objectName = nullptr, const QDate& date = {});

// Shows `day` in `picker`, or no day at all when `day` is not valid: the
// field is then blank instead of showing a day nobody stored, and its calendar
// opens on the month of `pageDay`. The picker's dateChanged fires as for
// any other setDate.
void ShowDay(QDateEdit* picker, const QDate& day, const QDate& pageDay);
// Lets the user clear the date of `picker` (a date the record may lack):
// Delete or Backspace over the whole selected date shows no day, as ShowDay
// without a day does, and fires dateChanged.
void AllowNoDay(QDateEdit* picker);
// The day `picker` shows; not valid while it shows none (ShowDay).
QDate ShownDay(const QDateEdit* picker);
// Runs `given` (in the thread of `context`, while it lives) whenever `picker`
// gets a day: typed, stepped, shown by the program, or picked from its
// calendar, the day it shows already included (a picker that shows a day of
// its own, such as today, is given that day when the user picks it).
void OnDayGiven(QDateEdit* picker, QObject* context, const std::function<void()>& given);

// Every calendar of the application (the drop-down of each date field, made
// here or not) names its months and days in `language` from now on, not in
// the desktop's: the shell calls it whenever it applies the interface
// language. A calendar takes the language as it is shown, so a change reaches
// the calendars already made at their next opening. Main thread only.
void FollowCalendarLanguage(QLocale::Language language);

}  // namespace vls::ui
