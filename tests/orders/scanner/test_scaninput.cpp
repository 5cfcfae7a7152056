#include "orders/scanner/badgecode.h"
#include "orders/scanner/scaninput.h"
#include "orders/scanner/scanlog.h"
#include "platform/settings.h"
#include "recordingactions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vls::orders::test {
namespace {

enum class Mode { Badge, Status4, Laser, LaserAndStatus4 };

Settings SettingsFor(Mode mode) {
  Settings s;
  s.UserId = 9;
  s.scaner_set_status4 = (mode == Mode::Status4 || mode == Mode::LaserAndStatus4) ? 1 : 0;
  s.scaner_laser_locate = (mode == Mode::Laser || mode == Mode::LaserAndStatus4) ? 1 : 0;
  return s;
}

// Badges of the users 7 and 8 as the badge printer writes them.
const QString kBadge7 = BadgeCodeText(7);
const QString kBadge8 = BadgeCodeText(8);

struct ScanCase {
  const char* what;
  Mode mode;
  QString keys;  // what the scanner types; "\r" is Enter
  QStringList calls;
  bool badgeAccepted = false;
  int makerId = 0;
  QString scanBuffer{};
};

TEST(ScanInput, RecordedKeySequences) {
  const QString r = QStringLiteral("\r");
  const ScanCase cases[] = {
      {"direct status: leading zeros give the value", Mode::Status4, "000123" + r, {"window", "status 123 to 4 by 9"}},
      {"direct status: blanks and sign before the digits",
       Mode::Status4,
       " +42x" + r,
       {"window", "status 42 to 4 by 9"}},
      {"direct status: no digits do nothing", Mode::Status4, "abc" + r, {}},
      {"direct status: a negative value does nothing", Mode::Status4, "-5" + r, {}},
      {"direct status: a badge is just another number",
       Mode::Status4,
       kBadge7 + r,
       {"window", QStringLiteral("status %1 to 4 by 9").arg(kBadge7)}},
      {"laser: the order is located", Mode::Laser, "456" + r, {"locate 456"}},
      {"laser wins over the direct status", Mode::LaserAndStatus4, "456" + r, {"locate 456"}},
      {"laser: zero does nothing", Mode::Laser, "0" + r, {}},
      {"badge then order",
       Mode::Badge,
       kBadge7 + r + "555" + r,
       {"user? 7", "label Status", "status 555 to 4 by 7", "label Order"}},
      {"an order code without a badge is taken as a badge",
       Mode::Badge,
       "123" + r,
       {QStringLiteral("user? %1").arg(123 ^ BadgeKey1)}},
      {"a badge of no user changes nothing", Mode::Badge, BadgeCodeText(100) + r, {"user? 100"}},
      {"a code after a badge ends the badge state even when it is no order",
       Mode::Badge,
       kBadge7 + r + "x" + r,
       {"user? 7", "label Status", "label Order"}},
      {"a second badge is taken as the order code",
       Mode::Badge,
       kBadge7 + r + kBadge8 + r,
       {"user? 7", "label Status", QStringLiteral("status %1 to 4 by 7").arg(kBadge8), "label Order"}},
      {"two makers one after the other",
       Mode::Badge,
       kBadge7 + r + "100" + r + kBadge8 + r + "200" + r,
       {"user? 7", "label Status", "status 100 to 4 by 7", "label Order", "user? 8", "label Status",
        "status 200 to 4 by 8", "label Order"}},
      {"a badge waits for its order", Mode::Badge, kBadge7 + r + "55", {"user? 7", "label Status"}, true, 7, "55"},
      {"an empty code does nothing", Mode::Badge, r + r, {}},
      {"a broken code stays in the buffer", Mode::Status4, "12", {}, false, 0, "12"},
      {"a code longer than the limit moves no order",
       Mode::Status4,
       QString(ScanInput::MaxCodeChars + 1, u'7') + r,
       {}},
      {"a code of exactly the limit is read",
       Mode::Status4,
       QString(ScanInput::MaxCodeChars - 3, u'0') + "123" + r,
       {"window", "status 123 to 4 by 9"}},
      {"an endless code keeps the buffer at the limit",
       Mode::Status4,
       QString(100000, u'1'),
       {},
       false,
       0,
       QString(ScanInput::MaxCodeChars, u'1')},
      {"the code after an overlong one is read again",
       Mode::Status4,
       QString(ScanInput::MaxCodeChars + 5, u'9') + r + "77" + r,
       {"window", "status 77 to 4 by 9"}},
      {"an overlong code after a badge ends the badge state",
       Mode::Badge,
       kBadge7 + r + QString(ScanInput::MaxCodeChars + 1, u'5') + r,
       {"user? 7", "label Status", "label Order"}},
  };
  for (const ScanCase& c : cases) {
    const Settings settings = SettingsFor(c.mode);
    RecordingActions actions;
    actions.users = {7, 8};
    QTemporaryDir dir;
    ScanInput input(settings, actions, dir.path());
    input.feed(c.keys);
    EXPECT_EQ(actions.calls, c.calls) << c.what;
    EXPECT_EQ(input.badgeAccepted(), c.badgeAccepted) << c.what;
    EXPECT_EQ(input.scanMakerId(), c.makerId) << c.what;
    EXPECT_EQ(input.scanBuffer(), c.scanBuffer) << c.what;
    EXPECT_FALSE(QFile::exists(ScanLogPath(dir.path()))) << c.what << ": scaner_log is 0";
  }
}

TEST(ScanInput, CodeCompletedAcrossDeliveriesAndRemembered) {
  const Settings settings = SettingsFor(Mode::Status4);
  RecordingActions actions;
  ScanInput input(settings, actions, QString());
  input.feed(QStringLiteral("12"));
  input.feed(QLatin1Char('3'));
  EXPECT_TRUE(actions.calls.isEmpty());
  input.feed(QLatin1Char('\r'));
  EXPECT_EQ(actions.calls, QStringList({"window", "status 123 to 4 by 9"}));
  EXPECT_EQ(input.lastScanCode(), "123");
  EXPECT_TRUE(input.scanBuffer().isEmpty());
}

// A status step that fails must not leave the badge's user as the maker.
TEST(ScanInput, FailingStatusStepStillEndsBadgeState) {
  struct Throwing : RecordingActions {
    void setStatusByScan(int, int, int) override { throw std::runtime_error("database gone"); }
  } actions;
  actions.users = {7};
  const Settings settings = SettingsFor(Mode::Badge);
  ScanInput input(settings, actions, QString());
  input.feed(kBadge7 + "\r");
  ASSERT_TRUE(input.badgeAccepted());
  EXPECT_THROW(input.feed(QStringLiteral("555\r")), std::runtime_error);
  EXPECT_FALSE(input.badgeAccepted());
  EXPECT_EQ(input.scanMakerId(), 0);
  EXPECT_EQ(actions.calls.last(), "label Order");
}

TEST(ScanInput, SettingsAreReadAtEveryCode) {
  Settings settings = SettingsFor(Mode::Badge);
  RecordingActions actions;
  ScanInput input(settings, actions, QString());
  settings.scaner_laser_locate = 1;
  input.feed(QStringLiteral("77\r"));
  EXPECT_EQ(actions.calls, QStringList({"locate 77"}));
}

// ---- badge codes

TEST(BadgeCode, EveryCarriedUserReadsBack) {
  for (const int id : {1, 7, 999, 1000, 4095}) {
    const QString code = BadgeCodeText(id);
    EXPECT_EQ(BadgeUserId(code), id) << id;
    EXPECT_TRUE(code.left(4).toInt() >= 1000 && code.at(4).isDigit()) << "first number has four digits: " << id;
  }
  for (const int id : {0, -1, 4096, 70000}) EXPECT_TRUE(BadgeCodeText(id).isEmpty()) << id;
  EXPECT_EQ(BadgeUserId(u"abc"), 0 ^ BadgeKey1);
}

// ---- the log file

QByteArray Utf16Le(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  return bytes;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kBom("\xFF\xFE", 2);
const QByteArray kLineEnd("\x0D\x00\x0A\x00", 4);

TEST(ScanLog, NewFileStartsWithMarkAndEntriesEndWithCrLf) {
  QTemporaryDir dir;
  AppendScanLog(dir.path(), u"123");
  AppendScanLog(dir.path(), QString::fromUtf16(u"Жa"));
  const QByteArray expected = kBom +
                              QByteArray(
                                  "1\x00"
                                  "2\x00"
                                  "3\x00",
                                  6) +
                              kLineEnd +
                              QByteArray(
                                  "\x16\x04"
                                  "a\x00",
                                  4) +
                              kLineEnd;
  EXPECT_EQ(ReadAll(dir.filePath("logdata.txt")), expected);
}

TEST(ScanLog, ExistingFilesAreAppendedTo) {
  struct Case {
    const char* what;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"an entry is added after the old ones", kBom + Utf16Le("1") + kLineEnd,
       kBom + Utf16Le("1") + kLineEnd + Utf16Le("2") + kLineEnd},
      {"an empty file gets the mark first", QByteArray(), kBom + Utf16Le("2") + kLineEnd},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    QFile f(dir.filePath("logdata.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.before);
    f.close();
    AppendScanLog(dir.path(), u"2");
    EXPECT_EQ(ReadAll(f.fileName()), c.after) << c.what;
  }
}

TEST(ScanLog, UnwritablePlaceIsPassedOver) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_NO_THROW(AppendScanLog(dir.filePath("file"), u"1"));       // a file where the folder should be
  EXPECT_NO_THROW(AppendScanLog(dir.filePath("missing/x"), u"1"));  // a folder that is not there
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

TEST(ScanLog, EveryCompleteCodeIsLoggedWhenAsked) {
  Settings settings = SettingsFor(Mode::Status4);
  settings.scaner_log = 1;
  RecordingActions actions;
  QTemporaryDir dir;
  ScanInput input(settings, actions, dir.path());
  input.feed(QStringLiteral("0042\rabc\r\r12"));
  EXPECT_EQ(ReadAll(ScanLogPath(dir.path())), kBom + Utf16Le("0042") + kLineEnd + Utf16Le("abc") + kLineEnd + kLineEnd);
}

}  // namespace
}  // namespace vls::orders::test
