/*
 * Stored option texts are written to a settings store, read back into a Settings object, and the
 * resulting fields are compared with what each text should yield. The first tests call the reader
 * directly, varying the store, the dealer mode and the secret store. The later ones build a whole
 * Program on an Installation to check which language it picks and what closing it does. Options
 * have to be in the store before the read or the construction that uses them, so each test fills
 * the store first.
 */
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include "app/shell/registrysettings.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using vls::Settings;
using vls::shell::Program;
using vls::shell::ReadRegistrySettings;
using vls::test::HeadlessUi;
using vls::test::Installation;

namespace {

struct StoredValue {
  // Goes through QLatin1String, so it must stay within Latin-1; the text is decoded as UTF-8 and
  // may be Cyrillic.
  const char* name;
  const char* text;
};

// Settings after the stage has read `stored` (a store that exists).
Settings readStored(const QList<StoredValue>& stored, int netDealerMode = 0,
                    const std::function<void(Settings&)>& before = {}) {
  Installation inst;
  vls::SettingsStore store(inst.settingsPath());
  // Without this entry an empty list would leave no store at all, and the reader would then apply
  // no presets, as the next test shows.
  store.setValue(QStringLiteral("anything"), QStringLiteral("x"));  // the key exists
  for (const StoredValue& v : stored) store.setValue(QLatin1String(v.name), QString::fromUtf8(v.text));
  store.sync();
  Settings s;
  // Runs before the read, so a test can tell a field the reader leaves alone from one it
  // overwrites.
  if (before) before(s);
  vls::FileSecretStore secrets(inst.secretsPath());
  ReadRegistrySettings(store, s, netDealerMode, &secrets);
  return s;
}

// Counterpart of the presets test below: the same fields stay at 0 or false here, while an
// existing but empty store gives server_t 60, test_side 30 and the pages 1.
TEST(RegistrySettings, WithoutTheStoreNothingIsReadAndNoPresetApplies) {
  Installation inst;
  vls::SettingsStore store(inst.settingsPath());
  Settings s;
  ReadRegistrySettings(store, s, 0, nullptr);
  EXPECT_EQ(s.n_page1, 0);
  EXPECT_EQ(s.test_side, 0.0);
  EXPECT_TRUE(s.f_Peres) << "a fresh install builds without self-crossing";
  EXPECT_FALSE(s.fl_mirror);
  EXPECT_EQ(s.server_t, 0);
  EXPECT_TRUE(s.IndexCount.isEmpty());
  EXPECT_EQ(s.maintable_dwidth, 200);
  EXPECT_EQ(s.Zoom, 1.0);
}

TEST(RegistrySettings, PresetsOfAStoreWithoutTheValues) {
  const Settings s = readStored({});
  EXPECT_EQ(s.IndexCount, QStringLiteral("1000"));
  // The preset nick is one blank, not an empty string; a stored empty nick ends up the same way.
  EXPECT_EQ(s.nikdealer, QStringLiteral(" "));
  EXPECT_EQ(s.id_client, QStringLiteral("0"));
  EXPECT_EQ(s.id_man_cl, QStringLiteral("0"));
  EXPECT_EQ(s.server_t, 60);
  EXPECT_EQ(s.f_errdot, 1.0);
  EXPECT_TRUE(s.f_Peres);
  EXPECT_TRUE(s.fl_mirror);
  for (int page : {s.n_page1, s.n_page2, s.n_page3, s.n_page4, s.n_page5}) EXPECT_EQ(page, 1);
  EXPECT_EQ(s.test_side, 30.0);
  EXPECT_EQ(s.test_num, 3.0);
  EXPECT_EQ(s.test_ang, 10.0);
  EXPECT_TRUE(s.FileSave.isEmpty()) << "a missing FileSave empties the folder";
  EXPECT_EQ(s.fl_office, 1) << "a missing value names the office this machine has, not Microsoft Office";
}

// Numbers are taken from the front of the text and stop at the first character that does not fit:
// "250abc" gives 250, "1.5e1x" gives 15, "0,5" gives 0, and "abc" gives 0 instead of the preset
// 1000. Percent values are divided by 100, so "150" becomes a Zoom of 1.5. Flags differ in kind:
// some compare the exact text ("01" does not switch fl_dugsol on, "00" does not clear fl_mirror),
// fl_easyschet stays off for 2, and flDayR is on for 2.
TEST(RegistrySettings, ValuesAreParsedByTheirKinds) {
  const struct {
    const char* what;
    QList<StoredValue> stored;
    // A predicate instead of an expected value, because the rows check fields of different types
    // and sometimes two at once.
    std::function<bool(const Settings&)> holds;
  } cases[] = {
      {"integer kept as text", {{"IndexCount", "250abc"}}, [](auto& s) { return s.IndexCount == "250"; }},
      {"integer text without digits", {{"IndexCount", "abc"}}, [](auto& s) { return s.IndexCount == "0"; }},
      {"empty nick keeps the blank", {{"nikdealer", ""}}, [](auto& s) { return s.nikdealer == " "; }},
      {"nick taken", {{"nikdealer", "Ёлка"}}, [](auto& s) { return s.nikdealer == "Ёлка"; }},
      {"office 0", {{"fl_office", "0"}}, [](auto& s) { return s.fl_office == 0; }},
      {"office 7", {{"fl_office", "7"}}, [](auto& s) { return s.fl_office == 7; }},
      {"zoom percent", {{"Zoom", "150"}}, [](auto& s) { return s.Zoom == 1.5; }},
      {"trim share percent", {{"KSObr", "50"}}, [](auto& s) { return s.KSObr == 0.5; }},
      {"harpoon percent", {{"kgarpun", "15"}}, [](auto& s) { return s.kgarpun == 0.15; }},
      {"interval leaves the proxy switch",
       {{"server_t", "600"}, {"f_proxy", "1"}},
       [](auto& s) { return s.server_t == 600 && s.f_proxy == 1; }},
      {"curves on text 1", {{"fl_dugsol", "1"}}, [](auto& s) { return s.fl_dugsol; }},
      {"curves not on 01", {{"fl_dugsol", "01"}}, [](auto& s) { return !s.fl_dugsol; }},
      {"mirror cleared by 0", {{"fl_mirror", "0"}}, [](auto& s) { return !s.fl_mirror; }},
      {"mirror kept by 00", {{"fl_mirror", "00"}}, [](auto& s) { return s.fl_mirror; }},
      {"grid stays off on 0", {{"Setka", "0"}}, [](auto& s) { return !s.Setka; }},
      {"grid on when not 0", {{"Setka", "2"}}, [](auto& s) { return s.Setka; }},
      {"flag = 1 off for 2", {{"fl_easyschet", "2"}}, [](auto& s) { return !s.fl_easyschet; }},
      {"flag not 0 on for 2", {{"flDayR", "2"}}, [](auto& s) { return s.flDayR; }},
      {"number with exponent", {{"PogrMax", "1.5e1x"}}, [](auto& s) { return s.PogrMax == 15.0; }},
      {"decimal comma ends the number", {{"SObr", "0,5"}}, [](auto& s) { return s.SObr == 0.0; }},
      {"test_num read as integer", {{"test_num", "3.7"}}, [](auto& s) { return s.test_num == 3.0; }},
      {"signed integer with blanks", {{"printpar", "  -2z"}}, [](auto& s) { return s.printpar == -2; }},
      {"user of the local mode", {{"id_man", "12x"}}, [](auto& s) { return s.UserId == 12; }},
      {"optional list choice", {{"ort_direction", "1"}}, [](auto& s) { return s.ort_direction == 1; }},
      {"grid widths",
       {{"db1_h", "70;90;70;"}, {"gridcalc_h", "10;"}},
       [](auto& s) { return s.OrderGridLayout == "70;90;70;" && s.gridcalc_h == "10;"; }},
  };
  // Every row gets its own store and Settings, so no value carries over; a failing row is named
  // and the rest still run.
  for (const auto& c : cases) EXPECT_TRUE(c.holds(readStored(c.stored))) << c.what;
}

// Both flags set beforehand survive a stored "0", so the reader can only raise them. The "2" for
// fl_checkkoord shows that not every nonzero value raises that one.
TEST(RegistrySettings, SetOnlyFlagsNeverClear) {
  const Settings s = readStored({{"fl_fotoprint", "0"}, {"fl_checkkoord", "2"}, {"Quit", "0"}}, 0, [](Settings& s) {
    s.fl_fotoprint = true;
    s.Quit = true;
  });
  EXPECT_TRUE(s.fl_fotoprint);
  EXPECT_FALSE(s.fl_checkkoord);
  EXPECT_TRUE(s.Quit);
}

// One store, two modes: 0 takes id_man and id_client and skips user_log, while 1 takes user_log
// and leaves UserId at 1 and id_client at its preset "0", although 12 and 77 are stored.
TEST(RegistrySettings, ModeDecidesWhichDealerValuesAreRead) {
  const QList<StoredValue> stored{{"id_man", "12"}, {"id_client", "77"}, {"user_log", "dealer"}};
  const Settings local = readStored(stored, 0);
  EXPECT_EQ(local.UserId, 12);
  EXPECT_EQ(local.id_client, QStringLiteral("77"));
  EXPECT_TRUE(local.user_log.isEmpty());
  const Settings networked = readStored(stored, 1);
  EXPECT_EQ(networked.UserId, 1);
  EXPECT_EQ(networked.id_client, QStringLiteral("0"));
  EXPECT_EQ(networked.user_log, QStringLiteral("dealer"));
}

TEST(RegistrySettings, PasswordsInTheClearMoveToTheProtectedStore) {
  Installation inst;
  inst.storeOptions({{QStringLiteral("f_proxy"), QStringLiteral("1")},
                     {QStringLiteral("p_proxy"), QStringLiteral("proxy-pw")},
                     {QStringLiteral("user_pass"), QStringLiteral("cloud-pw")}});
  vls::SettingsStore store(inst.settingsPath());
  vls::FileSecretStore secrets(inst.secretsPath());
  Settings s;
  ReadRegistrySettings(store, s, 1, &secrets);
  EXPECT_EQ(s.p_proxy, QStringLiteral("proxy-pw"));
  EXPECT_EQ(s.user_pass, QStringLiteral("cloud-pw"));
  // A newly opened store shows what was really removed from storage, not just what the first
  // object holds.
  EXPECT_FALSE(vls::SettingsStore(inst.settingsPath()).contains(QStringLiteral("p_proxy")));
  EXPECT_FALSE(vls::SettingsStore(inst.settingsPath()).contains(QStringLiteral("user_pass")));
  EXPECT_EQ(secrets.read(QStringLiteral("user_pass")), QStringLiteral("cloud-pw"));

  // The secret store already holds user_pass at this point, so an empty result can come only from
  // the mode. A new Settings keeps the earlier password from showing through.
  Settings local;
  ReadRegistrySettings(store, local, 0, &secrets);
  EXPECT_TRUE(local.user_pass.isEmpty()) << "the cloud password is read in the networked mode only";

  store.setValue(QStringLiteral("f_proxy"), QStringLiteral("0"));
  Settings direct;
  ReadRegistrySettings(store, direct, 0, &secrets);
  EXPECT_TRUE(direct.p_proxy.isEmpty()) << "no proxy, no proxy password asked for";
}

// The limit applies to both copies: 60 becomes 100 in Settings and in the stored text.
TEST(RegistrySettings, WidthOfTheOrderListIsStoredAtLeast100) {
  Installation inst;
  vls::SettingsStore store(inst.settingsPath());
  Settings s;
  vls::shell::WriteOrderListWidth(store, s, 60);
  EXPECT_EQ(s.maintable_dwidth, 100);
  EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("maintable_dwidth")), QStringLiteral("100"));
}

class LanguageSlotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }
};

// The ini key beats the stored value, which beats the desktop: German (5), stored "3" and ini "2"
// give 2. An empty stored text counts as no value and leaves 5, but unusable input does not fall
// back to the weaker source: "abc" gives 0, and ini "9" gives 0 despite the stored "3".
TEST_F(LanguageSlotTest, DesktopThenStoredValueThenIniFile) {
  const struct {
    QLocale::Language desktop;
    const char* stored;  // nullptr: no value
    const char* ini;     // nullptr: no key
    int slot;
  } cases[] = {
      {QLocale::German, nullptr, nullptr, 5},  {QLocale::Ukrainian, nullptr, nullptr, 1},
      {QLocale::Russian, nullptr, nullptr, 0}, {QLocale::German, "", nullptr, 5},
      {QLocale::German, " 3", nullptr, 3},     {QLocale::German, "abc", nullptr, 0},
      {QLocale::German, "3", "2", 2},          {QLocale::English, "3", "9", 0},
  };
  for (const auto& c : cases) {
    Installation inst;
    // A null pointer writes nothing, which keeps "no value" apart from the stored empty text.
    if (c.stored) inst.storeOptions({{QStringLiteral("interface_lang"), QString::fromUtf8(c.stored)}});
    inst.writeIni(c.ini ? QByteArray("interface_lang=") + c.ini + "\n" : QByteArray());
    vls::shell::ShellOptions options = inst.options();
    // Set explicitly so the result does not depend on the language of the machine running the
    // test.
    options.desktopLanguage = c.desktop;
    HeadlessUi ui;
    Program shell(options);
    ASSERT_TRUE(shell.Construct(ui));
    EXPECT_EQ(shell.State.Settings.LangIndex, c.slot) << c.stored << " / " << (c.ini ? c.ini : "-");
    // The index in the settings and the loaded text table must name the same slot.
    EXPECT_EQ(shell.State.TextTable.slot(), c.slot);
    EXPECT_EQ(ui.textsApplied, 1);
  }
}

class CloseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }
  void TearDown() override {
    program.reset();
    // This flag lives outside the program object, so destroying the program does not reset it;
    // left set, it would carry over into the next test.
    StartupComplete = false;
  }

  // The program on the test's installation (its options stored first),
  // constructed as at its start; false when constructing fails.
  bool Construct() {
    program.emplace(inst.options());
    return program->Construct(ui);
  }

  Installation inst;
  HeadlessUi ui;
  // Optional, so that a test can store its options before the program is built from them.
  std::optional<Program> program;
};

TEST_F(CloseTest, GridLayoutsAreKeptPagePicturesGoAndTheQuitQuestionMayKeepTheProgram) {
  // Turns on the question at closing; the last test stores no Quit and closes without an answer
  // being scripted.
  inst.storeOptions({{QStringLiteral("Quit"), QStringLiteral("1")}});
  ASSERT_TRUE(Construct());
  Program& shell = *program;
  // Startup has to finish first, since closing before that leaves the stored layouts untouched.
  ASSERT_EQ(shell.TimerStartTimer(ui), Program::StartupResult::Complete);
  int cleared = 0;
  shell.CloseRequested.append([&] { ++cleared; });
  // Plays the part of the grids: it puts the layout into Settings, from where FormClose writes it
  // to db1_h.
  shell.SaveLayouts.append([&] { shell.State.Settings.OrderGridLayout = QStringLiteral("71;91;72;"); });
  const QString picture = QDir(inst.dataFolder()).filePath(QStringLiteral("images/img/page1.png"));
  QFile(picture).open(QIODevice::WriteOnly);

  // Queued before the call because FormClose asks and receives the answer within it.
  ui.scripted.answer(vls::PromptAnswer::No);
  EXPECT_FALSE(shell.FormClose(ui)) << "the user keeps the program";
  // Clearing, deleting the page picture and saving the layout all happen even though the user then
  // refuses to close.
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(QFile::exists(picture));
  EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("db1_h")), QStringLiteral("71;91;72;"));
  ASSERT_EQ(ui.scripted.asked().size(), 1);
  EXPECT_EQ(ui.scripted.asked().front().text, QStringLiteral("Выйти"));

  // A refused close leaves the program usable, and a second attempt asks again.
  ui.scripted.answer(vls::PromptAnswer::Yes);
  EXPECT_TRUE(shell.FormClose(ui));
}

}  // namespace

namespace {

// Startup is never run here, so Settings does not hold the stored layout yet; writing it out on
// closing would replace "70;90;70;" with a layout nobody chose.
TEST_F(CloseTest, ClosingBeforeTheOptionsWereReadKeepsTheStoredLayouts) {
  inst.storeOptions({{QStringLiteral("db1_h"), QStringLiteral("70;90;70;")}});
  ASSERT_TRUE(Construct());
  EXPECT_TRUE(program->FormClose(ui));
  EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("db1_h")), QStringLiteral("70;90;70;"));
}

}  // namespace
