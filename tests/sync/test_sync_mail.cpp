// The order mail: the MIME text, the address checks, the remembered settings
// and the sending over a fake mail server on 127.0.0.1 that speaks STARTTLS
// with the test certificate.

#include "platform/mailclient.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "sync/mailsettings.h"
#include "sync/ordermail.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/fakesmtp.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vls::sync {
namespace {

// Takes the order mail through its stages: encoded headers, address splitting, the multipart text,
// stored settings, the private copy and the SMTP session. Mail() supplies one order with two
// recipients and Server() the account; the sending tests give these to SendMail against a
// FakeSmtp. They then compare what that server received, or the MailFailure returned. Where a live
// port is needed the fake server has to be made first, since Server() takes its number.
TEST(OrderMail, HeaderTextsAreUtf8EncodedWordsOfAtMost75Characters) {
  EXPECT_EQ(EncodedWords(QStringLiteral("Заказ ABC-125")), QByteArray("=?UTF-8?B?0JfQsNC60LDQtyBBQkMtMTI1?="));
  // The text is 80 bytes of Cyrillic, a four-byte emoji and 30 ASCII bytes. A 75-character word
  // spends 12 on framing and has room for 60 of Base64, which is 45 bytes; two-byte letters fill
  // 44, and a cut at byte 45 would halve one.
  const QString longText = QString(40, QChar(0x0416)) + QStringLiteral("😀") + QString(30, QLatin1Char('x'));
  const QByteArray words = EncodedWords(longText);
  QString decoded;
  for (const QByteArray& w : words.split('\n')) {
    const QByteArray word = w.trimmed();
    EXPECT_LE(word.size(), 75) << word.constData();
    ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
    // The opening mark takes 10 characters and the closing one 2, hence 12 off the size. Each word
    // is decoded by itself, so a character cut in two would turn into replacement characters and
    // fail the comparison below.
    decoded += QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12)));
  }
  EXPECT_EQ(decoded, longText) << "no character is split between two words";
}

TEST(OrderMail, AddressesAreCheckedOneByOne) {
  struct Case {
    const char* field;
    // No value means the whole field is refused, even when it holds a good address: the line break
    // before Bcc would otherwise start a new header. Empty entries after a comma are skipped, but
    // an empty field is refused.
    std::optional<QStringList> expected;
  } cases[] = {
      {"a@b.ru", QStringList{"a@b.ru"}},
      {" a@b.ru , c@d.ru; e@f.ru ", QStringList{"a@b.ru", "c@d.ru", "e@f.ru"}},
      {"a@b.ru,,", QStringList{"a@b.ru"}},
      {"a@b.ru\r\nBcc: x@y.ru", std::nullopt},
      {"a@@b.ru", std::nullopt},
      {"ab.ru", std::nullopt},
      {"a b@c.ru", std::nullopt},
      {"<a@b.ru>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitAddresses(QString::fromUtf8(c.field)), c.expected) << c.field;
}

OrderMail Mail() {
  OrderMail m;
  m.fromName = QStringLiteral("Дилер");
  m.fromAddress = QStringLiteral("dealer@example.ru");
  m.to = {QStringLiteral("client@example.ru"), QStringLiteral("boss@example.ru")};
  m.subject = QStringLiteral("Заказ ABC-125");
  m.body = QStringLiteral("Заказ ABC-125");
  m.attachmentName = QStringLiteral("ABC-125.vlq");
  // The explicit size takes 18 written bytes and the literal's closing zero byte. The five in the
  // middle are not valid UTF-8, so an attachment passed through a text conversion would not come
  // back equal.
  m.attachment = QByteArray("line 1\r\n\xC7\xE0\xEA\xE0\xE7\r\n0\r\n", 19);
  return m;
}

// The part of a multipart message after `header`, Base64-decoded.
QByteArray PartAfter(const QByteArray& message, const QByteArray& header, const QByteArray& boundary) {
  // Finds the header, then the blank line that ends the part's headers, and takes what lies before
  // the next boundary. A missing header gives an empty result, which fails the comparisons below.
  const qsizetype at = message.indexOf(header);
  if (at < 0) return {};
  const qsizetype start = message.indexOf("\r\n\r\n", at) + 4;
  const qsizetype end = message.indexOf("--" + boundary, start);
  return QByteArray::fromBase64(message.mid(start, end - start).replace("\r\n", ""));
}

TEST(OrderMail, TheMessageCarriesItsHeadersTextAndTheOrderFileBytes) {
  // A fixed boundary and a fixed UTC time make the text repeatable, so the header block can be
  // compared as one string, order included.
  const QByteArray m = BuildOrderMail(Mail(), "b1", QDateTime(QDate(2026, 12, 17), QTime(15, 0), Qt::UTC));
  EXPECT_TRUE(
      m.startsWith("From: =?UTF-8?B?0JTQuNC70LXRgA==?= <dealer@example.ru>\r\n"
                   "Sender: <dealer@example.ru>\r\n"
                   "To: <client@example.ru>, <boss@example.ru>\r\n"
                   "Subject: =?UTF-8?B?0JfQsNC60LDQtyBBQkMtMTI1?=\r\n"
                   "Date: Thu, 17 Dec 2026 15:00:00 +0000\r\n"
                   "User-Agent: Velunaris\r\n"
                   "MIME-Version: 1.0\r\n"
                   "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"))
      << m.constData();
  EXPECT_EQ(QString::fromUtf8(PartAfter(m, "Content-Type: text/plain; charset=UTF-8", "b1")),
            QStringLiteral("Заказ ABC-125"));
  EXPECT_TRUE(m.contains("filename=\"=?UTF-8?B?QUJDLTEyNS52bHE=?=\""));
  EXPECT_EQ(PartAfter(m, "Content-Disposition: attachment", "b1"), Mail().attachment);
  EXPECT_TRUE(m.endsWith("--b1--\r\n"));
}

TEST(OrderMail, SettingsComeBackAndThePasswordLivesInTheProtectedStoreOnly) {
  QTemporaryDir dir;
  SettingsStore store(dir.filePath("options.conf"));
  FileSecretStore secrets(dir.filePath("secrets.json"));
  store.setValue("emailpass", "old-plain");  // left by an earlier version
  store.sync();
  // Loading also moves the password: it is returned, written to the secret store and removed from
  // the options, as the next three checks show.
  MailSettings loaded = LoadMailSettings(store, &secrets);
  EXPECT_EQ(loaded.password, "old-plain");
  EXPECT_FALSE(store.contains("emailpass"));
  EXPECT_EQ(secrets.read("emailpass"), QStringLiteral("old-plain"));

  MailSettings s{"smtp.example.ru", "587", "me", "p&ss", "a@b.ru", "me@b.ru", "Me", "/etc/ssl/own-ca.pem"};
  EXPECT_TRUE(StoreMailSettings(s, store, &secrets).isEmpty());
  loaded = LoadMailSettings(store, &secrets);
  EXPECT_EQ(loaded.server, s.server);
  EXPECT_EQ(loaded.port, s.port);
  EXPECT_EQ(loaded.login, s.login);
  EXPECT_EQ(loaded.password, s.password);
  EXPECT_EQ(loaded.to, s.to);
  EXPECT_EQ(loaded.fromAddress, s.fromAddress);
  EXPECT_EQ(loaded.fromName, s.fromName);
  EXPECT_EQ(loaded.caFile, s.caFile);
  EXPECT_EQ(store.text("email_ca_file"), s.caFile) << "the option the README names";
  EXPECT_FALSE(store.contains("emailpass"));
}

TEST(OrderMail, ACopyOfTheMessageIsReadableByItsOwnerOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath("test.eml");
  ASSERT_TRUE(WritePrivateFile(path, "old"));
  // The second write must replace the first; appending would leave "oldnew".
  ASSERT_TRUE(WritePrivateFile(path, "new"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "new");
  // Only the group and other bits are looked at, so the check holds whatever rights the owner has.
  EXPECT_EQ(QFileInfo(path).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
}

MailServer Server(int port) {
  MailServer s;
  s.host = QStringLiteral("127.0.0.1");
  s.port = port;
  s.login = QStringLiteral("dealer");
  s.password = QStringLiteral("p&ss=word");
  // The fake server's certificate verifies against this authority, so clearing caFile is enough to
  // have the same server refused.
  s.caFile = test::FakeCloud::caFile();
  s.connectTimeoutSeconds = 5;
  return s;
}

TEST(MailClient, SendsOverStartTlsWithAVerifiedCertificate) {
  test::FakeSmtp smtp;
  const QByteArray message = BuildOrderMail(Mail(), "b1", QDateTime::currentDateTimeUtc());
  const MailResult r = SendMail(Server(smtp.port()), "dealer@example.ru", Mail().to, message);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  const test::FakeSmtp::Received got = smtp.received();
  EXPECT_EQ(got.message, message);
  EXPECT_EQ(got.from, "<dealer@example.ru>");
  EXPECT_EQ(got.to, (QStringList{"<client@example.ru>", "<boss@example.ru>"}));
  EXPECT_EQ(got.login, "dealer");
  EXPECT_EQ(got.password, "p&ss=word");
  EXPECT_FALSE(got.loginInTheClear);
  EXPECT_FALSE(message.contains("p&ss=word"));
}

TEST(MailClient, RefusesAServerWithoutStartTlsOrAnUnknownCertificateBeforeTheLogin) {
  {
    test::FakeSmtp plain(false);
    const MailResult r = SendMail(Server(plain.port()), "dealer@example.ru", Mail().to, "x\r\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, MailFailure::NoEncryption);
    // The refusal has to come before the login: neither the password nor the message may have
    // reached the server.
    EXPECT_TRUE(plain.received().password.isEmpty());
    EXPECT_TRUE(plain.received().message.isEmpty());
  }
  test::FakeSmtp smtp;
  MailServer s = Server(smtp.port());
  s.caFile.clear();  // the test authority is not among the system's roots
  const MailResult r = SendMail(s, "dealer@example.ru", Mail().to, "x\r\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure, MailFailure::Certificate);
  EXPECT_TRUE(smtp.received().password.isEmpty());
}

// Each refusal of the server is told apart, so that the window can name what
// the user has to change.
TEST(MailClient, TellsWhichStepTheServerRefused) {
  struct Case {
    const char* what;
    // Points to the FakeSmtp flag that makes it refuse one step, so the loop can set a different
    // one on a new server each time.
    std::atomic_bool test::FakeSmtp::*refusal;
    MailFailure failure;
  } cases[] = {
      {"the login", &test::FakeSmtp::refuseLogin, MailFailure::LoginDenied},
      {"the recipients", &test::FakeSmtp::refuseRecipients, MailFailure::RecipientRefused},
      {"the message", &test::FakeSmtp::refuseMessage, MailFailure::MessageRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeSmtp smtp;
    (smtp.*c.refusal) = true;
    const MailResult r = SendMail(Server(smtp.port()), "dealer@example.ru", Mail().to, "x\r\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, c.failure) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains("p&ss=word"));
  }
  int closedPort = 0;
  {
    test::FakeSmtp gone;
    // The number is kept while the server goes out of scope at the brace below, so the later
    // attempt meets a port with no listener.
    closedPort = gone.port();
  }
  EXPECT_EQ(SendMail(Server(closedPort), "dealer@example.ru", Mail().to, "x\r\n").failure, MailFailure::NoConnection);
}

TEST(MailClient, AnEmptyOrZeroPortIsRefusedBeforeConnecting) {
  test::FakeSmtp smtp;
  const MailResult r = SendMail(Server(0), "dealer@example.ru", Mail().to, "x\r\n");
  EXPECT_FALSE(r.ok);
  // Port 0 counts as a missing setting, told apart from the NoConnection that the closed port
  // gives above.
  EXPECT_EQ(r.failure, MailFailure::NotSet);
  EXPECT_EQ(smtp.received().sessions, 0);
}

}  // namespace
}  // namespace vls::sync
