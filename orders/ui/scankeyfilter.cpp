#include "orders/ui/scankeyfilter.h"

#include <QKeyEvent>

namespace vls::orders::ui {

ScanKeyFilter::ScanKeyFilter(std::function<void(int)> deliver, QObject* parent)
    : QObject(parent), m_deliver(std::move(deliver)) {
  m_clock.start();
}

void ScanKeyFilter::Key(int keyCode, qint64 atMs) {
  const bool inBurst = m_last >= 0 && atMs - m_last <= MaxGapMs;
  m_last = atMs;
  if (!inBurst) m_burst.clear();
  if (keyCode == 13) {
    if (inBurst && m_burst.size() >= MinCodeLength) {
      for (int k : m_burst) m_deliver(k);
      m_deliver(13);
    }
    m_burst.clear();
    return;
  }
  m_burst << keyCode;
}

bool ScanKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // An unhandled key travels up to the parents: count it once.
    const bool seen = key->timestamp() == m_lastStamp && key->key() == m_lastKey && key->timestamp() != 0;
    m_lastStamp = key->timestamp();
    m_lastKey = key->key();
    if (!key->isAutoRepeat() && !seen) {
      const int k = key->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter)
        Key(13, m_clock.elapsed());
      else if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        Key(k, m_clock.elapsed());  // Qt's codes of digits and letters are their characters
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vls::orders::ui
