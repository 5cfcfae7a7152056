#pragma once
// The person at the keyboard of a window test: every 20 ms it looks at the
// modal dialog the program shows and answers it (types, picks, presses OK),
// so a test can run a command whose dialogs block in their own event loops.
// A test derives and says in Answer() what it does with each dialog.

#include <QApplication>
#include <QTimer>
#include <QWidget>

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

}  // namespace vls::test
