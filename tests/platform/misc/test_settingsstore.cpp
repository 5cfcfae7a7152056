#include "platform/settingsstore.h"
#include "tests/support/filepermissions.h"
#include "tests/support/heldlockfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>

namespace {

// The user's own store must never be the real one: the configuration folder of
// this process is a temporary folder, set before any store is opened.
QTemporaryDir& configHome() {
  static QTemporaryDir dir;
  return dir;
}
const bool configHomeSet = [] {
  qputenv("XDG_CONFIG_HOME", configHome().path().toUtf8());
  return true;
}();

TEST(SettingsStore, TheUsersStoreIsNamedByTheProgramsKey) {
  ASSERT_TRUE(configHomeSet);
  {
    vls::SettingsStore store;
    EXPECT_EQ(QFileInfo(store.location()).fileName(), "VLS30_VidadUrozir.conf");
    EXPECT_TRUE(store.location().startsWith(configHome().path()));
    EXPECT_FALSE(store.exists());
    store.setValue("DefAng", "5");
    EXPECT_TRUE(store.sync());
  }
  vls::SettingsStore again;
  EXPECT_TRUE(again.exists());
  EXPECT_EQ(again.value("DefAng"), QString("5"));
}

class FileStore : public ::testing::Test {
 protected:
  QString path() const { return dir.filePath("store.conf"); }
  QTemporaryDir dir;
};

TEST_F(FileStore, MissingStoreAndValues) {
  vls::SettingsStore store(path());
  EXPECT_FALSE(store.exists());
  EXPECT_FALSE(store.contains("nDigit"));
  EXPECT_EQ(store.value("nDigit"), std::nullopt);
  EXPECT_EQ(store.text("nDigit", "1"), "1");
}

TEST_F(FileStore, TextsComeBackAsTheyWereWritten) {
  const QStringList texts{
      "",  // an empty value is a value, not a missing one
      " ",
      "1.5",
      "150",
      "  leading and trailing  ",
      "a, b,c",
      "x=y;z#w",
      "C:\\Users\\dealer\\orders",
      "@ByteArray(not really)",
      QString::fromUtf16(u"Потолки «Север» Ёё №5"),
      "line\nbreak",
  };
  {
    vls::SettingsStore store(path());
    for (int i = 0; i < texts.size(); ++i) store.setValue(QStringLiteral("v%1").arg(i), texts[i]);
    ASSERT_TRUE(store.sync());
  }
  vls::SettingsStore store(path());
  EXPECT_TRUE(store.exists());
  for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(store.value(QStringLiteral("v%1").arg(i)), texts[i]) << i;
}

TEST_F(FileStore, NamesAreExactAndCanBeRemoved) {
  vls::SettingsStore store(path());
  store.setValue("SObr", "1.5");
  store.setValue("sobr", "2");
  EXPECT_EQ(store.value("SObr"), QString("1.5"));
  EXPECT_EQ(store.value("sobr"), QString("2"));
  store.remove("SObr");
  EXPECT_FALSE(store.contains("SObr"));
  EXPECT_TRUE(store.contains("sobr"));
}

TEST_F(FileStore, ValuesEditedByHandAreReadAsText) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nnikdealer=Ivanov, Petrov\nZoom=150\n");
  f.close();
  vls::SettingsStore store(path());
  EXPECT_EQ(store.value("Zoom"), QString("150"));
  EXPECT_EQ(store.value("nikdealer"), QString("Ivanov,Petrov"));
}

// What the file itself holds, as the next process reads it (a store of
// this process would read what the others of the same file hold in memory).
QByteArray onDisk(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The removal is made by the thread's own object: the store that asked for
// it, and later writes through that store, must agree with it.
TEST_F(FileStore, AValueRemovedAsideIsGoneFromTheFileAndFromEveryStoreOfIt) {
  ASSERT_TRUE(configHomeSet);
  const struct {
    const char* what;
    bool usersOwn;
  } cases[] = {{"a store in a file of its own", false}, {"the user's own store", true}};
  for (const auto& c : cases) {
    std::unique_ptr<vls::SettingsStore> store =
        c.usersOwn ? std::make_unique<vls::SettingsStore>() : std::make_unique<vls::SettingsStore>(path());
    store->setValue("luser", "Petrov");
    store->setValue("db_closed_cleanly", "4096|1|/home/dealer/vqrm.db");
    ASSERT_TRUE(store->sync()) << c.what;
    ASSERT_TRUE(onDisk(store->location()).contains("db_closed_cleanly")) << c.what;

    // As an older version left it: readable by others.
    ASSERT_TRUE(
        QFile::setPermissions(store->location(), QFile::permissions(store->location()) | QFileDevice::ReadOther));

    std::future<bool> written;
    {
      // While another program writes the store, the caller is not held up.
      const vls::test::HeldStoreLock otherWriter(store->location(), std::chrono::milliseconds(300));
      ASSERT_TRUE(otherWriter.held()) << c.what;
      written = store->removeAndWriteAside("db_closed_cleanly");
      EXPECT_EQ(written.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << c.what;
    }
    EXPECT_TRUE(written.get()) << c.what;
    EXPECT_FALSE(onDisk(store->location()).contains("db_closed_cleanly")) << c.what;
    EXPECT_EQ((QFile::permissions(store->location()) & vls::test::GroupOrOther), 0) << c.what;
    EXPECT_FALSE(store->contains("db_closed_cleanly")) << c.what;
    EXPECT_EQ(store->value("luser"), QString("Petrov")) << c.what;

    // A later write of the asking store keeps the value removed.
    store->setValue("Zoom", "150");
    ASSERT_TRUE(store->sync()) << c.what;
    const QByteArray later = onDisk(store->location());
    EXPECT_FALSE(later.contains("db_closed_cleanly")) << c.what;
    EXPECT_TRUE(later.contains("luser=Petrov")) << c.what;
    EXPECT_TRUE(later.contains("Zoom=150")) << c.what;
  }
}

TEST_F(FileStore, AStoreThatCannotBeWrittenSaysSo) {
  // Its folder would have to be made inside a plain file.
  QFile blocker(dir.filePath("plain"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  vls::SettingsStore store(dir.filePath("plain/x.conf"));
  store.setValue("a", "1");
  EXPECT_FALSE(store.sync());
  EXPECT_FALSE(store.removeAndWriteAside("a").get());
}

}  // namespace
