#pragma once
// The progress window of the drawing build with a way to stop a long solve:
// the text line and bar of the build's progress window and a "Cancel" button.
// While the engine solves it polls the window (Continue), which then lets the
// window handle its own input now and then; a click on the button, Esc or the
// window's close button makes the next poll stop the solve, and the build then
// leaves the previous drawing as it was (its report says `cancelled`).
//
// The window is application-modal while it shows, so that nothing else of the
// program can be used while the build runs inside a poll.
//
// Use: create one with the main window as parent and hand it to the builder:
//   auto* progress = new SolveProgressDialog(texts, mainWindow);
//   builder.SetProgress(progress);
//   const DrawingBuildReport report = builder.Build(store, id, view, state);
//   if (report.cancelled) { /* keep showing the previous drawing */ }

#include "construct/drawing/progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vls {
class TextTable;
}

namespace vls::drawing {

class SolveProgressDialog : public QDialog, public BuildProgress {
  Q_OBJECT
 public:
  explicit SolveProgressDialog(const vls::TextTable& texts, QWidget* parent = nullptr);

  QLabel* Label = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* CancelButton = nullptr;

  // BuildProgress
  void SetText(const QString& text) override;
  void SetPosition(int position) override;
  void Show() override;
  void Close() override;
  void AllowCancel(bool allow) override;
  bool Continue(double done) override;

  // Esc and the window's close button stop, as the button does, while the
  // step may be stopped; the window stays until the build closes it.
  void reject() override;

  // The user asked to stop since the window was last shown.
  bool CancelRequested() const { return m_cancelRequested; }

  // How long the window lets a poll go without handling its input.
  static constexpr int InputIntervalMs = 50;

 private:
  void RequestCancel();

  bool m_cancelRequested = false;
  QElapsedTimer m_sinceInput;
};

}  // namespace vls::drawing
