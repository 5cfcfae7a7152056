#pragma once
// The person at the window a long drawing's reading shows: "Отмена" pressed
// once the reading has come far enough; any other window that shows (a
// preview, a message) is noted and closed.

#include "files/ui/cadreadingwindow.h"
#include "tests/support/modalanswers.h"

#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vls::test {

class CancelledReading : public ModalAnswers {
 public:
  // Pressed once the bar shows `from` (thousandths of the reading) or more.
  explicit CancelledReading(int from = 0) : m_from(from) {}

  bool cancelled = false;
  int bar = -1;           // the bar when it was pressed
  QString cancelCaption;  // the button's caption then
  QStringList others;     // the object names of the other windows, closed

 private:
  void Answer(QWidget* modal) override {
    if (auto* reading = dynamic_cast<vls::files::ui::CadReadingWindow*>(modal)) {
      if (cancelled || reading->ProgressBar->value() < m_from) return;
      bar = reading->ProgressBar->value();
      cancelCaption = reading->CancelButton->text();
      cancelled = true;
      reading->CancelButton->click();
      return;
    }
    others << modal->objectName();
    modal->close();
  }

  int m_from;
};

}  // namespace vls::test
