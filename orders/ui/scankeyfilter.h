#pragma once

// The scanner's keys where no scanner device can be opened: the scanner types
// like a keyboard, only much faster. Keys typed within a few milliseconds of
// each other form a burst; a burst of several characters ended by Enter is a
// scanned code and goes to the code reader (the keys still reach the widget
// that has the focus, which a device of its own would have spared it).

#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <functional>

namespace vls::orders::ui {

class ScanKeyFilter : public QObject {
  Q_OBJECT
 public:
  // `deliver` receives the key codes of a code, Enter (13) last.
  explicit ScanKeyFilter(std::function<void(int keyCode)> deliver, QObject* parent = nullptr);

  static constexpr int MaxGapMs = 35;      // between two keys of one burst
  static constexpr int MinCodeLength = 3;  // characters before Enter

  // One key as the filter sees it (public so tests feed it without a window).
  void Key(int keyCode, qint64 atMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> m_deliver;
  QList<int> m_burst;
  qint64 m_last = -1;
  quint64 m_lastStamp = 0;
  int m_lastKey = 0;
  QElapsedTimer m_clock;
};

}  // namespace vls::orders::ui
