#pragma once
// Where the scanner is connected but its device cannot be opened (no access to
// /dev/input, or another program holds it), its keys arrive as ordinary key
// presses of the focused window. This filter, installed on the application,
// picks the scanner's codes out of them by their speed: a scanner types a whole
// code in a burst, each key within a few milliseconds of the one before, and
// ends it with Enter. Such a burst of at least `minChars` characters, every key
// (Enter too) at most `maxGapMs` after the previous one, is fed to the same
// ScanInput as the device would feed it; its Enter is swallowed so that no
// dialog takes it as its default button. A person typing never reaches that
// speed, so typed numbers and Enter keep their usual meaning.
//
// The characters of the burst itself cannot be taken back: they have already
// reached the focused control when the Enter shows that they were a code.

#include <QObject>
#include <QString>

namespace vls::orders {

class ScanInput;

class ScanKeyFilter : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 DefaultMaxGapMs = 30;
  static constexpr int DefaultMinChars = 3;

  explicit ScanKeyFilter(ScanInput& input, QObject* parent = nullptr);

  qint64 maxGapMs = DefaultMaxGapMs;
  int minChars = DefaultMinChars;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScanInput& m_input;
  QString m_burst;
  quint64 m_lastKeyTime = 0;
  bool m_swallowEnterRelease = false;
};

}  // namespace vls::orders
