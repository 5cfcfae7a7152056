#pragma once
// A drop-down for lists of thousands of names (the clients above all). Its
// width is a fixed count of characters whatever its items: sizing it by the
// longest name would measure every name whenever the list changes, and one
// long name would widen the whole window. Its list, when it opens, is as wide
// as the widest name (within the screen), so no name is cut; a read-only box
// shows a long name from its beginning.

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

namespace vls::ui {

class LongListBox : public QComboBox {
 public:
  LongListBox(int characters, QWidget* parent = nullptr);

  void showPopup() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The widest name's width, measured at an opening and kept until the
  // names or the font change.
  int listWidth();

  int m_listWidth = -1;
  QPointer<QAbstractItemModel> m_measured;
  QList<QMetaObject::Connection> m_watch;
};

}  // namespace vls::ui
