#include "app/shell/splash.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

namespace vls::shell {

namespace {

QPixmap background() {
  QPixmap pixmap(520, 160);
  pixmap.fill(QColor(235, 240, 248));
  return pixmap;
}

}  // namespace

LogoSplash::LogoSplash() : QSplashScreen(background()) { setObjectName(QStringLiteral("LogoSplash")); }

namespace {

// The bar moves in small steps many times a second while the start-up runs;
// painting each one costs the start more than the eye can follow.
constexpr qint64 ProgressPaintMs = 50;

// A long start (a slow server) still answers the desktop, which otherwise
// offers to end a program that has not taken its events for a few seconds.
constexpr qint64 EventsPassMs = 1000;

}  // namespace

void LogoSplash::setProgress(int percent, const QString& status) {
  percent = qBound(0, percent, 100);
  const bool statusChanged = !status.isNull() && status != m_status;
  if (percent == m_progress && !statusChanged) return;
  m_progress = percent;
  if (statusChanged) m_status = status;
  if (statusChanged || percent == 100 || !m_painted.isValid() || m_painted.elapsed() >= ProgressPaintMs) paintNow();
}

void LogoSplash::setTitle(const QString& text) {
  // The texts are applied again once the window is built, most often in
  // the language the splash already speaks.
  if (text == m_title) return;
  m_title = text;
  paintNow();
}

void LogoSplash::setStatus(const QString& text) { setProgress(m_progress, text); }

void LogoSplash::showEvent(QShowEvent* event) {
  QSplashScreen::showEvent(event);
  // Shown again: the next step is painted at once, and lets the events
  // through that put the window back on screen.
  m_painted.invalidate();
  m_eventsPassed.invalidate();
}

void LogoSplash::paintNow() {
  // Qt's splash lets every waiting event through at each paint, and while
  // the start-up builds the tabs those are the main window's layouts, run
  // again at every step. Once the splash is on screen a paint needs none of
  // them, only a pass now and then; until then its showing is one of them.
  //
  // A hidden splash paints nothing: it keeps the step for its showing.
  if (!isVisible()) return;
  const bool onScreen = windowHandle() && windowHandle()->isExposed();
  if (!onScreen || !m_eventsPassed.isValid()) {
    repaint();
    m_eventsPassed.start();
  } else {
    QWidget::repaint();
    if (m_eventsPassed.elapsed() >= EventsPassMs) {
      // The user's clicks and keys wait for the end of the start.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      m_eventsPassed.start();
    }
  }
  m_painted.start();
}

void LogoSplash::drawContents(QPainter* painter) {
  const QRect area = rect().adjusted(16, 16, -16, -16);
  painter->setPen(QColor(30, 40, 70));
  QFont titleFont = painter->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  titleFont.setBold(true);
  painter->setFont(titleFont);
  painter->drawText(QRect(area.left(), area.top(), area.width(), 60), Qt::TextWordWrap | Qt::AlignLeft, m_title);
  painter->setFont(QFont());
  painter->drawText(QRect(area.left(), area.bottom() - 50, area.width(), 20), Qt::AlignLeft, m_status);
  const QRect bar(area.left(), area.bottom() - 20, area.width(), 14);
  painter->setPen(QColor(120, 130, 150));
  painter->setBrush(Qt::white);
  painter->drawRect(bar);
  painter->setBrush(QColor(60, 110, 190));
  painter->drawRect(QRect(bar.left(), bar.top(), bar.width() * m_progress / 100, bar.height()));
}

}  // namespace vls::shell

#include "moc_splash.cpp"
