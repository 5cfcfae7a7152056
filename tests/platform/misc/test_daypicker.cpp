#include "platform/ui/daypicker.h"

#include "tests/support/testapp.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QDateEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picker of a date not stored shows none, opens its calendar on the month
// it is told, and gives a day again once one is chosen or shown.
TEST(DayPicker, ShowsNoDayUntilOneIsGiven) {
  vls::test::EnsureApplication();
  auto owner = std::make_unique<QWidget>();
  QDateEdit* picker = vls::ui::DayPicker(owner.get(), "Picker", QDate(2026, 12, 28));
  owner->show();
  QSignalSpy changes(picker, &QDateEdit::dateChanged);

  vls::ui::ShowDay(picker, QDate(), QDate(2026, 12, 28));
  EXPECT_FALSE(vls::ui::ShownDay(picker).isValid());
  EXPECT_TRUE(picker->text().trimmed().isEmpty()) << picker->text().toStdString();
  EXPECT_EQ(changes.count(), 1);

  // The calendar opens on the month of the page day, not on the lowest date.
  // A press on the arrow opens it.
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
  QCalendarWidget* calendar = picker->calendarWidget();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->yearShown(), 2026);
  EXPECT_EQ(calendar->monthShown(), 12);
  calendar->window()->hide();
  EXPECT_FALSE(vls::ui::ShownDay(picker).isValid()) << "opening chose no day";

  picker->setDate(QDate(2027, 1, 14));  // the user's choice
  EXPECT_EQ(vls::ui::ShownDay(picker), QDate(2027, 1, 14));
  EXPECT_EQ(picker->text(), "14.01.2027");

  vls::ui::ShowDay(picker, QDate(2025, 3, 1), QDate(2026, 12, 28));
  EXPECT_EQ(vls::ui::ShownDay(picker), QDate(2025, 3, 1));
  // Blank again, for the next order without the date.
  vls::ui::ShowDay(picker, QDate(), QDate(2026, 12, 28));
  EXPECT_FALSE(vls::ui::ShownDay(picker).isValid());
}

// A blank picker stepped by the wheel or an arrow key showed and gave
// 15.09.1752, the day after its lowest date, which the order then stored.
TEST(DayPicker, ABlankPickerSteppedStartsFromItsPageDay) {
  vls::test::EnsureApplication();
  auto owner = std::make_unique<QWidget>();
  QDateEdit* picker = vls::ui::DayPicker(owner.get(), "Picker");
  owner->show();
  const QDate page(2026, 12, 28);
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp}) {
    vls::ui::ShowDay(picker, QDate(), page);
    QSignalSpy changes(picker, &QDateEdit::dateChanged);
    QTest::keyClick(picker, key);
    EXPECT_EQ(vls::ui::ShownDay(picker), page) << key;
    ASSERT_EQ(changes.count(), 1) << key;
    EXPECT_EQ(changes.at(0).at(0).toDate(), page) << key;
  }
  vls::ui::ShowDay(picker, QDate(), page);
  QWheelEvent wheel(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(picker, &wheel);
  EXPECT_EQ(vls::ui::ShownDay(picker), page);
  // A shown day steps as any date field does.
  QTest::keyClick(picker, Qt::Key_Up);
  EXPECT_NE(vls::ui::ShownDay(picker), page);
}

// A date the record may lack is cleared by deleting it whole: the picker
// then shows no day and says so once; deleting a part of the date edits it
// as any date field does, and a picker that must keep a date never blanks.
TEST(DayPicker, AWholeDateDeletedLeavesNoDay) {
  vls::test::EnsureApplication();
  auto owner = std::make_unique<QWidget>();
  QDateEdit* optional = vls::ui::DayPicker(owner.get(), "Optional");
  QDateEdit* kept = vls::ui::DayPicker(owner.get(), "Kept");
  vls::ui::AllowNoDay(optional);
  owner->show();
  const QDate day(2026, 12, 28);
  const struct {
    const char* what;
    QDateEdit* picker;
    Qt::Key key;
    bool whole;
    bool blank;
  } cases[] = {
      {"Delete over the whole date", optional, Qt::Key_Delete, true, true},
      {"Backspace over the whole date", optional, Qt::Key_Backspace, true, true},
      {"Delete in a part of the date", optional, Qt::Key_Delete, false, false},
      {"a date that must be kept", kept, Qt::Key_Delete, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.picker->setDate(day);
    c.picker->setFocus();
    if (c.whole)
      c.picker->selectAll();
    else
      c.picker->setSelectedSection(QDateTimeEdit::YearSection);
    QSignalSpy changes(c.picker, &QDateEdit::dateChanged);
    QTest::keyClick(c.picker, c.key);
    EXPECT_EQ(!vls::ui::ShownDay(c.picker).isValid(), c.blank) << c.picker->text().toStdString();
    if (c.blank) {
      EXPECT_TRUE(c.picker->text().trimmed().isEmpty()) << c.picker->text().toStdString();
      EXPECT_EQ(changes.count(), 1);
      c.picker->setDate(day.addMonths(1));
      EXPECT_EQ(vls::ui::ShownDay(c.picker), day.addMonths(1)) << "a day is chosen again";
    }
  }
}

}  // namespace
