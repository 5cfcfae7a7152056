#pragma once
// The person at the keyboard of a window test: every 20 ms it looks at the
// modal dialog the program shows and answers it (types, picks, presses OK),
// so a test can run a command whose dialogs block in their own event loops.
// A test derives and says in Answer() what it does with each dialog. For
// one dialog, WhenShown acts on it once it shows; WhileShown runs what opens
// a window and acts on that window while it is up, modal or not.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vls::test {

class ModalAnswers {
 public:
  ModalAnswers() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->isVisible()) Answer(modal);
    });
    m_timer.start();
  }
  virtual ~ModalAnswers() = default;
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

 protected:
  // The shown modal dialog, at each look while it stays up.
  virtual void Answer(QWidget* modal) = 0;

 private:
  QTimer m_timer;
};

// Acts on the modal dialog that shows next, a D, once its event loop runs;
// the test fails when the modal window then is none of D.
template <class D>
void WhenShown(std::function<void(D*)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "the dialog awaited is not the modal window";
    act(dialog);
  });
}
template <class D>
void WhenShown(std::function<void(D&)> act) {
  WhenShown<D>(std::function<void(D*)>([act](D* dialog) { act(*dialog); }));
}

// Runs `open`, and `inside` on the first shown top-level W once `open` has
// shown it; a dialog `inside` leaves up is then cancelled, so that `open`
// returns. Whether `inside` ran: false when no W showed.
template <class W>
bool WhileShown(const std::function<void()>& open, const std::function<void(W&)>& inside) {
  bool ran = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* shown = dynamic_cast<W*>(w);
      if (!shown || !shown->isVisible() || ran) continue;
      ran = true;
      poll.stop();
      inside(*shown);
      if (auto* dialog = dynamic_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    }
  });
  poll.start();
  open();
  return ran;
}

}  // namespace vls::test
