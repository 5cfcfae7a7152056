#include "platform/ui/daypicker.h"

#include "tests/support/testapp.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QDateEdit>
#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Enter on the days of an open `calendar`, as a person picks the marked day.
::testing::AssertionResult PickTheMarkedDay(QCalendarWidget* calendar) {
  auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  if (!view) return ::testing::AssertionFailure() << "the calendar shows no days";
  QTest::keyClick(view, Qt::Key_Return);
  return ::testing::AssertionSuccess();
}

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

// A blank picker's calendar opened on its month with the 14th marked (the
// day of the picker's lowest date): it opens on its page day, marked and
// under the keys, and opening it chooses nothing. A day picked from it is
// given to the picker, also the day the picker showed already.
TEST(DayPicker, TheCalendarOpensOnThePageDayAndEveryPickGivesADay) {
  vls::test::EnsureApplication();
  auto owner = std::make_unique<QWidget>();
  QDateEdit* picker = vls::ui::DayPicker(owner.get(), "Picker");
  vls::ui::AllowNoDay(picker);
  int given = 0;
  vls::ui::OnDayGiven(picker, owner.get(), [&] { ++given; });
  owner->show();
  const QDate page(2026, 12, 29);
  vls::ui::ShowDay(picker, QDate(), page);
  given = 0;

  const auto open = [&]() -> QCalendarWidget* {
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    return calendar && calendar->isVisible() ? calendar : nullptr;
  };
  QCalendarWidget* calendar = open();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), page);
  EXPECT_EQ(calendar->monthShown(), 12);
  EXPECT_EQ(given, 0) << "opening gives no day";
  EXPECT_FALSE(vls::ui::ShownDay(picker).isValid());
  QTest::keyClick(calendar->window(), Qt::Key_Escape);
  EXPECT_FALSE(vls::ui::ShownDay(picker).isValid()) << "closed without a pick: still none";
  EXPECT_EQ(given, 0);

  // The marked day picked as it is, with Enter.
  calendar = open();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(PickTheMarkedDay(calendar));
  EXPECT_EQ(vls::ui::ShownDay(picker), page);
  EXPECT_EQ(given, 1);

  // The day shown picked again: given again, though nothing changed.
  calendar = open();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(PickTheMarkedDay(calendar));
  EXPECT_EQ(vls::ui::ShownDay(picker), page);
  EXPECT_EQ(given, 2);
}

// A field's calendar is made only when it is first opened, yet what the
// picker was told before (no day, its page day, a pick to give) holds
// whoever makes the calendar and whenever: the press that opens it, another
// caller asking for it first, or a calendar that existed before the picker
// was told anything.
TEST(DayPicker, TheCalendarMadeAtFirstOpeningKeepsWhatThePickerWasTold) {
  vls::test::EnsureApplication();
  enum class Made { ByTheOpening, AskedForAfterwards, BeforeAnything };
  const struct {
    const char* what;
    Made made;
  } cases[] = {
      {"made by the press that opens it", Made::ByTheOpening},
      {"asked for by another caller before it opens", Made::AskedForAfterwards},
      {"made before the picker was told anything", Made::BeforeAnything},
  };
  const QDate page(2026, 11, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto owner = std::make_unique<QWidget>();
    QDateEdit* picker = vls::ui::DayPicker(owner.get(), "Picker");
    if (c.made == Made::BeforeAnything) {
      ASSERT_NE(picker->calendarWidget(), nullptr);
    }
    vls::ui::AllowNoDay(picker);
    int given = 0;
    vls::ui::OnDayGiven(picker, owner.get(), [&] { ++given; });
    vls::ui::ShowDay(picker, QDate(), page);
    owner->show();
    if (c.made == Made::ByTheOpening) {
      EXPECT_EQ(picker->findChild<QCalendarWidget*>(), nullptr) << "a field shown makes no calendar";
    }
    if (c.made == Made::AskedForAfterwards) {
      ASSERT_NE(picker->calendarWidget(), nullptr);
    }
    given = 0;

    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), page);
    EXPECT_EQ(calendar->monthShown(), page.month());
    EXPECT_FALSE(vls::ui::ShownDay(picker).isValid()) << "opening chose no day";
    ASSERT_TRUE(PickTheMarkedDay(calendar));
    EXPECT_EQ(vls::ui::ShownDay(picker), page);
    EXPECT_EQ(given, 1);
  }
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

// The calendar of a date field names its month and its days in the interface
// language, not in the desktop's: English on a Russian desktop and Russian on
// an English one, for a field made before the language was set and one made
// after it, and again after the language changes.
TEST(DayPicker, TheCalendarSpeaksTheInterfaceLanguageNotTheDesktops) {
  vls::test::EnsureApplication();
  const QLocale desktopBefore;
  const struct {
    const char* what;
    QLocale desktop;
    QLocale::Language interface;
  } cases[] = {
      {"English on a Russian desktop", QLocale(QLocale::Russian, QLocale::Russia), QLocale::English},
      {"Russian on an English desktop", QLocale(QLocale::English, QLocale::UnitedStates), QLocale::Russian},
  };
  const auto monthAndDays = [](QDateEdit* picker) {
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    QStringList shown;
    if (!calendar || !calendar->isVisible()) return shown;
    if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
      shown << month->text();
    if (auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString day = view->model()->index(0, column).data().toString();
        if (!day.isEmpty()) shown << day;
      }
      // The day marked is the field's day in the language's layout of the month.
      shown << QStringLiteral("marked ") + view->selectionModel()->currentIndex().data().toString();
    }
    calendar->window()->hide();
    return shown;
  };
  const auto names = [](const QLocale& locale) {
    QStringList expected{locale.standaloneMonthName(12)};
    // The calendar starts its week on the language's first day.
    for (int i = 0; i < 7; ++i)
      expected << locale.dayName((int(locale.firstDayOfWeek()) - 1 + i) % 7 + 1, QLocale::ShortFormat);
    expected << QStringLiteral("marked 28");
    return expected;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QLocale::setDefault(c.desktop);
    auto owner = std::make_unique<QWidget>();
    QDateEdit* before = vls::ui::DayPicker(owner.get(), "Before", QDate(2026, 12, 28));
    owner->show();
    ASSERT_EQ(monthAndDays(before).size(), 9);
    vls::ui::FollowCalendarLanguage(c.interface);
    QDateEdit* after = vls::ui::DayPicker(owner.get(), "After", QDate(2026, 12, 28));
    after->move(0, before->height() + 4);
    const QStringList expected = names(QLocale(c.interface));
    ASSERT_NE(expected, names(c.desktop));
    EXPECT_EQ(monthAndDays(before), expected);
    EXPECT_EQ(monthAndDays(after), expected);
  }
  QLocale::setDefault(desktopBefore);
  vls::ui::FollowCalendarLanguage(desktopBefore.language());
}

}  // namespace
