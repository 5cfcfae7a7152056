#include "platform/ui/longlistbox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

namespace vls::ui {

LongListBox::LongListBox(int characters, QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(characters);
  // A name longer than the box shows from its beginning where it is only
  // shown, not typed.
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (QLineEdit* edit = lineEdit(); edit && edit->isReadOnly()) edit->setCursorPosition(0);
  });
}

void LongListBox::showPopup() {
  // Measured at each opening: the names may have changed since the last.
  QAbstractItemView* list = view();
  int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
  if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  if (const QScreen* at = screen()) width = qMin(width, at->availableGeometry().width());
  list->setMinimumWidth(width);
  QComboBox::showPopup();
}

}  // namespace vls::ui
