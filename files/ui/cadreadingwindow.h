#pragma once
// Reading a CAD drawing away from the window's thread. A drawing of a few
// hundred thousand lines takes seconds to read and join; meanwhile a small
// application-modal window shows how far the reading got, and its "Отмена"
// (or Esc, or the close box) stops it at its next poll; what was read is then
// given up, even when the reading ended before it saw the stop. A reading
// that ends within a moment never shows the window.

#include "files/cadimport.h"
#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vls::files::ui {

class CadReadingWindow : public QDialog {
 public:
  // `text` gives the texts of the text table by number.
  CadReadingWindow(const std::function<QString(vls::TextId)>& text, QWidget* parent = nullptr);

  // Runs `work` on a worker thread with a progress it polls; shows the window
  // when the work runs longer than `ShowAfterMs` and closes it when the work
  // ends. Gives what the work gave.
  CadDrawing Run(const std::function<CadDrawing(CadProgress&)>& work);

  // Reads a DXF drawing so, its vertices named by letters.
  CadDrawing Read(const QByteArray& bytes);

  // Esc and the close box stop the reading as the button does.
  void reject() override;

  int ShowAfterMs = 300;
  QLabel* Label = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void RequestStop();

  bool m_stopRequested = false;
};

}  // namespace vls::files::ui
