#include "platform/settingsstore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

TEST_F(FileStore, AStoreThatCannotBeWrittenSaysSo) {
  // Its folder would have to be made inside a plain file.
  QFile blocker(dir.filePath("plain"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  vls::SettingsStore store(dir.filePath("plain/x.conf"));
  store.setValue("a", "1");
  EXPECT_FALSE(store.sync());
}

}  // namespace
