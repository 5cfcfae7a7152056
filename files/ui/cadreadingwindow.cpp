/*
 * Runs a long CAD reading on a worker thread while the calling thread keeps handling events behind
 * a modal progress dialog. During the work the two sides meet in a Shared block of atomics: the
 * worker stores its progress through Continue, and a 50 ms timer on the window's side shows it and
 * passes the stop request back. Read wraps the CAD reader as a job for Run, which joins the worker
 * before it returns.
 */
#include "files/ui/cadreadingwindow.h"

#include "construct/drawing/pointlabels.h"
#include "construct/textids.h"
#include "files/textids.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace vls::files::ui {
namespace {

constexpr TextId TextReadingCaption = txt::LoadingDrawing;  // "Загрузка чертежа"
constexpr TextId TextReadingCancel = txt::Cancel;           // "Отмена"
constexpr TextId TextReading = txt::ReadingDrawing;         // "Чтение чертежа…"

// What the worker and the window share: how far the work got, and whether
// the user asked it to stop.
struct Shared {
  std::atomic<int> permille{0};
  std::atomic<bool> stop{false};
};

class SharedProgress : public CadProgress {
 public:
  explicit SharedProgress(Shared& shared) : m_shared(shared) {}
  // Called on the worker thread; false tells the work to stop. A NaN or infinity leaves the last
  // value standing, since converting it to int is undefined. Other values are clamped: 0.4567 is
  // stored as 456, 1.2 as 1000.
  bool Continue(double done) override {
    if (std::isfinite(done)) m_shared.permille.store(int(std::clamp(done, 0.0, 1.0) * 1000));
    return !m_shared.stop.load();
  }

 private:
  Shared& m_shared;
};

}  // namespace

CadReadingWindow::CadReadingWindow(const std::function<QString(vls::TextId)>& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CadReadingWindow"));
  setWindowTitle(text(TextReadingCaption));
  setWindowModality(Qt::ApplicationModal);
  Label = new QLabel(text(TextReading), this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setAlignment(Qt::AlignCenter);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 1000);
  ProgressBar->setTextVisible(false);
  CancelButton = new QPushButton(text(TextReadingCancel), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  connect(CancelButton, &QPushButton::clicked, this, [this] { RequestStop(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CancelButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label);
  layout->addWidget(ProgressBar);
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

CadDrawing CadReadingWindow::Run(const std::function<CadDrawing(CadProgress&)>& work) {
  // RequestStop leaves the flag set and the button disabled, so a second Run on the same window
  // has to reset both.
  m_stopRequested = false;
  CancelButton->setEnabled(true);
  ProgressBar->setValue(0);
  auto shared = std::make_shared<Shared>();
  CadDrawing result;
  QThread* worker = QThread::create([&result, &work, shared] {
    SharedProgress progress(*shared);
    result = work(progress);
  });
  worker->start();
  // Most drawings are read before the window would be worth showing.
  if (!worker->wait(QDeadlineTimer(ShowAfterMs))) {
    QEventLoop loop;
    // The signal comes from the worker's thread, so quit is queued here: an end between the
    // isFinished check and exec still ends the loop.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    tick.setInterval(50);
    connect(&tick, &QTimer::timeout, this, [this, shared] {
      ProgressBar->setValue(shared->permille.load());
      if (m_stopRequested) shared->stop.store(true);
    });
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    show();
    tick.start();
    if (!worker->isFinished()) loop.exec();
    tick.stop();
    hide();
  }
  // finished is emitted before the thread is quite over, and deleting a running QThread aborts the
  // program.
  worker->wait();
  delete worker;
  // A reading stopped by the user is given up, also when it ended before it
  // saw the stop: no preview follows a "Отмена".
  if (m_stopRequested) {
    CadDrawing cancelled;
    cancelled.problem = CadDrawing::Problem::Cancelled;
    return cancelled;
  }
  return result;
}

CadDrawing CadReadingWindow::Read(const QByteArray& bytes) {
  // Capturing `bytes` by reference holds because Run does not return before the worker has ended.
  return Run([&bytes](CadProgress& progress) {
    return ReadCadDrawing(
        bytes, [](int i) { return vls::drawing::PointLabel(i, false); }, &progress);
  });
}

// QDialog's own reject would hide the window at once; this one leaves it up until Run sees the
// worker end.
void CadReadingWindow::reject() { RequestStop(); }

// Runs on the window's thread, so a plain bool will do; the timer in Run copies it into the atomic
// the worker polls.
void CadReadingWindow::RequestStop() {
  m_stopRequested = true;
  CancelButton->setEnabled(false);
}

}  // namespace vls::files::ui
