#include "platform/ui/longlistbox.h"

#include "tests/support/testapp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown box whose names are chosen from its list, never typed (Qt's own
// widening of a list is for boxes that cannot be typed into).
void ShowChosenOnly(vls::ui::LongListBox& box) {
  box.setEditable(true);
  box.lineEdit()->setReadOnly(true);
  box.move(40, 40);
  box.show();
}

// The opened list's window, as the user sees it.
QRect Opened(vls::ui::LongListBox& box) {
  box.showPopup();
  const QRect shown = box.view()->window()->geometry();
  box.hidePopup();
  return shown;
}

// The list opens as wide as its widest name, narrows again when that name
// goes, and never reaches past the screen, whatever the name's length.
TEST(LongListBox, TheListFitsItsWidestNameWithinTheScreen) {
  vls::test::EnsureApplication();
  vls::ui::LongListBox box(12);
  box.addItems({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  ShowChosenOnly(box);
  const QRect room = box.screen()->availableGeometry();
  const int shortList = Opened(box).width();

  const QString wide = QStringLiteral("Wide client name of a company ").repeated(2);
  box.addItem(wide);
  const QRect wideList = Opened(box);
  EXPECT_GE(box.view()->width(), box.view()->fontMetrics().horizontalAdvance(wide));
  EXPECT_GT(wideList.width(), shortList);

  box.removeItem(2);
  EXPECT_EQ(Opened(box).width(), shortList);

  box.addItem(QStringLiteral("Too wide for any screen ").repeated(80));
  const QRect tooWide = Opened(box);
  EXPECT_LE(tooWide.width(), room.width());
  EXPECT_TRUE(room.contains(tooWide)) << tooWide.x() << "," << tooWide.y() << " " << tooWide.width();
}

// Items waiting to be made are made at the box's first use, whichever it
// is, once; a second wait before that use replaces the first.
TEST(LongListBox, WaitingItemsAreMadeAtTheFirstUse) {
  vls::test::EnsureApplication();
  const struct {
    const char* use;
    std::function<void(vls::ui::LongListBox&)> act;
  } uses[] = {
      {"opened", [](vls::ui::LongListBox& box) { Opened(box); }},
      {"a key", [](vls::ui::LongListBox& box) { QTest::keyClick(&box, Qt::Key_Down); }},
      {"the wheel",
       [](vls::ui::LongListBox& box) {
         QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(&box, &wheel);
       }},
      {"the focus",
       [](vls::ui::LongListBox& box) {
         QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
         QCoreApplication::sendEvent(&box, &focus);
       }},
  };
  for (const auto& u : uses) {
    SCOPED_TRACE(u.use);
    vls::ui::LongListBox box(12);
    ShowChosenOnly(box);
    int made = 0;
    box.fillWhenUsed([&] { box.addItems({QStringLiteral("Stale")}); });
    box.fillWhenUsed([&] {
      ++made;
      box.addItems({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    });
    EXPECT_EQ(box.count(), 0);
    u.act(box);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Alfa"));
    u.act(box);
    EXPECT_EQ(made, 1) << "made once";
  }
}

// The list is not refilled under an open list: neither by a key nor when the
// focus comes back from the list (its chosen row is told after that), nor
// when the focus comes back from another window; the next opening refills it.
TEST(LongListBox, AFillWaitsWhileTheListIsOpen) {
  vls::test::EnsureApplication();
  vls::ui::LongListBox box(12);
  box.addItems({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  ShowChosenOnly(box);
  box.showPopup();
  int made = 0;
  box.fillWhenUsed([&] {
    ++made;
    box.clear();
    box.addItems({QStringLiteral("Gamma")});
  });
  QTest::keyClick(&box, Qt::Key_Down);
  box.hidePopup();
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent focus(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(&box, &focus);
  }
  EXPECT_EQ(made, 0);
  EXPECT_EQ(box.count(), 2);
  Opened(box);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(box.itemText(0), QStringLiteral("Gamma"));
}

}  // namespace

// A texture name longer than its editable box shows from its beginning once
// chosen and once the user leaves the box, never its tail, and the tooltip
// holds the whole name; while the user types, the cursor stays where it is.
TEST(ChosenFromStart, ALongNameShowsItsBeginningUnlessTyped) {
  vls::test::EnsureApplication();
  QWidget window;
  QComboBox box(&window);
  box.setEditable(true);
  box.setFixedWidth(120);
  QLineEdit other(&window);
  other.move(0, 40);
  const QString name = QStringLiteral("Matte white glossy premium 320 (320)");
  box.addItems({QStringLiteral("Satin"), name});
  vls::ui::ShowChosenFromStart(box);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  box.setCurrentIndex(1);
  EXPECT_EQ(box.lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(box.toolTip(), name);

  box.lineEdit()->setFocus();
  QTest::keyClick(box.lineEdit(), Qt::Key_End);
  QTest::keyClicks(box.lineEdit(), QStringLiteral(" x"));
  EXPECT_EQ(box.lineEdit()->cursorPosition(), int(name.size()) + 2) << "typing is not disturbed";
  other.setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(box.lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(box.toolTip(), name + QStringLiteral(" x"));
}
