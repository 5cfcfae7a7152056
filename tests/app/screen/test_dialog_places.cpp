// The dialogs a person opens again and again stand at one place: centred on
// the main window every time, whatever they showed last and however their
// size changed in between (they are kept between uses). A dialog that came
// back lower took the click aimed at its first field on its page's tab.

#include "app/shell/formmain.h"
#include "editor/ui/figuredialog.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/screenfit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Where the dialog `open` shows, read while it is up. It is closed as a
// person would, after it was moved off as the window manager moves a kept
// window by its guess of the frame (or the user drags it): the next opening
// must not start from there.
QRect PlaceOfModal(const std::function<void()>& open) {
  QRect place;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    place = dialog->geometry();
    dialog->move(dialog->pos() + QPoint(10, 40));
    dialog->reject();
  });
  open();
  return place;
}

// Centred on the owner's window, moved only as far as the screen needs (the
// test's screen is smaller than the program's); a few pixels are the frame's
// the window keeps on the screen too.
void ExpectCentred(const QRect& shown, const QWidget& owner, const char* what, int time) {
  ASSERT_FALSE(shown.isEmpty()) << what << ", opening " << time;
  const QRect screen = owner.screen()->availableGeometry();
  QRect wanted(QPoint(0, 0), shown.size());
  wanted.moveCenter(owner.geometry().center());
  wanted.moveLeft(std::max(screen.left(), std::min(wanted.left(), screen.right() + 1 - wanted.width())));
  wanted.moveTop(std::max(screen.top(), std::min(wanted.top(), screen.bottom() + 1 - wanted.height())));
  EXPECT_LE(std::abs(shown.x() - wanted.x()), 4) << what << ", opening " << time << ": " << shown.x();
  EXPECT_LE(std::abs(shown.y() - wanted.y()), 4) << what << ", opening " << time << ": " << shown.y();
}

TEST(DialogPlaces, KeptDialogsOpenCentredOnTheMainWindow) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({}));
  TFormMain& window = run.window;
  window.resize(vls::test::DesktopArea);
  QCoreApplication::processEvents();

  // «Добавить заказ»: its client list widens it once the base holds a long name.
  auto* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  ExpectCentred(PlaceOfModal([&] { orders->NewOrder(); }), window, "new order", 1);
  window.Core.ADOConnection->exec(
      "insert into client(name,company,nik,status,typeclient,numzak) values('Константинопольская Александра "
      "Вячеславовна','ООО Натяжные потолки Константинопольской','Конст',0,0,1)");
  for (int time = 2; time <= 3; ++time)
    ExpectCentred(PlaceOfModal([&] { orders->NewOrder(); }), window, "new order", time);

  // The figure dialog, opened on pages of other sizes.
  vls::editor::ui::TFormEditF figures(window.State.TextTable, &window);
  int time = 0;
  for (const int caption : {63, 69, 66}) {
    figures.ComboBoxF->setCurrentIndex(
        figures.ComboBoxF->findText(window.State.TextTable.text(vls::TextId::FromNumber(caption))));
    ExpectCentred(PlaceOfModal([&] { figures.exec(); }), window, "figure dialog", ++time);
  }
}

}  // namespace
