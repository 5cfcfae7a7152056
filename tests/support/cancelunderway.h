#pragma once
// A person who stops a long run: at every turn of the event loop it looks
// for the progress window and, once its bar shows the work under way (past
// its start, short of its end), presses the button captioned Cancel, once.

#include <QApplication>
#include <QObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vls::test {

class CancelUnderWay {
 public:
  // `cancel`: the caption of the button to press, in the interface language;
  // `seen` looks at the progress window before the press.
  explicit CancelUnderWay(const QString& cancel, const std::function<void(QProgressDialog&)>& seen = {}) {
    QObject::connect(&m_timer, &QTimer::timeout, [this, cancel, seen] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && !m_pressed && p->value() > 0 && p->value() < 90) {
          if (seen) seen(*p);
          p->show();
          for (QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == cancel) {
              b->click();
              m_pressed = true;
            }
        }
    });
  }
  CancelUnderWay(const CancelUnderWay&) = delete;
  CancelUnderWay& operator=(const CancelUnderWay&) = delete;

  void start() { m_timer.start(0); }
  void stop() { m_timer.stop(); }
  bool pressed() const { return m_pressed; }

 private:
  QTimer m_timer;
  bool m_pressed = false;
};

}  // namespace vls::test
