#pragma once
// What a person finds after a window over the main window has closed: no
// window stays modal, nothing holds the keyboard or the mouse, the main
// window is enabled and becomes the active window again when clicked, and
// what is typed into the order search and into the order's description
// arrives there.

#include "app/shell/formmain.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "tests/support/mainwindowtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vls::test {

// One way a person closes a window over the main window.
template <class Form>
struct ClosingWay {
  const char* name;
  std::function<void(Form&)> close;
};

// The ways every dialog of the program closes: its Cancel, Escape and the
// window's close button.
template <class Form>
std::vector<ClosingWay<Form>> DialogClosings() {
  return {{"Cancel", [](Form& f) { f.ButtonCancel->click(); }},
          {"Escape", [](Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
          {"the window's close button", [](Form& f) { f.close(); }}};
}

inline ::testing::AssertionResult KeysReachTheMainWindow(RunningMainWindow& run) {
  TFormMain& window = run.window;
  // What the closing left to the event loop has happened by the next key.
  QApplication::processEvents();
  if (QWidget* active = QApplication::activeWindow(); active && !active->isVisible())
    return ::testing::AssertionFailure() << "the keys go to a hidden window: " << active->objectName().toStdString();
  if (QWindow* focus = QGuiApplication::focusWindow(); focus && !focus->isVisible())
    return ::testing::AssertionFailure() << "the keys go to a hidden window: " << focus->objectName().toStdString()
                                         << " " << focus->title().toStdString();
  if (QWidget* modal = QApplication::activeModalWidget())
    return ::testing::AssertionFailure() << "a window stays modal: " << modal->objectName().toStdString();
  if (QWidget::keyboardGrabber()) return ::testing::AssertionFailure() << "the keyboard is grabbed";
  if (QWidget::mouseGrabber()) return ::testing::AssertionFailure() << "the mouse is grabbed";
  if (!window.isEnabled()) return ::testing::AssertionFailure() << "the main window is disabled";
  // A click on the main window makes it the active window again; a window
  // left modal over it would keep that.
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return ::testing::AssertionFailure() << "the main window is not active";

  auto* orders = run.orders();
  if (!orders || !orders->ListWidget() || !orders->CardWidget())
    return ::testing::AssertionFailure() << "the orders tab is missing";
  QWidget* const tab = window.PageControlMain->currentWidget();
  // A click into a field gives it the keys; the keys typed then are its text.
  const auto typed = [](QWidget* clicked, QWidget* field, const std::function<QString()>& text,
                        const std::function<void()>& restore) {
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    const bool focused = QApplication::focusWidget() == field;
    if (focused) Type(QApplication::focusWidget(), QStringLiteral("ab7"));
    const bool arrived = focused && text().endsWith(QStringLiteral("ab7"));
    restore();
    return arrived;
  };
  QLineEdit* search = orders->ListWidget()->EditSearch;
  if (!typed(
          search, search, [search] { return search->text(); }, [search] { search->clear(); }))
    return ::testing::AssertionFailure() << "the keys do not reach the order search";
  window.PageControlMain->setCurrentWidget(window.TabInput);
  QPlainTextEdit* note = orders->CardWidget()->DBMemoPrim;
  const QString before = note->toPlainText();
  const bool noted = typed(
      note->viewport(), note, [note] { return note->toPlainText(); }, [note, before] { note->setPlainText(before); });
  window.PageControlMain->setCurrentWidget(tab);
  if (!noted) return ::testing::AssertionFailure() << "the keys do not reach the order's description";
  return ::testing::AssertionSuccess();
}

}  // namespace vls::test
