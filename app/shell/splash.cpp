#include "app/shell/splash.h"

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
  m_title = text;
  paintNow();
}

void LogoSplash::setStatus(const QString& text) { setProgress(m_progress, text); }

void LogoSplash::showEvent(QShowEvent* event) {
  QSplashScreen::showEvent(event);
  m_painted.invalidate();  // shown again: the next step is painted at once
}

void LogoSplash::paintNow() {
  // Qt's splash lets every waiting event through at each paint, and while
  // the start-up builds the tabs those are the main window's layouts, run
  // again at every step. Once the splash is on screen a paint needs none of
  // them; until then its showing is one of them.
  if (windowHandle() && windowHandle()->isExposed())
    QWidget::repaint();
  else
    repaint();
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
