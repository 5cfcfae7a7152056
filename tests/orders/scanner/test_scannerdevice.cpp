/*
 * Takes barcode scanner support apart into its steps and tests each alone: choosing the scanner by
 * its USB ids, listing devices from a sysfs tree, turning raw key events into characters, and
 * reading an opened device. Most reader tests hand BarcodeScanner a fake opener with canned key
 * events, so they need no hardware. Characters are read in another thread and arrive as signals,
 * which is why those tests create the application first, connect their collector before start()
 * and then wait with the event loop running. The last two tests use the real libevdev opener, the
 * final one on a uinput device if the system permits it.
 */
#include "fakeinput.h"
#include "platform/scanner.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThread>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <unistd.h>

namespace vls::orders::test {
namespace {

// Builds a device record directly, without sysfs. typesCodes tells whether the device has the keys
// a code needs; start() passes over a matching device where it is false.
InputDeviceInfo Device(const char* node, quint16 vendor, quint16 product, bool typesCodes = true) {
  InputDeviceInfo d;
  d.node = QString::fromLatin1(node);
  d.vendor = vendor;
  d.product = product;
  d.typesCodes = typesCodes;
  return d;
}

// The initialisers go by position: the first text is the one the cases call hdev, the second is
// pid. Here hdev is unset and the other two hold the full device name.
const ScannerIds kDefaultIds{QString(), QStringLiteral("VID_08FF&PID_0009"), QStringLiteral("VID_08FF&PID_0009")};

// Each id is padded to four digits, so 0x8ff becomes 08FF and 0xa9 becomes 00A9. Without the
// padding, configured identifiers of fixed width would not match.
TEST(ScannerDevice, IdTextAndNameAreUpperCaseHex) {
  const InputDeviceInfo d = Device("event1", 0x8ff, 0xa9);
  EXPECT_EQ(d.idText(), "08FF00A9");
  EXPECT_EQ(d.deviceName(), "VID_08FF&PID_00A9");
}

// The two predicates differ in where they look for hdev. NameNamesScanner searches the name,
// VID_08FF&PID_0009, and IsScannerDevice searches the id text, 08FF0009. So hdev "08FF0009"
// satisfies only the second and "VID_08FF" only the first. An unset text has to be skipped
// explicitly, because an empty string is contained in every string.
TEST(ScannerDevice, Matching) {
  struct Case {
    const char* what;
    ScannerIds ids;
    quint16 vendor, product;
    // Expected answers of NameNamesScanner and IsScannerDevice, in that order.
    bool names, isScanner;
  } cases[] = {
      {"default identifiers", kDefaultIds, 0x08ff, 0x0009, true, true},
      {"another device", kDefaultIds, 0x046d, 0xc31c, false, false},
      {"lower-case identifier does not match", {{}, "vid_08ff&pid_0009", {}}, 0x08ff, 0x0009, false, false},
      {"only the third text set", {{}, {}, "PID_0009"}, 0x08ff, 0x0009, true, true},
      {"hdev is looked for in the id text when reading", {"08FF0009", {}, {}}, 0x08ff, 0x0009, false, true},
      {"hdev is looked for in the name at start", {"VID_08FF", {}, {}}, 0x08ff, 0x0009, true, false},
      {"empty texts match nothing", {}, 0x08ff, 0x0009, false, false},
  };
  for (const Case& c : cases) {
    const InputDeviceInfo d = Device("event1", c.vendor, c.product);
    EXPECT_EQ(NameNamesScanner(d, c.ids), c.names) << c.what;
    EXPECT_EQ(IsScannerDevice(d, c.ids), c.isScanner) << c.what;
  }
}

// The entries are added out of order and must come back by event number: sorted as text, event10
// would precede event2. Entries without usable ids or without an event node are dropped, while the
// mouse stays in the list with typesCodes off.
TEST(ScannerDevice, ListsEventDevicesOfSysfs) {
  FakeSysfs sys;
  sys.add("event10", "08ff", "0009", FakeSysfs::Keyboard, "Barcode Scanner");
  sys.add("event2", "046d", "c31c", FakeSysfs::Keyboard);
  sys.add("event3", "046d", "c077", FakeSysfs::Mouse);
  sys.add("event4", "08ff", "0009", "e080ffdf01cfffff fffffffffffffffe");  // keys of a shorter bitmap
  sys.add("event5", "xyz", "0009", FakeSysfs::Keyboard);                   // unreadable id
  sys.add("input5", "08ff", "0009", FakeSysfs::Keyboard);                  // no event device
  QDir(sys.path()).mkpath("event6/device");                                // no id files

  const QList<InputDeviceInfo> devices = ListInputDevices(sys.path());
  QStringList seen;
  // The flag prints as 1 or 0, so each expected string holds node, ids and typesCodes together.
  for (const InputDeviceInfo& d : devices) seen << QStringLiteral("%1 %2 %3").arg(d.node, d.idText()).arg(d.typesCodes);
  EXPECT_EQ(seen, QStringList({"event2 046DC31C 1", "event3 046DC077 0", "event4 08FF0009 1", "event10 08FF0009 1"}));
  EXPECT_EQ(devices.last().productName, "Barcode Scanner");
  // A missing directory counts as having no devices; it is not an error.
  EXPECT_TRUE(ListInputDevices(sys.path() + "/missing").isEmpty());
}

// ---- key translation

QString Translate(const std::vector<input_event>& events) {
  // One translator serves the whole sequence, because Shift is state carried from one event to the
  // next. feed() returns a character only for the event that completes one and is empty otherwise.
  ScanKeyTranslator translator;
  QString typed;
  for (const input_event& e : events)
    if (const auto c = translator.feed(e)) typed.append(*c);
  return typed;
}

// A character is produced by the key's release (value 0), not by its press (1) or auto-repeat (2).
// That is why a held 5 counts once and a lone release of 9 still types. In the same-report case
// the release of B is fed after that of Shift and must still give "B", while C, pressed after that
// report, is lower case again.
TEST(ScannerDevice, TranslatesRecordedKeySequences) {
  const input_event syn = Event(EV_SYN, SYN_REPORT, 0);
  struct Case {
    const char* what;
    std::vector<input_event> events;
    QString typed;
  } cases[] = {
      {"digits and Enter", Typed({KEY_1, KEY_2, KEY_0, KEY_ENTER}), "120\r"},
      {"keypad digits and keypad Enter", Typed({KEY_KP7, KEY_KPENTER}), "7\r"},
      {"unshifted letters and signs", Typed({KEY_A, KEY_MINUS, KEY_SLASH, KEY_DOT}), "a-/."},
      {"shift around the key", {Key(KEY_LEFTSHIFT, 1), Key(KEY_A, 1), Key(KEY_A, 0), Key(KEY_LEFTSHIFT, 0)}, "A"},
      {"right shift gives the shifted sign",
       {Key(KEY_RIGHTSHIFT, 1), Key(KEY_1, 1), Key(KEY_1, 0), Key(KEY_RIGHTSHIFT, 0)},
       "!"},
      {"shift let go first in the same report",
       {Key(KEY_LEFTSHIFT, 1), syn, Key(KEY_B, 1), syn, Key(KEY_LEFTSHIFT, 0), Key(KEY_B, 0), syn, Key(KEY_C, 1),
        Key(KEY_C, 0)},
       "Bc"},
      {"auto-repeat counts once", {Key(KEY_5, 1), Key(KEY_5, 2), Key(KEY_5, 2), Key(KEY_5, 0)}, "5"},
      {"a release without its press still counts", {Key(KEY_9, 0)}, "9"},
      {"keys without a character give nothing", Typed({KEY_F1, KEY_LEFTCTRL, KEY_UP, KEY_TAB}), ""},
      {"presses alone give nothing", {Key(KEY_1, 1), Key(KEY_ENTER, 1)}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.typed) << c.what;
}

// ---- the reader with fake devices

struct Collected {
  QString typed;
  QStringList lost;
  // Starts true and is only ever and-ed, so a single delivery in a wrong thread remains visible at
  // the end.
  bool allInMainThread = true;
};

// Using the scanner as context object makes Qt run the lambdas in the thread the scanner belongs
// to, even when the signal is emitted from a reader thread. Call this before start(), or early
// characters are missed. `out` is captured by reference and must live as long as signals can
// arrive.
void Collect(BarcodeScanner& scanner, Collected& out) {
  QObject::connect(&scanner, &BarcodeScanner::keyTyped, &scanner, [&out](QChar c) {
    out.typed.append(c);
    out.allInMainThread = out.allInMainThread && QThread::currentThread() == qApp->thread();
  });
  QObject::connect(&scanner, &BarcodeScanner::deviceLost, &scanner, [&out](const QString& n) { out.lost << n; });
}

TEST(ScannerDevice, ReadsTheScannerInItsOwnThreadAndDeliversInTheMainThread) {
  EnsureApplication();
  FakeOpener fake;
  fake.devices["/dev/x/event4"] = [] { return std::make_unique<FakeDevice>(Typed({KEY_4, KEY_2, KEY_ENTER})); };
  fake.devices["/dev/x/event7"] = [] { return std::make_unique<FakeDevice>(Typed({KEY_1})); };
  BarcodeScanner scanner(fake.opener(), "/dev/x");
  Collected got;
  Collect(scanner, got);

  // One device with foreign ids, the scanner itself, and a second node with the scanner's ids but
  // no code keys. Only the middle one may be opened.
  const QList<InputDeviceInfo> devices = {Device("event2", 0x046d, 0xc31c), Device("event4", 0x08ff, 0x0009),
                                          Device("event5", 0x08ff, 0x0009, false)};
  ASSERT_EQ(scanner.start(devices, kDefaultIds), BarcodeScanner::StartResult::Reading);
  EXPECT_EQ(fake.opened, QStringList({"/dev/x/event4"})) << "only the scanner's keyboard device is opened";
  EXPECT_EQ(scanner.readingNodes(), QStringList({"event4"}));
  // The wait also runs the event loop, without which the queued characters would not be delivered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return got.typed.size() == 3; }, 5000));
  EXPECT_EQ(got.typed, "42\r");
  EXPECT_TRUE(got.allInMainThread);

  scanner.stop();  // returns although the device waits for more
  EXPECT_TRUE(scanner.readingNodes().isEmpty());
}

// Reading needs two things of a device: IsScannerDevice must accept it, and its name must be named
// by one of the texts. With hdev "08FF0009" alone the id text matches but the name does not, so
// the result is NoScanner and no open is tried; adding "VID_08FF" as pid supplies the name.
TEST(ScannerDevice, StartResults) {
  EnsureApplication();
  struct Case {
    const char* what;
    QList<InputDeviceInfo> devices;
    ScannerIds ids;
    BarcodeScanner::StartResult result;
    // Paths tried, in order, failed attempts included. In the last case event9 fails and event4
    // opens, which is enough for Reading.
    QStringList opened;
  } cases[] = {
      {"no scanner connected",
       {Device("event2", 0x046d, 0xc31c)},
       kDefaultIds,
       BarcodeScanner::StartResult::NoScanner,
       {}},
      {"scanner without keys of a code",
       {Device("event4", 0x08ff, 0x0009, false)},
       kDefaultIds,
       BarcodeScanner::StartResult::NoScanner,
       {}},
      {"scanner that cannot be opened",
       {Device("event9", 0x08ff, 0x0009)},
       kDefaultIds,
       BarcodeScanner::StartResult::Unavailable,
       {"/dev/x/event9"}},
      {"hdev matches the id text but no name names the scanner",
       {Device("event4", 0x08ff, 0x0009)},
       {"08FF0009", {}, {}},
       BarcodeScanner::StartResult::NoScanner,
       {}},
      {"hdev in the id text, the name named through pid",
       {Device("event4", 0x08ff, 0x0009)},
       {"08FF0009", "VID_08FF", {}},
       BarcodeScanner::StartResult::Reading,
       {"/dev/x/event4"}},
      {"one of two opens",
       {Device("event9", 0x08ff, 0x0009), Device("event4", 0x08ff, 0x0009)},
       kDefaultIds,
       BarcodeScanner::StartResult::Reading,
       {"/dev/x/event9", "/dev/x/event4"}},
  };
  for (const Case& c : cases) {
    FakeOpener fake;
    // Only event4 has a fake behind it, so opening event9 is refused.
    fake.devices["/dev/x/event4"] = [] { return std::make_unique<FakeDevice>(std::vector<input_event>{}); };
    BarcodeScanner scanner(fake.opener(), "/dev/x");
    EXPECT_EQ(scanner.start(c.devices, c.ids), c.result) << c.what;
    EXPECT_EQ(fake.opened, c.opened) << c.what;
    if (c.result == BarcodeScanner::StartResult::Unavailable) {
      ASSERT_EQ(scanner.openErrors().size(), 1) << c.what;
      EXPECT_TRUE(scanner.openErrors().first().contains("Permission denied")) << c.what;
    }
  }
}

TEST(ScannerDevice, UnpluggedScannerIsReported) {
  EnsureApplication();
  FakeOpener fake;
  // The `true` makes the fake vanish once its events are used up, where the other fakes keep
  // waiting.
  fake.devices["/dev/x/event4"] = [] { return std::make_unique<FakeDevice>(Typed({KEY_3}), true); };
  BarcodeScanner scanner(fake.opener(), "/dev/x");
  Collected got;
  Collect(scanner, got);
  ASSERT_EQ(scanner.start({Device("event4", 0x08ff, 0x0009)}, kDefaultIds), BarcodeScanner::StartResult::Reading);
  // Waiting for the loss alone is enough to check the text too: characters read before the
  // unplugging must be delivered ahead of deviceLost.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !got.lost.isEmpty(); }, 5000));
  EXPECT_EQ(got.typed, "3");
  EXPECT_EQ(got.lost, QStringList({"event4"}));
  // A lost device leaves the list by itself, without a call to stop().
  EXPECT_TRUE(scanner.readingNodes().isEmpty());
}

// ---- the libevdev layer

TEST(ScannerDevice, EvdevOpenerRefusesWhatIsNoInputDevice) {
  QTemporaryDir dir;
  QFile plain(dir.filePath("event0"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // Two different failures: event0 exists but is an ordinary file, event1 was never created. Both
  // must give null and a message that begins with the path.
  for (const QString& path : {plain.fileName(), dir.filePath("event1")}) {
    QString error;
    EXPECT_EQ(OpenEvdevDevice(path, &error), nullptr) << path.toStdString();
    EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
  }
}

// A real device made through uinput, where the system lets the test make one.
TEST(ScannerDevice, ReadsAndGrabsARealUinputDevice) {
  if (::access("/dev/uinput", W_OK) != 0 || !QDir("/sys/class/input").exists())
    GTEST_SKIP() << "no writable /dev/uinput: the real device path is tested with fake devices only";
  EnsureApplication();
  libevdev* dev = libevdev_new();
  libevdev_set_name(dev, "vls test scanner");
  libevdev_set_id_bustype(dev, BUS_USB);
  libevdev_set_id_vendor(dev, 0x08ff);
  libevdev_set_id_product(dev, 0x7e57);
  libevdev_enable_event_type(dev, EV_KEY);
  // This range includes the digits, the letters and Enter. Without them the device would not count
  // as one that types codes, and start() would pass over it.
  for (unsigned code = KEY_ESC; code <= KEY_KPDOT; ++code) libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
  libevdev_uinput* uinput = nullptr;
  const int rc = libevdev_uinput_create_from_device(dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput);
  // The libevdev object was only the template for the uinput device, so it is freed here for both
  // outcomes.
  libevdev_free(dev);
  if (rc < 0) GTEST_SKIP() << "uinput refused a device: " << rc;

  const ScannerIds ids{{}, QStringLiteral("VID_08FF&PID_7E57"), {}};
  BarcodeScanner scanner;
  Collected got;
  Collect(scanner, got);
  // The new node can take a moment to appear in sysfs, so listing and starting are repeated while
  // the answer is NoScanner. Any other result ends the wait, and the assertion then shows the open
  // errors.
  BarcodeScanner::StartResult result = BarcodeScanner::StartResult::NoScanner;
  (void)QTest::qWaitFor(
      [&] { return (result = scanner.start(ListInputDevices(), ids)) != BarcodeScanner::StartResult::NoScanner; },
      3000);
  ASSERT_EQ(result, BarcodeScanner::StartResult::Reading) << scanner.openErrors().join("; ").toStdString();
  for (const unsigned short code : {KEY_5, KEY_ENTER}) {
    // Press, then release, each closed by its own SYN_REPORT, which marks the end of a report for
    // the reader.
    for (const int value : {1, 0}) {
      libevdev_uinput_write_event(uinput, EV_KEY, code, value);
      libevdev_uinput_write_event(uinput, EV_SYN, SYN_REPORT, 0);
    }
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return got.typed.size() == 2; }, 3000));
  EXPECT_EQ(got.typed, "5\r");
  // Reading ends before the device is destroyed, so its removal does not look like an unplugged
  // scanner.
  scanner.stop();
  libevdev_uinput_destroy(uinput);
}

}  // namespace
}  // namespace vls::orders::test
