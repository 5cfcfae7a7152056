#pragma once
// The date field of every window: a calendar popup that shows the day as
// day.month.year, the same text the lists and documents print.

#include <QDate>

class QDateEdit;
class QWidget;

namespace vls::ui {

// A date field under parent, named objectName when given. Without a valid date
// it starts on the field's own default day, as a plain QDateEdit does.
QDateEdit* DayPicker(QWidget* parent, const char* objectName = nullptr, const QDate& date = {});

}  // namespace vls::ui
