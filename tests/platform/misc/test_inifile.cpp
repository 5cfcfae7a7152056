/*
 * Checks how ini text becomes a Settings object, stage by stage: bytes are decoded and cut into
 * lines, a line is split into name and value, and the pair is applied to one setting. The plain
 * tests call a single stage with literals, while the fixture tests write a real file and run
 * LoadIniSettings over it. Several tests load twice into the same object, because a load resets
 * some settings, keeps others and appends to the component list. The last fixture checks which
 * folder the file is taken from, and for that it changes the environment and the working folder of
 * the whole process.
 */
#include "platform/codepage.h"
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Writes `bytes` as the ini file of a fresh temporary folder.
class IniFixture : public ::testing::Test {
 protected:
  // The name is fixed, so a second call within one test replaces the first file. The file closes
  // when `f` goes out of scope, which puts the bytes on disk before the returned path is read.
  QString write(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("velunaris.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }

  // Starts from a new Settings, so the result is the defaults plus this one file. A test about
  // repeated readings has to call LoadIniSettings itself on an object it keeps.
  vls::Settings read(const QByteArray& bytes) {
    vls::Settings s;
    EXPECT_TRUE(vls::LoadIniSettings(s, write(bytes)));
    return s;
  }

  // GoogleTest makes a new fixture object for each test, so no file is left over from another one;
  // the folder is removed with the object.
  QTemporaryDir dir;
};

TEST(IniLines, SplitIntoNameAndValueOrSkipped) {
  struct Case {
    const char16_t* line;
    bool taken;
    const char16_t* name;
    const char16_t* value;
  };
  // The name ends at the first "=" and the value is what follows with any further "=" taken out.
  // That is why "net_dealer==" counts as an empty value: nothing remains once the second sign is
  // dropped.
  const Case cases[] = {
      {u"a=b=c", true, u"a", u"bc"},              // every "=" is dropped
      {u"n=1", true, u"n", u"1"},                 // three characters are enough
      {u"ab", false, nullptr, nullptr},           // two or less are skipped
      {u"=5", false, nullptr, nullptr},           // empty name
      {u"net_dealer=", false, nullptr, nullptr},  // empty value
      {u"net_dealer==", false, nullptr, nullptr},
      {u"#net_dealer=1", false, nullptr, nullptr},
      {u"no equals sign", false, nullptr, nullptr},
      {u"net_dealer = 1", true, u"net_dealer ", u" 1"},  // nothing trimmed
      {u" x=1", true, u" x", u"1"},
  };
  for (const auto& c : cases) {
    const auto got = vls::SplitIniLine(QStringView(c.line));
    // The rows to be skipped hold null texts. The assertion ends the test on a mismatch, so the
    // comparisons below never see those nulls.
    ASSERT_EQ(got.has_value(), c.taken) << QStringView(c.line).toString().toStdString();
    if (got) {
      EXPECT_EQ(got->name, QStringView(c.name).toString());
      EXPECT_EQ(got->value, QStringView(c.value).toString());
    }
  }
}

TEST(IniLines, EndAtCrLfOrEither) {
  EXPECT_EQ(vls::IniFileLines("a=1\r\nb=2\nc=3\rd=4"), (QStringList{"a=1", "b=2", "c=3", "d=4"}));
  // A blank line in the middle stays as an empty entry, but the line end that closes the text
  // starts no new one: three entries here, not four.
  EXPECT_EQ(vls::IniFileLines("a=1\n\nb=2\n"), (QStringList{"a=1", "", "b=2"}));
  EXPECT_TRUE(vls::IniFileLines("").isEmpty());
}

// One line of a file and what it must do to a fresh settings object.
struct KeyCase {
  const char* line;
  std::function<bool(const vls::Settings&)> holds;
  const char* what;
};

TEST(IniKeys, ConvertAndLimitValues) {
  // A bad number is handled per key: some are pulled to the nearest limit, some fall to a fixed
  // value, some leave the default. For example "crit_width=0,5" is read as 0 up to the comma and
  // then raised to the lower limit 0.1, while "print_ind3=7" leaves the 2 that was there before.
  const KeyCase cases[] = {
      {"net_dealer=1", [](auto& s) { return s.NetDealerMode == 1; }, "flag"},
      {"net_dealer=1x", [](auto& s) { return s.NetDealerMode == 1; }, "digits up to a letter"},
      {"NET_DEALER=1", [](auto& s) { return s.NetDealerMode == 0; }, "names are case-sensitive"},
      {"net_dealer =1", [](auto& s) { return s.NetDealerMode == 0; }, "blank before ="},
      {"net_dealer= 1", [](auto& s) { return s.NetDealerMode == 1; }, "leading blank of a value"},
      {"mssql_conn=abc", [](auto& s) { return s.SqlServerMode == 0; }, "no digits give 0"},
      {"interface_lang= 2", [](auto& s) { return s.LangIndex == 2; }, "language slot"},
      {"interface_lang=9", [](auto& s) { return s.LangIndex == 0; }, "no such slot: Russian"},
      {"interface_lang=-1", [](auto& s) { return s.LangIndex == 0; }, "no such slot: Russian"},
      {"crit_width=0,5", [](auto& s) { return s.crit_width == 0.1; }, "comma ends the number"},
      {"crit_width=2.5", [](auto& s) { return s.crit_width == 2.5; }, "number"},
      {"crit_width=11", [](auto& s) { return s.crit_width == 10.0; }, "upper limit"},
      {"logo_width=10", [](auto& s) { return s.logo_width == 6.0; }, "upper limit"},
      {"logo_width=0.5", [](auto& s) { return s.logo_width == 1.0; }, "lower limit"},
      {"logo_width=2.5", [](auto& s) { return s.logo_width == 2.5; }, "inside the range"},
      {"step_usad=-1", [](auto& s) { return s.step_usad == 2; }, "negative gives 2"},
      {"step_usad=1.9", [](auto& s) { return s.step_usad == 1; }, "truncated"},
      {"step_usad=7", [](auto& s) { return s.step_usad == 2; }, "above 2 gives 2"},
      {"print_ind3=6", [](auto& s) { return s.print_ind3 == 9; }, "6 is sheet kind 9"},
      {"print_ind3=7", [](auto& s) { return s.print_ind3 == 2; }, "out of range: default kept"},
      {"print_ind3=-1", [](auto& s) { return s.print_ind3 == 2; }, "out of range: default kept"},
      {"print_ind7=0", [](auto& s) { return s.print_ind7 == 0; }, "0 empties the slot"},
      {"fontsize_main_table=14", [](auto& s) { return !s.fontsize_main_table; }, "only 8..12"},
      {"fontsize_main_table=10", [](auto& s) { return s.fontsize_main_table == 10; }, "font"},
      {"table5_font_size=20", [](auto& s) { return s.table5_font_size == 20; }, "font"},
      {"check_opl=0", [](auto& s) { return !s.check_opl.isEmpty(); }, "any value shows it"},
      {"xml_export=2", [](auto& s) { return s.xml_export == 0; }, "only 1 counts"},
      {"xml_export=1", [](auto& s) { return s.xml_export == 1; }, "only 1 counts"},
      {"autospis=1", [](auto& s) { return s.fl_autospis; }, "the registry setting"},
      {"autospis=2", [](auto& s) { return !s.fl_autospis; }, "only 1 counts"},
      {"server=db.local", [](auto& s) { return s.server == "db.local"; }, "text"},
      {"currency1= руб", [](auto& s) { return s.currency1 == QString::fromUtf16(u" руб"); }, "text kept whole"},
      {"comand_f=F1000", [](auto& s) { return s.comand_f == "F1000"; }, "text"},
      {"table_angle=-12.5", [](auto& s) { return s.table_angle == -12.5; }, "number"},
      {"svg_zoom=1e1", [](auto& s) { return s.svg_zoom == 10.0; }, "exponent"},
      {"otgr3=boat", [](auto& s) { return s.IniTexts.value("otgr3") == "boat"; }, "text of the slot"},
      {"fax=FAX", [](auto& s) { return s.IniTexts.value("fax") == "FAX"; }, "text of the slot"},
      {"unknown_key=1", [](auto& s) { return s.IniTexts.isEmpty(); }, "ignored"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so no row can pass on a value set by an earlier one. No load has
    // run on it, so the defaults seen here are those of the struct itself.
    vls::Settings s;
    const auto line = vls::SplitIniLine(QString::fromUtf8(c.line));
    if (line) vls::ApplyIniSetting(s, line->name, line->value);
    EXPECT_TRUE(c.holds(s)) << c.line << " (" << c.what << ")";
  }
}

TEST(IniKeys, UnknownNamesAreReportedToTheCaller) {
  vls::Settings s;
  EXPECT_TRUE(vls::ApplyIniSetting(s, u"bw_draft", u"1"));
  // The whole name must match; a known name with one more letter is as unknown as an empty one.
  // The result tells only whether the name is known.
  EXPECT_FALSE(vls::ApplyIniSetting(s, u"bw_draftx", u"1"));
  EXPECT_FALSE(vls::ApplyIniSetting(s, u"", u"1"));
}

TEST(IniKeys, TextKeysAreKeptByKey) {
  vls::Settings s;
  for (const char* key : vls::IniTextKeyNames())
    ASSERT_TRUE(vls::ApplyIniSetting(s, QString::fromLatin1(key), QString::fromLatin1(key) + "!"));
  // The count fails if two keys share a slot or if one of them is stored elsewhere. It has to
  // change together with the list of text keys.
  EXPECT_EQ(s.IniTexts.size(), 15);
  EXPECT_EQ(s.IniTexts.value("garpun3"), "garpun3!");
}

TEST_F(IniFixture, DefaultComponentsFollowTheLineOrder) {
  const vls::Settings s = read(
      "kol_podlozhki=9\n"  // no underlay entry yet: changes nothing
      "id_podlozhki=0\n"   // not above 0: no entry
      "kol_podlozhki=3\n"
      "id_upak=7\n"
      "id_upak=8\n"
      "id_podlozhki=5\n"
      "kol_podlozhki=3\n"
      "vis_calc_podlozhki=0\n");
  // Only an id line above 0 appends an entry: 7, 8 and 5 land at 0, 1 and 2. Quantity and
  // visibility lines look up an existing entry, so the two quantity lines before "id_podlozhki=5"
  // have no effect and the one after it sets 3.
  ASSERT_EQ(s.DefaultComponents.size(), 3);
  EXPECT_EQ(vls::FindDefaultComponent(s.DefaultComponents, u"id_upak"), 0);
  EXPECT_EQ(s.DefaultComponents[0].id_comp, 7);  // the first of two lines is found
  EXPECT_EQ(s.DefaultComponents[0].kol, 0.0);
  // A new entry starts with quantity 0 and visibility 1 until a later line changes them.
  EXPECT_EQ(s.DefaultComponents[0].vis_calc, 1);
  const int underlay = vls::FindDefaultComponent(s.DefaultComponents, u"id_podlozhki");
  // Must stop the test on failure, since the result is used as an index below and a missing entry
  // gives -1.
  ASSERT_EQ(underlay, 2);
  EXPECT_EQ(s.DefaultComponents[underlay].id_comp, 5);
  EXPECT_EQ(s.DefaultComponents[underlay].kol, 3.0);
  EXPECT_EQ(s.DefaultComponents[underlay].vis_calc, 0);
  EXPECT_EQ(vls::FindDefaultComponent(s.DefaultComponents, u"id_shov"), -1);
  EXPECT_EQ(vls::FindDefaultComponent(s.DefaultComponents, u"ID_UPAK"), -1);
  EXPECT_EQ(vls::FindDefaultComponent({}, u"id_upak"), -1);
}

TEST_F(IniFixture, SecondReadingFindsTheEntriesOfTheFirst) {
  // The quantity line comes before its entry: only the second reading sets it,
  // on the entry of the first reading, and adds a second entry of quantity 0.
  const QString path = write("kol_podlozhki=3\nid_podlozhki=5\n");
  vls::Settings s;
  vls::LoadIniSettings(s, path);
  ASSERT_EQ(s.DefaultComponents.size(), 1);
  EXPECT_EQ(s.DefaultComponents[0].kol, 0.0);
  // A load does not empty the component list, so reading the same file again into one object grows
  // it.
  vls::LoadIniSettings(s, path);
  ASSERT_EQ(s.DefaultComponents.size(), 2);
  EXPECT_EQ(s.DefaultComponents[0].kol, 3.0);
  EXPECT_EQ(s.DefaultComponents[1].kol, 0.0);
}

TEST_F(IniFixture, RepeatedDefaultsAreSetByEveryReading) {
  vls::Settings s;
  vls::LoadIniSettings(s, write("sclad_block=1\nbw_draft=1\ncrit_width=3\nlogo_width=2\n"));
  // Both are changed by hand to show that a load overwrites them. The ini stage therefore has to
  // run before the stage that fills them from the registry, or it would wipe those values.
  s.SObr = 9.0;  // as the registry stage would
  s.StatusColors[0] = QColor(1, 2, 3);
  // This file names none of the settings checked below, so a value that differs afterwards was
  // reset by the load itself.
  vls::LoadIniSettings(s, write("n=1\n"));
  EXPECT_EQ(s.sclad_block, 0);   // set again
  EXPECT_EQ(s.crit_width, 1.0);  // set again
  EXPECT_EQ(s.bw_draft, 1);      // kept from the first reading
  EXPECT_EQ(s.logo_width, 2.0);  // kept from the first reading
  EXPECT_EQ(s.SObr, 1.5);        // registry setting reset before the registry
  EXPECT_EQ(s.StatusColors[0], QColor(240, 20, 10));
}

TEST_F(IniFixture, WithoutAFileEveryDefaultHolds) {
  vls::Settings s;
  // False reports the missing file, yet the defaults have been set by then, so a caller may go on
  // with the object.
  EXPECT_FALSE(vls::LoadIniSettings(s, dir.filePath(QStringLiteral("missing.ini"))));
  // Never loaded; it gives the struct's own initial value to compare with, where the test does not
  // repeat the number.
  const vls::Settings d;
  EXPECT_EQ(s.server, "127.0.0.1");
  EXPECT_EQ(s.database, "vls_db_test");
  EXPECT_EQ(s.pid_scaner, "VID_08FF&PID_0009");
  EXPECT_EQ(s.print_ind7, 10);
  EXPECT_EQ(s.fl_office, 1);  // the office of this machine: never Microsoft Office
  EXPECT_EQ(s.currency1, QString::fromUtf16(u" коп"));
  EXPECT_TRUE(s.DefaultComponents.isEmpty());
  EXPECT_EQ(s.kolupak, d.kolupak);
}

TEST_F(IniFixture, CodePagesFollowTheByteOrderMark) {
  const QString text = QStringLiteral("otgr1=лодка\r\ngarpun2=Ёж\r\n");
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray utf16le("\xFF\xFE", 2);
  QByteArray utf16be("\xFE\xFF", 2);
  for (const QChar c : text) {
    // Written out by hand, so the expected bytes depend neither on the byte order of the machine
    // nor on a Qt encoder. The letter "л", U+043B, becomes 3B 04 in the first array and 04 3B in
    // the second.
    const char16_t u = c.unicode();
    utf16le.append(char(u & 0xFF)).append(char(u >> 8));
    utf16be.append(char(u >> 8)).append(char(u & 0xFF));
  }
  // Without a mark the bytes are taken as Windows-1251. The values are Cyrillic because plain
  // Latin text would read the same in that code page and in UTF-8, and a wrong choice would go
  // unnoticed.
  const Case cases[] = {
      {"windows-1251 without a mark", vls::toCp1251(text)},
      {"utf-8 with its mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
      {"utf-16le", utf16le},
      {"utf-16be", utf16be},
  };
  for (const auto& c : cases) {
    const vls::Settings s = read(c.bytes);
    EXPECT_EQ(s.IniTexts.value("otgr1"), QString::fromUtf16(u"лодка")) << c.what;
    EXPECT_EQ(s.IniTexts.value("garpun2"), QString::fromUtf16(u"Ёж")) << c.what;
  }
}

TEST_F(IniFixture, GarbageChangesNothing) {
  static const char raw[] = "\x00\x01=\x02\n\xFF\xFE\xFD\n====\n#\n;comment=1\n";
  // The length is given because the text starts with a NUL, where a constructor without a length
  // would stop; minus one leaves out the literal's own terminator.
  QByteArray junk(raw, sizeof raw - 1);
  // A good line after the junk shows that reading went on past the NUL and the invalid bytes
  // instead of giving up.
  junk.append("wide_val=3\n");
  const vls::Settings s = read(junk);
  EXPECT_EQ(s.wide_val, 3);
  EXPECT_TRUE(s.IniTexts.isEmpty());
}

TEST_F(IniFixture, LastLineOfAKeyWins) {
  // Plain settings are overwritten by a later line. Component ids behave the other way: a repeated
  // id adds an entry and the lookup finds the first.
  const vls::Settings s = read("database=first\ndatabase=second\nhdev_scaner=HID");
  EXPECT_EQ(s.database, "second");
  EXPECT_EQ(s.hdev_scaner, "HID");  // a last line without line end counts
}

}  // namespace

namespace {

// A planted "velunaris.ini" in the folder the program is started from once
// switched the program to a server of the planter's choice: the file is looked
// for only in the user's and the system's configuration folders.
class IniLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHome = qgetenv("XDG_CONFIG_HOME");
    savedDirs = qgetenv("XDG_CONFIG_DIRS");
    savedWorking = QDir::currentPath();
    // The folders must exist before the working folder is changed, since QDir::setCurrent fails on
    // a missing one.
    for (const char* folder : {"user", "system", "work"}) QDir(dir.path()).mkpath(QString::fromLatin1(folder));
    qputenv("XDG_CONFIG_HOME", path("user").toLocal8Bit());
    // The relative entry stands first on purpose: it must not keep the search from reaching the
    // system folder behind it.
    qputenv("XDG_CONFIG_DIRS", (QStringLiteral("relative:") + path("system")).toLocal8Bit());
    QDir::setCurrent(path("work"));
  }

  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time it is removed. On Unix a variable that was unset comes back empty, which the XDG rules
  // treat alike.
  void TearDown() override {
    QDir::setCurrent(savedWorking);
    qputenv("XDG_CONFIG_HOME", savedHome);
    qputenv("XDG_CONFIG_DIRS", savedDirs);
  }

  QString path(const char* folder) const { return dir.filePath(QString::fromLatin1(folder)); }

  // Returns the path spelled as FindIniFile is expected to return it, since the tests compare the
  // two as text.
  QString plant(const char* folder, const QByteArray& bytes) const {
    const QString file = QDir(path(folder)).filePath(QStringLiteral("velunaris.ini"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return file;
  }

  QTemporaryDir dir;
  QByteArray savedHome, savedDirs;
  QString savedWorking;
};

TEST_F(IniLocationTest, WorkingFolderIsNeverReadUserFolderComesBeforeTheSystems) {
  // Planted while the other two folders are still empty, so an empty search result can only mean
  // that the working folder was passed over.
  plant("work", "mssql_conn=1\nserver=203.0.113.9\nnet_dealer=0\n");
  EXPECT_FALSE(vls::IniFileFolders().contains(QDir::currentPath()));
  EXPECT_TRUE(vls::FindIniFile().isEmpty()) << "the planted file must not be found";
  vls::Settings s;
  // The empty path goes through the same load as a missing file: it returns false and leaves the
  // defaults, with none of the planted values.
  EXPECT_FALSE(vls::LoadIniSettings(s, vls::FindIniFile()));
  EXPECT_EQ(s.SqlServerMode, 0);
  EXPECT_EQ(s.server, "127.0.0.1");

  const QString system = plant("system", "net_dealer=1\n");
  EXPECT_EQ(vls::FindIniFile(), system);
  // The system file stays in place, so this finds the user's file by precedence and not because it
  // is the only one.
  const QString user = plant("user", "net_dealer=0\ninterface_lang=1\n");
  EXPECT_EQ(vls::FindIniFile(), user);
}

TEST(IniKeys, TlsModeOfTheServerConnection) {
  vls::Settings s;
  EXPECT_TRUE(s.db_sslmode.isEmpty()) << "chosen by the server's host";
  // Kept as text exactly as written; until a line sets it, the setting stays empty.
  EXPECT_TRUE(vls::ApplyIniSetting(s, u"db_sslmode", u"verify-full"));
  EXPECT_EQ(s.db_sslmode, "verify-full");
}

}  // namespace
