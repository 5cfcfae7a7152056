#pragma once
// The small window that stays on screen while the program exchanges data
// with the cloud data service: a message, a progress bar and "Отмена". It
// holds no logic besides remembering that Cancel was pressed; the exchange
// sets its texts and progress, reads the flag (also from its worker thread)
// and closes it. Not modal: the main window stays usable.

#include <QDialog>

#include <atomic>

#include "texts/textid.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vls {
class TextTable;
}

namespace vls::sync::ui {

class TFormUpLoad : public QDialog {
  Q_OBJECT
 public:
  explicit TFormUpLoad(const vls::TextTable* texts, QWidget* parent = nullptr);

  // Set by Cancel; cleared by the exchange before its cancellable work.
  std::atomic_bool Cancelled{false};

  // Cancel: sets the flag and says that the exchange is being stopped.
  void ButtonCancelClick();
  // The caption, the message and the progress of an exchange step.
  void ShowStep(const QString& caption, const QString& message);
  void SetProgress(int percent);
  // A reply on its way: the message (the bytes received) and its share in
  // percent, or a moving bar (-1) while the reply's length is not known.
  void ShowReceiving(const QString& message, int percent);
  // While an exchange runs, closing the window (its close box, the menu)
  // cancels the exchange instead; the exchange hides the window at its end.
  void SetBusy(bool busy) { m_busy = busy; }
  bool Busy() const { return m_busy; }

  QLabel* Label;
  QProgressBar* ProgressBar;
  QPushButton* ButtonCancel;

 protected:
  void closeEvent(class QCloseEvent* event) override;

 private:
  QString text(vls::TextId id, const char* russian) const;
  const vls::TextTable* m_texts;
  bool m_busy = false;
};

}  // namespace vls::sync::ui
