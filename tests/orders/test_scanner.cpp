// The barcode scanner: recorded key sequences through the code reader in its
// three modes, the scan log's bytes, and the device layer with a fake device.

#include "orders/orderstatus.h"
#include "orders/scancodes.h"
#include "platform/prompt.h"
#include "platform/scanner.h"
#include "tests/app/shell/testapp.h"
#include "tests/orders/ordertestutil.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <deque>
#include <linux/input-event-codes.h>
#include <mutex>

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

// Key codes as the scanner hands them over: digits and letters as characters, Enter 13.
QList<int> Keys(const QString& code) {
  QList<int> out;
  for (QChar c : code) out << c.unicode();
  // The closing 13 goes out even for an empty code, so Scan("") still delivers one key release.
  out << 13;
  return out;
}

}  // namespace

// Runs a real status step and code reader on the test database and records what the reader's two
// callbacks report. The reader is built on the step, so it is declared after it and destroyed
// first.
class ScanReaderTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip in the base SetUp only returns from that function; without this check the lines below
    // would run on a fixture that was not set up.
    if (IsSkipped()) return;
    step = std::make_unique<OrderStatusStep>(*ctx, prompt);
    reader = std::make_unique<ScanCodeReader>(*ctx, *step);
    reader->LogPath = dir.filePath("logdata.txt");
    reader->StatusWindow = [this](bool shown) { windowEvents << shown; };
    reader->BadgeStateChanged = [this](bool accepted) { badgeEvents << accepted; };
    db().exec("insert into movusers(id_man,name,status) values(12,'Мастер',0)");
    db().exec("insert into movusers(id_man,name,status) values(41,'Сборщик',0)");
  }
  void Scan(const QString& code) {
    for (int key : Keys(code)) reader->KeyUp(key);
  }
  vls::ScriptedPrompt prompt;
  QTemporaryDir dir;
  std::unique_ptr<OrderStatusStep> step;
  std::unique_ptr<ScanCodeReader> reader;
  QList<bool> windowEvents, badgeEvents;
};

TEST_P(ScanReaderTest, DirectModeMarksTheOrderMade) {
  settings.scaner_set_status4 = 1;
  const int order = AddOrder({{"id_server", 123}, {"nsatzak", 3}});
  // A child names its parent by id_server (123), not by the row id that AddOrder returns and
  // OrderValue takes.
  const int child = AddOrder({{"id_server", 124}, {"parent", 123}, {"nsatzak", 1}});
  Scan("000123");
  EXPECT_EQ(reader->LastScanCode, "000123");
  EXPECT_TRUE(reader->ScanBuffer.isEmpty());
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 4);
  EXPECT_EQ(OrderValue(order, "id_manizg").toInt(), 12);
  EXPECT_EQ(OrderValue(child, "nsatzak").toInt(), 1);  // children only with status_parent
  EXPECT_EQ(windowEvents, QList<bool>({true, false}));
  // The maker is cleared once the order is marked, so it does not carry over to the next scan.
  EXPECT_EQ(step->ScanMakerId, 0);

  settings.status_parent = 1;
  Scan("123");
  EXPECT_EQ(OrderValue(child, "nsatzak").toInt(), 4);
  EXPECT_EQ(step->PendingStatusList.size(), 2);

  // The scanned number does match this row's id_server; status 1 alone keeps it from being marked.
  const int deleted = AddOrder({{"id_server", 555}, {"status", 1}, {"nsatzak", 1}});
  Scan("555");  // not a live order: nothing
  EXPECT_EQ(OrderValue(deleted, "nsatzak").toInt(), 1);
}

TEST_P(ScanReaderTest, BadgeModeTakesTheMakerFromTheBadge) {
  // Neither scaner_set_status4 nor scaner_laser_locate is set here, unlike in the other mode
  // tests.
  const int order = AddOrder({{"id_server", 77}, {"nsatzak", 2}});
  Scan(BadgeCodeOf(41));
  EXPECT_TRUE(reader->BadgeAccepted);
  EXPECT_EQ(step->ScanMakerId, 41);
  // The order's scan uses up the badge: maker 41 goes into the order, then ScanMakerId returns to
  // 0, and the next order needs a new badge.
  Scan("77");
  EXPECT_FALSE(reader->BadgeAccepted);
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 4);
  EXPECT_EQ(OrderValue(order, "id_manizg").toInt(), 41);
  EXPECT_EQ(OrderValue(order, "nameizg").toString(), "Сборщик");
  EXPECT_EQ(step->ScanMakerId, 0);
  EXPECT_EQ(badgeEvents, QList<bool>({true, false}));

  // An order code without a badge is taken as a badge of nobody: nothing happens.
  const int other = AddOrder({{"id_server", 78}, {"nsatzak", 2}});
  Scan("78");
  EXPECT_FALSE(reader->BadgeAccepted);
  EXPECT_EQ(OrderValue(other, "nsatzak").toInt(), 2);
  // After a badge, any code returns to waiting, an empty one too.
  Scan(BadgeCodeOf(41));
  Scan("");
  EXPECT_FALSE(reader->BadgeAccepted);
  EXPECT_EQ(OrderValue(other, "nsatzak").toInt(), 2);
}

TEST_P(ScanReaderTest, LaserModeOnlyLocates) {
  settings.scaner_laser_locate = 1;
  // Both modes are switched on to show that locating wins: the order stays at 3 instead of going
  // to 4.
  settings.scaner_set_status4 = 1;
  QList<int> located;
  reader->LocateAndProject = [&](int id) {
    located << id;
    return true;
  };
  const int order = AddOrder({{"id_server", 9}, {"nsatzak", 3}});
  Scan("9");
  // A code without digits has the value 0 and must not reach LocateAndProject, so the list below
  // holds 9 alone.
  Scan("x");
  EXPECT_EQ(located, QList<int>({9}));
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 3);
}

TEST_P(ScanReaderTest, LogIsUtf16WithOneMark) {
  settings.scaner_log = 1;
  settings.scaner_laser_locate = 1;
  Scan("12");
  Scan("AB");
  QFile f(reader->LogPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each character takes two bytes, low byte first, and each code ends with CR LF: two codes of
  // four units make 16 bytes. The lengths are given because a zero byte would otherwise end the
  // text, and "1\0" "2\0" is split because \02 would be read as one octal escape.
  const QByteArray expected = QByteArray("\xFF\xFE", 2) + QByteArray("1\0" "2\0" "\r\0\n\0" "A\0" "B\0" "\r\0\n\0", 16);
  EXPECT_EQ(f.readAll(), expected);
  reader->LogPath = dir.filePath("no/such/folder/logdata.txt");
  Scan("3");  // a log that cannot be written is ignored
  EXPECT_EQ(reader->LastScanCode, "3");
}

VLS_INSTANTIATE_BACKEND_TEST(ScanReaderTest);

TEST(ScanCodes, ValuesAndBadges) {
  EXPECT_EQ(ScanCodeValue("000123"), 123);
  // Leading blanks are skipped and reading stops at the first character that is not a digit; with
  // no digits at all the value is 0.
  EXPECT_EQ(ScanCodeValue(" 42x"), 42);
  EXPECT_EQ(ScanCodeValue("AB"), 0);
  // Ids of one to four digits all give a code of four characters, and each must read back as the
  // same id.
  for (int id : {1, 41, 2000, 4095}) {
    EXPECT_EQ(BadgeCodeOf(id).size(), 4);
    EXPECT_EQ(BadgeUserId(BadgeCodeOf(id)), id);
  }
}

TEST(ScannerDevice, MatchingByIdsAndName) {
  vls::InputDeviceInfo d;
  d.vendor = 0x08ff;
  d.product = 0x0009;
  d.ownName = "Barcode Reader";
  EXPECT_EQ(d.idText(), "08FF0009");
  EXPECT_EQ(d.name(), "VID_08FF&PID_0009#Barcode Reader");
  EXPECT_TRUE(vls::IsScannerDevice(d, "", "VID_08FF&PID_0009", ""));
  EXPECT_TRUE(vls::IsScannerDevice(d, "", "", "vid_08ff&pid_0009"));
  // One matching text of the three is enough, and a part of the id will do: "08FF00" begins
  // "08FF0009".
  EXPECT_TRUE(vls::IsScannerDevice(d, "08FF00", "", ""));
  // An empty text is contained in every string, so a plain search would take any device for the
  // scanner.
  EXPECT_FALSE(vls::IsScannerDevice(d, "", "", ""));  // empty settings match nothing
  EXPECT_FALSE(vls::IsScannerDevice(d, "1234", "VID_1234", "PID_0001"));
  EXPECT_EQ(vls::ScannerKeyCode(KEY_0), '0');
  EXPECT_EQ(vls::ScannerKeyCode(KEY_7), '7');
  EXPECT_EQ(vls::ScannerKeyCode(KEY_KP3), '3');
  EXPECT_EQ(vls::ScannerKeyCode(KEY_Q), 'Q');
  EXPECT_EQ(vls::ScannerKeyCode(KEY_ENTER), 13);
  EXPECT_EQ(vls::ScannerKeyCode(KEY_LEFTSHIFT), 0);
  // The temporary folder lives until the end of this statement, so the call sees a folder that
  // exists and is empty.
  EXPECT_TRUE(vls::ListInputDevices(QTemporaryDir().path()).isEmpty());
}

namespace {

// A device that plays recorded events and then goes away.
class FakeDevice : public vls::KeyEventSource {
 public:
  explicit FakeDevice(std::deque<Event> events) : m_events(std::move(events)) {}
  std::optional<Event> next(int) override {
    std::lock_guard lock(m_mutex);
    // The device counts as gone only when asked again after its last event, so no recorded event
    // is lost. The wait time passed in is ignored.
    if (m_events.empty()) {
      m_gone = true;
      return std::nullopt;
    }
    Event e = m_events.front();
    m_events.pop_front();
    return e;
  }
  bool failed() const override { return m_gone; }

 private:
  std::mutex m_mutex;
  std::deque<Event> m_events;
  bool m_gone = false;
};

}  // namespace

TEST(ScannerDevice, ReleasesReachTheReadersThread) {
  vls::test::EnsureApplication();
  vls::ScannerReader reader;
  QSignalSpy keys(&reader, &vls::ScannerReader::keyReleased);
  QSignalSpy lost(&reader, &vls::ScannerReader::deviceLost);
  std::deque<vls::KeyEventSource::Event> events;
  for (unsigned code : {unsigned(KEY_1), unsigned(KEY_2), unsigned(KEY_LEFTSHIFT), unsigned(KEY_A), unsigned(KEY_ENTER)}) {
    events.push_back({code, 1});  // press
    events.push_back({code, 2});  // repeat
    events.push_back({code, 0});  // release
  }
  reader.start(std::make_unique<FakeDevice>(events));
  // The loss serves as the end mark: it follows the last recorded event, so the test needs no
  // fixed wait before it counts the keys.
  ASSERT_TRUE(vls::test::SpinUntil([&] { return lost.count() > 0; }));
  reader.stop();
  QList<int> got;
  for (const QList<QVariant>& k : keys) got << k.at(0).toInt();
  // Of 15 events only the five releases count, and Shift's has key code 0 and is dropped, which
  // leaves four.
  EXPECT_EQ(got, QList<int>({'1', '2', 'A', 13}));
}
