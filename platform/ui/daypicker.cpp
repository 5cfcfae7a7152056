#include "platform/ui/daypicker.h"

#include "platform/daytext.h"

#include <QDateEdit>

namespace vls::ui {

QDateEdit* DayPicker(QWidget* parent, const char* objectName, const QDate& date) {
  auto* picker = date.isValid() ? new QDateEdit(date, parent) : new QDateEdit(parent);
  if (objectName) picker->setObjectName(QString::fromLatin1(objectName));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(dayTextFormat());
  return picker;
}

}  // namespace vls::ui
