#pragma once
// A drop-down for lists of thousands of names (the clients above all). Its
// width is a fixed count of characters whatever its items: sizing it by the
// longest name would measure every name whenever the list changes, and one
// long name would widen the whole window. Its list, when it opens, is as wide
// as the widest name (within the screen), so no name is cut; a read-only box
// shows a long name from its beginning. Its items may be made when the box is
// first used rather than when it is made: a start or a table change then
// reads no list that nobody opens.

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

#include <functional>

namespace vls::ui {

class LongListBox : public QComboBox {
 public:
  LongListBox(int characters, QWidget* parent = nullptr);

  void showPopup() override;

  // The items are made by `fill` (which puts them into the box) just before
  // the box is next used: opened, given the focus by a click or a key,
  // stepped through by a key or the wheel. Never while its list is open, nor
  // when the focus comes back from that list or from another window. Asked
  // again before that use, only the last `fill` runs.
  void fillWhenUsed(std::function<void()> fill);
  // Runs the waiting fill now, if any; code that reads the items calls this first.
  void fillNow();

 protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The widest name's width, measured at an opening and kept until the
  // names or the font change.
  int listWidth();

  int m_listWidth = -1;
  QPointer<QAbstractItemModel> m_measured;
  QList<QMetaObject::Connection> m_watch;
  std::function<void()> m_fill;  // the items waiting to be made
};

// An editable box whose names are longer than the box ("Матовый белый 320
// (320)"): Qt shows the end of the chosen name, as if the user had typed it,
// and the box reads cut from the left. The box shows the chosen name from
// its beginning whenever the user is not typing in it, with the whole name
// as its tooltip.
void ShowChosenFromStart(QComboBox& box);

}  // namespace vls::ui
