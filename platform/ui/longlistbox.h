#pragma once
// A drop-down for lists of thousands of names (the clients above all). Its
// width is a fixed count of characters whatever its items: sizing it by the
// longest name would measure every name whenever the list changes, and one
// long name would widen the whole window. Its list, when it opens, is as wide
// as the widest name, so no name is cut; a read-only box shows a long name
// from its beginning.

#include <QComboBox>

namespace vls::ui {

class LongListBox : public QComboBox {
 public:
  LongListBox(int characters, QWidget* parent = nullptr);

  void showPopup() override;
};

}  // namespace vls::ui
