/*
 * A fixed-size, non-modal progress window whose bar is moved either by explicit positions or by
 * timer ticks.
 */
#include "construct/drawing/ui/forminfo.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormInfo"));
  setWindowTitle(QStringLiteral("Построение"));
  setModal(false);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  setFont(f);
  Label = new QLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setAlignment(Qt::AlignCenter);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(10);
  ProgressBar->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label);
  layout->addWidget(ProgressBar);
  setFixedSize(255, 73);
}

void TFormInfo::SetText(const QString& text) { Label->setText(text); }

// Repaints at once, because a caller busy with a long calculation may not return to the event loop
// to have the new value painted.
void TFormInfo::SetPosition(int position) {
  ProgressBar->setValue(position);
  repaint();
}

void TFormInfo::Show() {
  // Centres on the parent at each showing, so the window follows a main window that has moved.
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  show();
  repaint();
}

void TFormInfo::Close() { close(); }

bool TFormInfo::AnimationTick() {
  if (!isVisible()) return false;
  // From 90 the bar goes to 95, then to 0, so a tick never leaves it at 100.
  const int next = ProgressBar->value() + 5;
  ProgressBar->setValue(next >= 100 ? 0 : next);
  return true;
}
