/*
 * Tests the way from scanned characters to order actions, by both routes: a scanner device read
 * directly, and a filter that recognises a scanner among ordinary key presses. Either way a code
 * ended by Enter shows up in RecordingActions as two calls, "window" and then the status change.
 * The filter tests build key events with timestamps of their own, so typing speed is simulated and
 * no real time passes. The service tests check which route start() selects from the listed devices
 * and the result of opening them.
 */
#include "fakeinput.h"
#include "orders/scanner/scankeyfilter.h"
#include "orders/scanner/scanlog.h"
#include "orders/scanner/scannerservice.h"
#include "platform/settings.h"
#include "recordingactions.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace vls::orders::test {
namespace {

// A window that notes the keys that reach it.
class KeyWindow : public QWindow {
 public:
  // Entries are a sign and a key name: "+1" for a press of 1, "-Return" for a release of Enter.
  QStringList keys;

 protected:
  // An event filter on the application runs before this method, so a key the filter swallows
  // leaves no entry here.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      const auto* k = static_cast<QKeyEvent*>(e);
      keys << (e->type() == QEvent::KeyPress ? "+" : "-") + QKeySequence(k->key()).toString();
    }
    return QWindow::event(e);
  }
};

// One key as the window system hands it: press or release, at a time in ms.
struct KeyAt {
  bool press;
  int key;
  QString text;
  // Event timestamp; the gaps between these decide whether typing counts as a burst.
  quint64 ms;
  bool autoRepeat = false;
};

// Both halves of typing `text`, a character every `gapMs`, starting at `t`;
// returns the events and moves `t` on.
std::vector<KeyAt> TypeAt(quint64& t, const QString& text, quint64 gapMs) {
  // With t = 1000 and a gap of 5, "12" is pressed at 1005 and 1010 and released at 1007 and 1012,
  // leaving t at 1010. A release does not advance t, so gaps should not be shorter than those 2
  // ms.
  std::vector<KeyAt> keys;
  for (const QChar c : text) {
    t += gapMs;
    // Qt's key codes for digits and Latin letters equal their upper-case character codes, so a
    // cast is enough. Enter needs its own key.
    const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    const QString keyText = c == '\r' ? QStringLiteral("\r") : QString(c);
    keys.push_back({true, key, keyText, t});
    keys.push_back({false, key, keyText, t + 2});
  }
  return keys;
}

void Send(QObject* receiver, const KeyAt& k) {
  QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, Qt::NoModifier, k.text, k.autoRepeat);
  // An event built by hand carries no time of its own, and without one the filter could not
  // measure gaps.
  e.setTimestamp(k.ms);
  // sendEvent returns only after filters and receiver have run, so the tests can check results at
  // once without waiting.
  QCoreApplication::sendEvent(receiver, &e);
}

// These values are what the expected calls show: user 9 gives "by 9", and scaner_set_status4 has a
// scan set status 4 directly.
Settings DirectStatusSettings() {
  Settings s;
  s.UserId = 9;
  s.scaner_set_status4 = 1;
  return s;
}

// A stretch of typing: a pause, the characters a gap apart, the last one maybe
// held down for some auto-repeats, then maybe a key without a character.
struct Stretch {
  QString text;
  quint64 gapMs;
  // Added to the normal gap before the first character.
  quint64 pauseMs = 0;
  // Only pressed, never released, 3 ms after the last character; 0 means no such key.
  int thenKey = 0;
  int repeats = 0;
};

std::vector<KeyAt> Typing(const std::vector<Stretch>& stretches) {
  std::vector<KeyAt> keys;
  quint64 t = 1000;
  for (const Stretch& s : stretches) {
    t += s.pauseMs;
    for (const KeyAt& k : TypeAt(t, s.text, s.gapMs)) keys.push_back(k);
    if (s.repeats > 0) {
      // The last key's release is taken off, the auto-repeats are added, and the release goes back
      // on after them. For "1" with a gap of 25 and 6 repeats: press at 1025, repeats from 1050 to
      // 1175, release at 1177.
      KeyAt release = keys.back();
      keys.pop_back();
      for (int i = 0; i < s.repeats; ++i) keys.push_back({true, release.key, release.text, t += s.gapMs, true});
      release.ms = t + 2;
      keys.push_back(release);
    }
    if (s.thenKey != 0) keys.push_back({true, s.thenKey, {}, t + 3});
  }
  return keys;
}

// Gaps of 5 ms make a burst and gaps of 150 ms do not, and two characters are too few. In the
// restart case 9 comes at 1005 and 4 at 1509, so the pause discards the 9 and the code is 456.
// Shift is let through because a scanner may need it for a character; another key without a
// character ends the burst.
TEST(ScanKeyFilter, PicksScannerBurstsOutOfTheKeyboard) {
  EnsureApplication();
  struct Case {
    const char* what;
    std::vector<Stretch> typing;
    QStringList calls;
    bool enterSwallowed;
  } cases[] = {
      {"a fast burst ended by Enter is a code", {{"123\r", 5}}, {"window", "status 123 to 4 by 9"}, true},
      {"typing by hand", {{"123\r", 150}}, {}, false},
      {"too short for a code", {{"12\r", 5}}, {}, false},
      {"Enter long after the burst", {{"123", 5}, {"\r", 400}}, {}, false},
      {"the burst starts again after a pause", {{"9", 5}, {"456\r", 4, 500}}, {"window", "status 456 to 4 by 9"}, true},
      {"Shift inside the burst does not break it",
       {{"12", 5, 0, Qt::Key_Shift}, {"3\r", 5}},
       {"window", "status 123 to 4 by 9"},
       true},
      {"an arrow key breaks the burst", {{"12", 5, 0, Qt::Key_Left}, {"3\r", 5}}, {}, false},
      {"a key held down is no burst", {{"1", 25, 0, 0, 6}, {"\r", 5}}, {}, false},
  };
  for (const Case& c : cases) {
    const Settings settings = DirectStatusSettings();
    RecordingActions actions;
    ScanInput input(settings, actions, QString());
    ScanKeyFilter filter(input);
    qApp->installEventFilter(&filter);
    KeyWindow window;
    QObject child(&window);  // a further receiver the same event is passed on to
    // Each event goes to two receivers, so the application filter sees it twice and must count it
    // once. Otherwise 123 would be collected as 112233.
    for (const KeyAt& k : Typing(c.typing)) {
      Send(&window, k);
      Send(&child, k);
    }
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(actions.calls, c.calls) << c.what;
    // Both halves are checked: after a code, neither press nor release of Enter may get through to
    // the window.
    const bool enterReached = window.keys.contains("+Return") || window.keys.contains("-Return");
    EXPECT_EQ(enterReached, !c.enterSwallowed) << c.what;
    // Characters are passed on because only the closing Enter shows whether they were a code.
    EXPECT_TRUE(window.keys.contains("+1") || window.keys.contains("+9") || window.keys.contains("+4"))
        << c.what << ": the characters reach the window";
  }
}

// ---- the service

class ScannerServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }

  std::unique_ptr<ScannerService> makeService() {
    auto service = std::make_unique<ScannerService>(settings, dir.path(), actions);
    // The fakes must be in place before start(), which lists and opens the devices.
    service->setDeviceLayer(sys.path(), "/dev/x", fake.opener());
    return service;
  }

  // The scanner typing `keys` into a window as ordinary keys, at its speed.
  static void typeIntoWindow(const QString& keys) {
    KeyWindow window;
    for (const KeyAt& k : Typing({{keys, 5}})) Send(&window, k);
  }

  // Tests fill these members before they start a service. The service itself is never a member, so
  // it is gone before they are destroyed.
  Settings settings = DirectStatusSettings();
  RecordingActions actions;
  QTemporaryDir dir;
  FakeSysfs sys;
  FakeOpener fake;
};

TEST_F(ScannerServiceTest, ScannerDeviceMovesOrders) {
  sys.add("event4", "08ff", "0009", FakeSysfs::Keyboard);
  fake.devices["/dev/x/event4"] = [] { return std::make_unique<FakeDevice>(Typed({KEY_5, KEY_5, KEY_ENTER})); };
  auto service = makeService();
  EXPECT_EQ(service->start(), ScannerService::Mode::Device);
  EXPECT_TRUE(QTest::qWaitFor([&] { return actions.calls.size() == 2; }, 5000));
  EXPECT_EQ(actions.calls, QStringList({"window", "status 55 to 4 by 9"}));
}

TEST_F(ScannerServiceTest, DevicesAreLoggedAtStartWhenAsked) {
  sys.add("event2", "046d", "c31c", FakeSysfs::Keyboard);
  sys.add("event4", "08ff", "0009", FakeSysfs::Keyboard);
  for (const int log : {0, 1}) {
    settings.scaner_log = log;
    // Clears what an earlier round may have left, so the file found afterwards comes from this
    // start.
    QFile::remove(ScanLogPath(dir.path()));
    // The temporary service is destroyed at the end of this statement, before the log is read.
    makeService()->start();
    QFile file(ScanLogPath(dir.path()));
    if (log == 0) {
      EXPECT_FALSE(file.exists());
      continue;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE"));
    // Skips the two-byte mark and counts in UTF-16 units: half the bytes, less one for the mark.
    // Every listed device is logged, the ordinary keyboard included.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), bytes.size() / 2 - 1),
              QStringLiteral("046DC31C\r\nVID_046D&PID_C31C\r\n08FF0009\r\nVID_08FF&PID_0009\r\n"));
  }
}

// The scanner is listed in sysfs but has no fake behind it, so opening fails and start() falls
// back to the key filter.
TEST_F(ScannerServiceTest, KeyboardFilterStandsInForADeviceThatCannotBeOpened) {
  sys.add("event4", "08ff", "0009", FakeSysfs::Keyboard);
  auto service = makeService();
  ASSERT_EQ(service->start(), ScannerService::Mode::KeyFilter);
  typeIntoWindow("321\r");
  EXPECT_EQ(actions.calls, QStringList({"window", "status 321 to 4 by 9"}));

  service.reset();  // the filter goes with the service
  typeIntoWindow("321\r");
  EXPECT_EQ(actions.calls.size(), 2);
}

// The fallback needs a scanner that is at least listed. With only another keyboard present, even a
// perfect burst must be ignored and no device opened.
TEST_F(ScannerServiceTest, WithoutScannerNothingListens) {
  sys.add("event2", "046d", "c31c", FakeSysfs::Keyboard);
  auto service = makeService();
  EXPECT_EQ(service->start(), ScannerService::Mode::Off);
  typeIntoWindow("321\r");
  EXPECT_TRUE(actions.calls.isEmpty());
  EXPECT_TRUE(fake.opened.isEmpty());
}

TEST_F(ScannerServiceTest, RepluggedScannerIsReadAgain) {
  sys.add("event4", "08ff", "0009", FakeSysfs::Keyboard);
  int opens = 0;
  fake.devices["/dev/x/event4"] = [&opens]() -> std::unique_ptr<InputEventDevice> {
    // The first open delivers its code and then loses the device; later opens deliver a different
    // code, which shows that the second call came from the reopened scanner.
    if (++opens == 1) return std::make_unique<FakeDevice>(Typed({KEY_1, KEY_ENTER}), true);  // then unplugged
    return std::make_unique<FakeDevice>(Typed({KEY_2, KEY_ENTER}));
  };
  auto service = makeService();
  // Set before start() and kept short, so that reopening falls well within the wait below.
  service->setRetryInterval(10);
  ASSERT_EQ(service->start(), ScannerService::Mode::Device);
  // Two codes at two calls each. A single character is accepted here, unlike in the key filter,
  // since a device read directly need not be told apart from a person typing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return actions.calls.size() == 4; }, 5000));
  EXPECT_EQ(actions.calls, QStringList({"window", "status 1 to 4 by 9", "window", "status 2 to 4 by 9"}));
  EXPECT_EQ(service->mode(), ScannerService::Mode::Device);
}

}  // namespace
}  // namespace vls::orders::test
