/*
 * Shows solve progress and passes the user's wish to stop back to the solver. Button, Esc and
 * close button all end in one flag, which Show clears and Continue reports to its caller. The
 * button's enabled state doubles as the permission to stop, so AllowCancel governs the keyboard
 * and the close button too.
 */
#include "construct/drawing/ui/solveprogressdialog.h"

#include "construct/textids.h"
#include "texts/texttable.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::drawing {

namespace {
constexpr TextId TextBuilding = txt::Solving;  // "Построение"
constexpr TextId TextCancel = txt::Cancel;     // "Отмена"
}  // namespace

SolveProgressDialog::SolveProgressDialog(const vls::TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SolveProgressDialog"));
  setWindowTitle(texts.text(TextBuilding));
  setWindowModality(Qt::ApplicationModal);
  Label = new QLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setAlignment(Qt::AlignCenter);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  CancelButton = new QPushButton(texts.text(TextCancel), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Stopping is refused until AllowCancel permits it.
  CancelButton->setEnabled(false);
  connect(CancelButton, &QPushButton::clicked, this, [this] { RequestCancel(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CancelButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label);
  layout->addWidget(ProgressBar);
  layout->addLayout(buttons);
  setFixedSize(300, 110);
}

void SolveProgressDialog::SetText(const QString& text) { Label->setText(text); }

void SolveProgressDialog::SetPosition(int position) {
  ProgressBar->setValue(std::clamp(position, 0, 100));
  repaint();
}

void SolveProgressDialog::Show() {
  m_cancelRequested = false;
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  show();
  repaint();
  // An invalid timer makes the first poll handle input immediately instead of waiting for the
  // interval.
  m_sinceInput.invalidate();
}

void SolveProgressDialog::Close() {
  CancelButton->setEnabled(false);
  // Hides directly, because QDialog's close goes through reject, which here leaves the window
  // open.
  hide();
}

void SolveProgressDialog::AllowCancel(bool allow) { CancelButton->setEnabled(allow); }

bool SolveProgressDialog::Continue(double done) {
  // A share of 0.457 shows as 45 and 1.2 is held at 100. NaN and infinity show as 0, since
  // converting them to int is undefined.
  const int position = std::isfinite(done) ? std::clamp(static_cast<int>(done * 100.0), 0, 100) : 0;
  if (position != ProgressBar->value()) ProgressBar->setValue(position);
  // The solve runs inside this call's caller: the window's input (the button)
  // and its painting wait for the polls.
  if (!m_sinceInput.isValid() || m_sinceInput.elapsed() >= InputIntervalMs) {
    QCoreApplication::processEvents();
    // Restarted after the events, so the time spent handling them does not count towards the next
    // interval.
    m_sinceInput.start();
  }
  // Read after the events, so a click handled in this very poll already stops the solve.
  return !m_cancelRequested;
}

// Does not call QDialog::reject, which would hide the window while the solve is still running.
void SolveProgressDialog::reject() {
  if (CancelButton->isEnabled()) RequestCancel();
}

// Only records the wish; the solve goes on until its next poll returns false.
void SolveProgressDialog::RequestCancel() { m_cancelRequested = true; }

}  // namespace vls::drawing

#include "moc_solveprogressdialog.cpp"
