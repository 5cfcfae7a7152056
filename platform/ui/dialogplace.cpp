#include "platform/ui/dialogplace.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vls::ui {
namespace {

// Places the dialog as it is about to show: the show event comes after Qt
// gave it its size and before the window system maps it.
class CentreOnShow : public QObject {
 public:
  explicit CentreOnShow(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) { dialog.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_dialog && event->type() == QEvent::Show) Centre();
    return false;
  }

 private:
  void Centre() {
    const QWidget* owner = m_dialog.parentWidget() ? m_dialog.parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : m_dialog.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QRect place(QPoint(0, 0), m_dialog.size());
    place.moveCenter(owner ? owner->geometry().center() : available.center());
    if (available.isValid()) {
      // The frame the window manager adds stays on the screen too: the
      // dialog's own once it was shown, else its owner's.
      const QWidget* framed = m_dialog.frameGeometry() != m_dialog.geometry() || !owner ? &m_dialog : owner;
      const int left = framed->geometry().left() - framed->frameGeometry().left();
      const int top = framed->geometry().top() - framed->frameGeometry().top();
      const int right = framed->frameGeometry().right() - framed->geometry().right();
      const int bottom = framed->frameGeometry().bottom() - framed->geometry().bottom();
      const QRect inside = available.adjusted(left, top, -right, -bottom);
      place.moveLeft(std::max(inside.left(), std::min(place.left(), inside.right() - place.width() + 1)));
      place.moveTop(std::max(inside.top(), std::min(place.top(), inside.bottom() - place.height() + 1)));
    }
    // The client area goes there whatever frame it gets; the size stays Qt's
    // to fit to the contents at the next show.
    const bool resized = m_dialog.testAttribute(Qt::WA_Resized);
    m_dialog.setGeometry(place);
    m_dialog.setAttribute(Qt::WA_Resized, resized);
  }

  QDialog& m_dialog;
};

}  // namespace

void OpenCentredOnOwner(QDialog& dialog) {
  if (!dialog.findChild<CentreOnShow*>(QString(), Qt::FindDirectChildrenOnly)) new CentreOnShow(dialog);
}

}  // namespace vls::ui
