// The update check's reply and timing, and the setup download verified by
// its digest and signature, against a fake service on 127.0.0.1.

#include "sync/update.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/signingkeys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vls::sync {
namespace {

// The token 1234567890 is the reply's first field and has to match the one passed in: the row
// starting 1234567891 comes back invalid with version 0 and no notes, though its other fields are
// filled.
TEST(UpdateCheck, TheReplyOffersItsVersionWithTheDigestUpperCased) {
  const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
  struct Case {
    QByteArray reply;
    bool valid;
    int version;
    // Notes count only when a closing & follows them; the third row lacks it and keeps its version
    // 22 but gets empty notes.
    QString notes;
  } cases[] = {
      {"1234567890&22&" + digest.toLatin1() + "&New things&", true, 22, "New things"},
      {"1234567890&21&" + digest.toLatin1() + "&Notes&", true, 21, "Notes"},
      {"1234567890&22&" + digest.toLatin1() + "&Notes without end", true, 22, ""},
      {"1234567890", false, 0, ""},
      {"1234567891&22&x&y&", false, 0, ""},
      {"1234567890&abc&x&y&", true, 0, "y"},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    const UpdateReply r = ReadUpdateReply(c.reply, QStringLiteral("1234567890"));
    EXPECT_EQ(r.valid, c.valid) << c.reply.constData();
    EXPECT_EQ(r.version, c.version) << c.reply.constData();
    EXPECT_EQ(r.notes, c.notes) << c.reply.constData();
    // The row with "abc" is valid with version 0 and carries "x" as its digest, so the comparison
    // is limited to rows that have a real version.
    if (c.valid && c.version) {
      EXPECT_EQ(r.digest, digest.toUpper());
    }
  }
  // 21 goes out as vers and 5 as id_man, while type=4 and typeprem=0 match none of the five values
  // passed in.
  const FormFields request = UpdateRequest({"7654321", "1234567890", 21, 1, 5});
  EXPECT_EQ(EncodeForm(request),
            "prog=vln_adm&logus=7654321&test=1234567890&vers=21&type=4&typeprem=0&lang=1&id_man=5");
}

// No clock runs here: the test plays the caller, taking delays in milliseconds from start() and
// finished() and calling tick() where a timer would fire.
TEST(UpdateCheck, TimerChecksAt5sThenEvery180sAndStopsAfterAnOffer) {
  UpdateSchedule s;
  EXPECT_EQ(s.start(), 5000);
  EXPECT_TRUE(s.tick());
  EXPECT_FALSE(s.manual()) << "a menu check joins the running one";
  UpdateSchedule::End end = s.finished(false);
  EXPECT_EQ(end.nextDelayMs, 180000);
  EXPECT_TRUE(end.tellNoUpdate) << "the joined menu check hears of it";
  // This second check has no menu request joined to it, so the mark left by the earlier manual()
  // must have been cleared by finished().
  EXPECT_TRUE(s.tick());
  end = s.finished(false);
  EXPECT_EQ(end.nextDelayMs, 180000);
  EXPECT_FALSE(end.tellNoUpdate) << "a timer check that finds nothing says nothing";
  // Nothing is running now, so manual() returns true and the caller starts the check itself.
  EXPECT_TRUE(s.manual());
  end = s.finished(true);
  EXPECT_EQ(end.nextDelayMs, -1) << "no check after an offer";
  EXPECT_FALSE(end.tellNoUpdate);
  // The stop outlasts the check that found the offer: a new start() on the same schedule gives no
  // delay either.
  EXPECT_EQ(s.start(), -1);
}

TEST(SetupDownload, OnlyAFileWithItsDigestAndTheMakersSignatureIsSaved) {
  const test::SigningKeys maker;
  const test::SigningKeys other;
  // 70003 bytes; the distinct tail makes a file cut short or padded differ from the original.
  const QByteArray setup = QByteArray(70000, 'S') + "end";
  QByteArray changed = setup;
  changed[100] = 'X';
  struct Case {
    const char* what;
    // The changed file is signed by the maker over its changed bytes, so its signature holds and
    // the digest alone can reject it.
    QByteArray served;
    QByteArray signature;
    SetupResult::Outcome outcome;
    bool onService = true;  // the service holds the file
  } cases[] = {
      {"a good file and signature", setup, maker.sign(setup), SetupResult::Outcome::Saved},
      {"one changed byte", changed, maker.sign(changed), SetupResult::Outcome::BadDigest},
      {"a signature of another key", setup, other.sign(setup), SetupResult::Outcome::BadSignature},
      {"no signature", setup, QByteArray(), SetupResult::Outcome::BadSignature},
      {"no file at the address", setup, maker.sign(setup), SetupResult::Outcome::Transfer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeCloud cloud;
    if (c.onService) {
      cloud.putFile("Setup.bin", c.served);
      // The signature lies beside the setup under the same name plus .sig; in the "no signature"
      // row that file exists but is empty.
      cloud.putFile("Setup.bin.sig", c.signature);
    }
    QTemporaryDir dir;
    HttpClient http;
    // The expected digest is always that of the original setup, not of the bytes served, and the
    // key is always the maker's.
    SetupDownload d{QStringLiteral("http://127.0.0.1:%1/files/Setup.bin").arg(QUrl(cloud.url()).port()),
                    dir.filePath("update"), "Setup.bin", test::Md5Hex(setup), maker.publicKey};
    const SetupResult r = DownloadSetup(http, d);
    EXPECT_EQ(r.outcome, c.outcome) << r.error.toStdString();
    const QStringList left = QDir(dir.filePath("update")).entryList(QDir::Files);
    if (c.outcome == SetupResult::Outcome::Saved) {
      // An exact list, so neither the signature nor a partial file may remain beside the setup.
      EXPECT_EQ(left, QStringList{"Setup.bin"});
      QFile f(r.path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), setup);
      EXPECT_FALSE(QFileInfo(r.path).isExecutable()) << "the setup is never made runnable";
    } else {
      EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
  }
}

// The file name comes from the stored options; "../../x" wrote beside the
// data folder.
TEST(SetupDownload, ANameThatLeavesTheUpdateFolderIsRefused) {
  const test::SigningKeys maker;
  const QByteArray setup(1000, 'S');
  test::FakeCloud cloud;
  // Both files are properly signed, so neither digest nor signature gives a reason to refuse the
  // names below.
  for (const char* name : {"x", "Setup.bin"}) {
    cloud.putFile(QString::fromLatin1(name), setup);
    cloud.putFile(QString::fromLatin1(name) + ".sig", maker.sign(setup));
  }
  for (const char* name : {"../../x", "../x", "sub/x", "/tmp/x", "..", ".", "", "..\\x"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    // The update folder sits two levels down, at data/update, so "../../x" would land directly in
    // the temporary folder, where the search below still finds it.
    const QString data = dir.filePath("data");
    HttpClient http;
    const SetupResult r = DownloadSetup(
        http, {QStringLiteral("http://127.0.0.1:%1/files/%2").arg(QUrl(cloud.url()).port()).arg(QLatin1String(name)),
               QDir(data).filePath("update"), QString::fromLatin1(name), test::Md5Hex(setup), maker.publicKey});
    EXPECT_EQ(r.outcome, SetupResult::Outcome::BadName);
    EXPECT_TRUE(r.path.isEmpty());
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << "written: " << (it.hasNext() ? it.next().toStdString() : std::string());
  }
}

TEST(SetupDownload, ACancelledTransferWritesNothing) {
  const test::SigningKeys maker;
  test::FakeCloud cloud;
  const QByteArray setup(1000, 'S');
  cloud.putFile("Setup.bin", setup);
  cloud.putFile("Setup.bin.sig", maker.sign(setup));
  std::atomic_bool cancel{false};
  // The flag goes up when a request reaches the service, so the cancel comes during the download
  // and not before it.
  cloud.onGet = [&cancel](const QString&) { cancel = true; };
  QTemporaryDir dir;
  HttpClient http;
  // The client gets the flag's address, so the flag is declared first and outlives it.
  http.setCancelFlag(&cancel);
  const SetupResult r =
      DownloadSetup(http, {QStringLiteral("http://127.0.0.1:%1/files/Setup.bin").arg(QUrl(cloud.url()).port()),
                           dir.filePath("update"), "Setup.bin", test::Md5Hex(setup), maker.publicKey});
  EXPECT_EQ(r.outcome, SetupResult::Outcome::Cancelled);
  EXPECT_TRUE(QDir(dir.filePath("update")).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace vls::sync
