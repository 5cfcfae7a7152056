#pragma once
// The small progress window "Построение": a centred text line and a bar. The
// drawing build shows it while it solves a large outline or refines a layout;
// the update check shows it with its own texts and lets a timer animate it.

#include "construct/drawing/progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TFormInfo : public QDialog, public vls::drawing::BuildProgress {
  Q_OBJECT
 public:
  explicit TFormInfo(QWidget* parent = nullptr);

  QLabel* Label = nullptr;
  QProgressBar* ProgressBar = nullptr;

  // BuildProgress
  void SetText(const QString& text) override;
  void SetPosition(int position) override;
  void Show() override;
  void Close() override;

  // One tick of the animation timer: while the window shows, the bar moves on
  // by 5 and starts again at 0 when it reaches 100. Returns false when the
  // window is not showing, so that the timer can stop itself.
  bool AnimationTick();
};
