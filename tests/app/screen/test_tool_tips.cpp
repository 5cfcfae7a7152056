// Every tool button of the main window names its command when the mouse
// rests on it: the glyph buttons of the shapes, construction, cutting and
// mounting bars, the order card's and the order list's buttons, every bar of
// every page, with an order on every page. The mouse is moved onto each
// button as a person moves it, while another window has the focus, and what
// the tip that opens says is read off the screen.

#include "app/shell/formmain.h"
#include "tests/app/screen/wholeprogram.h"
#include "tests/support/mainwindowtest.h"
#include "texts/languagefill.h"
#include "texts/texttable.h"
#include "tests/support/programinslot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>

namespace {

// The buttons a person can point at now: shown, the program's own (the
// scroll arrows of a row of tabs and a bar's "»" button are Qt's).
QList<QToolButton*> PointableButtons(QWidget& window) {
  QList<QToolButton*> buttons;
  for (QToolButton* b : window.findChildren<QToolButton*>()) {
    if (!b->isVisible() || b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")) ||
        qobject_cast<QTabBar*>(b->parentWidget()))
      continue;
    if (b->window() != &window || b->width() < 4 || b->height() < 4) continue;
    buttons << b;
  }
  return buttons;
}

// The tip shown after the mouse came to rest on `button`: empty when none opens.
QString HoveredTip(QToolButton* button, QWidget& elsewhere) {
  // The tip of the button before goes first (it fades out).
  QToolTip::hideText();
  QElapsedTimer gone;
  gone.start();
  while (QToolTip::isVisible() && gone.elapsed() < 2000) QTest::qWait(20);
  // The walk's case: the main window is not the active one.
  elsewhere.activateWindow();
  QCoreApplication::processEvents();
  const QPoint centre = button->rect().center();
  QTest::mouseMove(button, centre - QPoint(2, 2));
  QTest::mouseMove(button, centre);
  QElapsedTimer waited;
  waited.start();
  while (!QToolTip::isVisible() && waited.elapsed() < 2500) QTest::qWait(20);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A name a person can read: a word, not only a sign or a letter.
bool NamesSomething(const QString& tip) {
  static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
  return word.match(tip).hasMatch();
}

class ToolTips : public vls::test::ProgramInSlot {};

TEST_P(ToolTips, EveryToolButtonOfEveryPageNamesItsCommandWhenHovered) {
  ASSERT_TRUE(vls::test::StartWholeProgramOnARoom(run));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QWidget elsewhere;
  elsewhere.setGeometry(1200, 700, 100, 40);
  elsewhere.show();

  QStringList silent, unnamed;
  QSet<QToolButton*> hovered;
  for (int page = 0; page < window.PageControlMain->count(); ++page) {
    window.PageControlMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
    for (QToolButton* button : PointableButtons(window)) {
      if (hovered.contains(button)) continue;
      hovered.insert(button);
      const QString where = window.tabPage(page)->objectName() + u'/' + button->objectName();
      const QString tip = HoveredTip(button, elsewhere);
      if (tip.isEmpty())
        silent << where;
      else if (!NamesSomething(tip))
        unnamed << where + QStringLiteral(": \"") + tip + u'"';
    }
  }
  QToolTip::hideText();
  // The shapes tab's glyph bars, the construction tab's and the order list's
  // buttons are among those hovered.
  for (const char* name : {"ToolButton79", "ToolButton87", "ToolButton62", "ToolButton31", "InsertZakazButton"}) {
    bool found = false;
    for (QToolButton* b : hovered) found = found || b->objectName() == QLatin1String(name);
    EXPECT_TRUE(found) << name;
  }
  EXPECT_TRUE(silent.isEmpty()) << "no tip: " << qPrintable(silent.join(QStringLiteral(", ")));
  EXPECT_TRUE(unnamed.isEmpty()) << "a tip without a name: " << qPrintable(unnamed.join(QStringLiteral(", ")));
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolTips, ::testing::Values(int(vls::SlotRussian), int(vls::SlotEnglish)),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Slot" + std::to_string(info.param) + "_" +
                                  QLocale::languageToString(vls::LanguageOfSlot(info.param)).toStdString();
                         });

}  // namespace
