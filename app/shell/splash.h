#pragma once

#include <QElapsedTimer>
#include <QSplashScreen>

namespace vls::shell {

// The start-up splash window: the program line, the status line of the stage
// that runs, and a progress bar from 0 to 100.
class LogoSplash : public QSplashScreen {
  Q_OBJECT
 public:
  LogoSplash();

  // The bar, and the status line unless `status` is null; painted at once
  // when the status changes, the bar at most every few dozen milliseconds.
  void setProgress(int percent, const QString& status = QString());
  void setTitle(const QString& text);
  void setStatus(const QString& text);
  int progress() const { return m_progress; }
  QString status() const { return m_status; }

 protected:
  void drawContents(QPainter* painter) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Paints the window now, as the start-up holds the event loop.
  void paintNow();

  int m_progress = 0;
  QElapsedTimer m_painted;       // since the last paint
  QElapsedTimer m_eventsPassed;  // since the waiting events last ran
  QString m_title;
  QString m_status;
};

}  // namespace vls::shell
