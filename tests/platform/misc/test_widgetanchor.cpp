#include "platform/ui/widgetanchor.h"

#include "tests/support/testapp.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A widget deep under a window is found through its anchor by name and
// type, is replaced by the next one kept under that name, and is no longer
// found once it is gone.
TEST(WidgetAnchor, FindsTheKeptWidgetUntilItGoes) {
  vls::test::EnsureApplication();
  QWidget window;
  auto* page = new QWidget(&window);
  auto* first = new QLabel(page);
  EXPECT_EQ(vls::ui::AnchoredWidget(&window, QStringLiteral("Tab")), nullptr);

  vls::ui::AnchorWidget(&window, QStringLiteral("Tab"), first);
  EXPECT_EQ(vls::ui::AnchoredWidgetOf<QLabel>(&window, QStringLiteral("Tab")), first);
  EXPECT_EQ(vls::ui::AnchoredWidget(&window, QStringLiteral("Other")), nullptr);
  EXPECT_EQ(vls::ui::AnchoredWidget(page, QStringLiteral("Tab")), nullptr) << "kept by the window alone";

  auto* second = new QWidget(page);
  vls::ui::AnchorWidget(&window, QStringLiteral("Tab"), second);
  EXPECT_EQ(vls::ui::AnchoredWidget(&window, QStringLiteral("Tab")), second);
  EXPECT_EQ(vls::ui::AnchoredWidgetOf<QLabel>(&window, QStringLiteral("Tab")), nullptr) << "not a label";

  delete second;
  EXPECT_EQ(vls::ui::AnchoredWidget(&window, QStringLiteral("Tab")), nullptr);

  // Kept by its class, found by its class.
  EXPECT_EQ(vls::ui::AnchoredWidgetOf<QLabel>(&window), nullptr);
  vls::ui::AnchorWidget(&window, first);
  EXPECT_EQ(vls::ui::AnchoredWidgetOf<QLabel>(&window), first);
}

}  // namespace
