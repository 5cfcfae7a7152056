#include "orders/scanner/scankeyfilter.h"

#include "orders/scanner/scaninput.h"

#include <QKeyEvent>

namespace vls::orders {

ScanKeyFilter::ScanKeyFilter(ScanInput& input, QObject* parent) : QObject(parent), m_input(input) {}

bool ScanKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // A key event reaches the application's filters once for its window and
  // again for each widget it is passed to; the window's turn comes first.
  if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

  if (event->type() == QEvent::KeyRelease) {
    if (enter && m_swallowEnterRelease && !key->isAutoRepeat()) {
      m_swallowEnterRelease = false;
      return true;
    }
    return false;
  }
  if (key->isAutoRepeat()) {
    m_burst.clear();
    return false;
  }
  const quint64 now = key->timestamp();
  const bool inBurst = !m_burst.isEmpty() && now >= m_lastKeyTime && now - m_lastKeyTime <= quint64(maxGapMs);

  if (enter) {
    const bool code = inBurst && m_burst.size() >= minChars;
    const QString burst = m_burst;
    m_burst.clear();
    if (!code) return false;
    m_swallowEnterRelease = true;
    m_input.feed(burst);
    m_input.feed(QLatin1Char('\r'));
    return true;
  }
  const QString text = key->text();
  if (text.size() == 1 && text.at(0).isPrint()) {
    if (!inBurst || m_burst.size() >= ScanInput::MaxCodeChars)
      m_burst.clear();  // a burst that long is no code: a key held down
    m_burst.append(text);
    m_lastKeyTime = now;
  } else if (key->key() != Qt::Key_Shift) {
    // Any other key (arrows, Tab, Ctrl, ...) is no part of a code.
    m_burst.clear();
  }
  return false;
}

}  // namespace vls::orders

#include "moc_scankeyfilter.cpp"
