// What the settings dialog shows and takes back, and the own company's row,
// without a window: on a real database of each backend and a real settings file.

#include "app/settings/languagenames.h"
#include "app/settings/owncompany.h"
#include "app/settings/paramdialogmodel.h"
#include "app/settings/speclines.h"
#include "app/upgrade/startupupgrade.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "tests/support/dbtest.h"
#include "tests/support/upgradedschema.h"
#include "tests/support/upgradetestutil.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/textids.h"
#include "texts/texttable.h"
#include "tests/support/imagebytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vls::settings;
using upgradetest::Int;
using upgradetest::Text;

namespace {

TEST(SettingsDialogEdits, CornerCountAndScaleStayInRange) {
  // Corners stay within 3 to 100 and the scale within 1 to 400. A text without a leading number
  // counts as too small and becomes the lower limit. "12abc" is read as 12, lies in both ranges
  // and is therefore returned unchanged, letters included.
  const struct {
    const char* typed;
    const char* corners;
    const char* zoom;
  } cases[] = {
      {"2", "3", "2"}, {"150", "100", "150"}, {"500", "100", "400"},
      {"0", "3", "1"}, {"abc", "3", "1"},     {"", "3", "1"},
      {"4", "4", "4"}, {"100", "100", "100"}, {"12abc", "12abc", "12abc"},
  };
  for (const auto& c : cases) {
    // The same typed text goes through both functions, which shows where the ranges differ: "150"
    // becomes "100" as a corner count but stays as a scale.
    EXPECT_EQ(ClampCornerCountText(QString::fromLatin1(c.typed)), QLatin1String(c.corners)) << c.typed;
    EXPECT_EQ(ClampZoomText(QString::fromLatin1(c.typed)), QLatin1String(c.zoom)) << c.typed;
  }
}

// Runs each test on an upgraded database with default settings and a settings file of its own.
// Tests work in the order of the dialog: `Model()`, `Open()` for a form, changes to the form, then
// `Close(form)`.
class SettingsModelTest : public vls::test::UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked for
    // here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    store = std::make_unique<vls::SettingsStore>(dir.filePath(QStringLiteral("settings.conf")));
  }
  // Builds a model on the fixture's present `settings` and `store`. A test that replaces the store
  // has to call this afterwards, or the model would still refer to the old one. "/data" plays the
  // running data folder.
  ParamDialogModel Model() { return ParamDialogModel({settings, *store, &db(), QStringLiteral("/data")}); }
  // "<missing>" stands for a key that is not in the store, which an empty stored value would not
  // show.
  QString Stored(const char* key) { return store->text(QLatin1String(key), QStringLiteral("<missing>")); }

  // Declared before the store and so destroyed after it: the folder is still there while the store
  // goes away.
  QTemporaryDir dir;
  vls::Settings settings;
  std::unique_ptr<vls::SettingsStore> store;
};

TEST_P(SettingsModelTest, ThePaidOffcutShareShowsInWholePercentTheHarpoonShareWithDecimals) {
  // 0.505 is 50.5 percent, a half that whole percent cannot show; the form gives "50", so the half
  // is not rounded up.
  settings.KSObr = 0.505;
  settings.kgarpun = 0.015;
  ParamDialogModel model = Model();
  ParamForm form = model.Open();
  EXPECT_EQ(form.text["KSObr"], "50");
  EXPECT_EQ(form.text["kgarpun"], "1.5");
  model.Close(form);
  // The shown text decides what is kept: "50" comes back as 0.5 and the half percent is lost. The
  // harpoon share shows its decimals and returns as it was.
  EXPECT_DOUBLE_EQ(settings.KSObr, 0.5);
  EXPECT_DOUBLE_EQ(settings.kgarpun, 0.015);
  EXPECT_EQ(Stored("KSObr"), "50");

  // A harpoon percentage that is no number keeps the running fraction; the
  // waste percentage reads its leading number.
  form.text["kgarpun"] = QStringLiteral("abc");
  // The number at the start is read up to the first character that does not fit: "12.5%" gives
  // 12.5 and so the share 0.125.
  form.text["KSObr"] = QStringLiteral("12.5%");
  model.Close(form);
  EXPECT_DOUBLE_EQ(settings.kgarpun, 0.015);
  // The stored text and the running value part ways here: the file receives what was typed, while
  // the program goes on with 0.015.
  EXPECT_EQ(Stored("kgarpun"), "abc");
  EXPECT_DOUBLE_EQ(settings.KSObr, 0.125);

  // The VAT rate of the documents: 20 % until the dialog sets another.
  EXPECT_EQ(model.Open().text["vat_rate"], "20");
  form.text["vat_rate"] = QStringLiteral("18");
  model.Close(form);
  EXPECT_DOUBLE_EQ(settings.vat_rate, 18);
  EXPECT_EQ(Stored("vat_rate"), "18");
}

// The settings of the controls the dialog keeps hidden: opening and closing the
// dialog writes each back and takes it in the form the hidden control would
// show it, so an unchanged value survives and an odd one is normalised.
TEST_P(SettingsModelTest, HiddenSettingsSurviveOpeningAndClosing) {
  using S = vls::Settings;
  // In each case one value is set, the dialog is opened and closed unchanged, and both the stored
  // text and the running value are compared. A list index beyond its entries becomes -1, a 2 in
  // flag1c or save_on_server becomes 0, and the page counts are brought into 1 to 100. A stored
  // negative Dayarch stays in the file but is not taken into the running settings.
  const struct {
    const char* key;
    const char* storedBefore;  // the stored text when the dialog opens (null: none)
    void (*set)(S&);           // the running value when the dialog opens
    const char* written;       // the stored text after closing (null: not written)
    QString (*running)(const S&);
    const char* taken;  // the running value after closing, as text
  } cases[] = {
      {"f_errdot", nullptr, [](S& s) { s.f_errdot = 0.5; }, "0.5",
       [](const S& s) { return vls::FloatToSqlText(s.f_errdot); }, "0.5"},
      // The archiving pair is not read at start: the stored values are shown.
      {"flautoarch", "1", [](S& s) { s.flautoarch = false; }, "1",
       [](const S& s) { return QString::number(s.flautoarch); }, "1"},
      {"Dayarch", "12", [](S& s) { s.Dayarch = 0; }, "12", [](const S& s) { return QString::number(s.Dayarch); }, "12"},
      {"Dayarch negative", "-3", [](S& s) { s.Dayarch = 0; }, "-3",
       [](const S& s) { return QString::number(s.Dayarch); }, "0"},
      {"tPogr", nullptr, [](S& s) { s.tPogr = 1; }, "1", [](const S& s) { return QString::number(s.tPogr); }, "1"},
      {"tPogr beyond the list", nullptr, [](S& s) { s.tPogr = 5; }, "-1",
       [](const S& s) { return QString::number(s.tPogr); }, "-1"},
      {"fl_num_k", nullptr, [](S& s) { s.fl_num_k = 0; }, "0", [](const S& s) { return QString::number(s.fl_num_k); },
       "0"},
      {"fl_num_k beyond the list", nullptr, [](S& s) { s.fl_num_k = 3; }, "-1",
       [](const S& s) { return QString::number(s.fl_num_k); }, "-1"},
      {"format1c", nullptr, [](S& s) { s.format1c = 1; }, "1", [](const S& s) { return QString::number(s.format1c); },
       "1"},
      {"format1c beyond the list", nullptr, [](S& s) { s.format1c = 4; }, "-1",
       [](const S& s) { return QString::number(s.format1c); }, "-1"},
      {"flag1c", nullptr, [](S& s) { s.flag1c = 2; }, "0", [](const S& s) { return QString::number(s.flag1c); }, "0"},
      {"save_on_server", nullptr, [](S& s) { s.save_on_server = 2; }, "0",
       [](const S& s) { return QString::number(s.save_on_server); }, "0"},
      {"KSObr", nullptr, [](S& s) { s.KSObr = 0.29; }, "29", [](const S& s) { return vls::FloatToSqlText(s.KSObr); },
       "0.29"},
      {"kgarpun", nullptr, [](S& s) { s.kgarpun = 0.025; }, "2.5",
       [](const S& s) { return vls::FloatToSqlText(s.kgarpun); }, "0.025"},
      {"kolupak", nullptr, [](S& s) { s.kolupak = 0.3; }, "0.3",
       [](const S& s) { return vls::FloatToSqlText(s.kolupak); }, "0.3"},
      {"kritgarpun", nullptr, [](S& s) { s.kritgarpun = 2.5; }, "2.5",
       [](const S& s) { return vls::FloatToSqlText(s.kritgarpun); }, "2.5"},
      {"kritplen", nullptr, [](S& s) { s.kritplen = 10; }, "10",
       [](const S& s) { return vls::FloatToSqlText(s.kritplen); }, "10"},
      {"kritcomp", nullptr, [](S& s) { s.kritcomp = 4; }, "4",
       [](const S& s) { return vls::FloatToSqlText(s.kritcomp); }, "4"},
      {"lminspis", nullptr, [](S& s) { s.lminspis = 3.5; }, "3.5",
       [](const S& s) { return vls::FloatToSqlText(s.lminspis); }, "3.5"},
      {"SObr", nullptr, [](S& s) { s.SObr = 1.25; }, "1.25", [](const S& s) { return vls::FloatToSqlText(s.SObr); },
       "1.25"},
      {"wotxod", nullptr, [](S& s) { s.wotxod = 0.2; }, "0.2", [](const S& s) { return vls::FloatToSqlText(s.wotxod); },
       "0.2"},
      {"nopl_ang", nullptr, [](S& s) { s.nopl_ang = 2; }, "2", [](const S& s) { return QString::number(s.nopl_ang); },
       "2"},
      {"zpopl", nullptr, [](S& s) { s.zpopl = 40.5; }, "40.5", [](const S& s) { return vls::FloatToSqlText(s.zpopl); },
       "40.5"},
      {"zpmont", nullptr, [](S& s) { s.zpmont = 38; }, "38", [](const S& s) { return vls::FloatToSqlText(s.zpmont); },
       "38"},
      {"fl_autospis", nullptr, [](S& s) { s.fl_autospis = true; }, "1",
       [](const S& s) { return QString::number(s.fl_autospis); }, "1"},
      {"fl_krit", nullptr, [](S& s) { s.fl_krit = true; }, "1", [](const S& s) { return QString::number(s.fl_krit); },
       "1"},
      {"fl_chbaget", nullptr, [](S& s) { s.fl_chbaget = true; }, "1",
       [](const S& s) { return QString::number(s.fl_chbaget); }, "1"},
      {"n_page3", nullptr, [](S& s) { s.n_page3 = 3; }, "3", [](const S& s) { return QString::number(s.n_page3); },
       "3"},
      {"n_page4 above the range", nullptr, [](S& s) { s.n_page4 = 150; }, "100",
       [](const S& s) { return QString::number(s.n_page4); }, "100"},
      {"n_page5 below the range", nullptr, [](S& s) { s.n_page5 = 0; }, "1",
       [](const S& s) { return QString::number(s.n_page5); }, "1"},
      {"server_t", nullptr, [](S& s) { s.server_t = 125; }, "125",
       [](const S& s) { return QString::number(s.server_t); }, "125"},
      {"f_proxy", nullptr, [](S& s) { s.f_proxy = 2; }, "2", [](const S& s) { return QString::number(s.f_proxy); },
       "2"},
      {"vlt_port", nullptr, [](S& s) { s.vlt_port = 5000; }, "5000",
       [](const S& s) { return QString::number(s.vlt_port); }, "5000"},
      {"IndexCount", nullptr, [](S& s) { s.IndexCount = QStringLiteral("500"); }, "500",
       [](const S& s) { return s.IndexCount; }, "500"},
      {"FileSave", nullptr, [](S& s) { s.FileSave = QStringLiteral("/clients"); }, "/clients",
       [](const S& s) { return s.FileSave; }, "/clients"},
      // The database folder shows the running data folder.
      {"FileSave3", nullptr, [](S& s) { s.FileSave3 = QStringLiteral("/old"); }, "/data",
       [](const S& s) { return s.FileSave3; }, "/data"},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.key);
    // The key is the part before the first space, the rest describes the case: "tPogr beyond the
    // list" tests the key tPogr. The whole name goes into the file name, so two cases of one key
    // do not share a file.
    const QString key = name.section(QLatin1Char(' '), 0, 0);
    // A fresh store for each case, so a key found afterwards was put there by this case.
    store = std::make_unique<vls::SettingsStore>(dir.filePath(name + QStringLiteral(".conf")));
    if (c.storedBefore) store->setValue(key, QString::fromLatin1(c.storedBefore));
    // Back to the defaults, so that the values set by earlier cases have no part in this one.
    settings = vls::Settings();
    c.set(settings);
    // Made after the store and the settings have been replaced, because it works on both.
    ParamDialogModel model = Model();
    // The form goes straight from Open to Close, as when a person presses OK without touching
    // anything.
    model.Close(model.Open());
    EXPECT_EQ(store->text(key, QStringLiteral("<missing>")), QString::fromLatin1(c.written)) << c.key;
    EXPECT_EQ(c.running(settings), QString::fromLatin1(c.taken)) << c.key;
  }
}

TEST_P(SettingsModelTest, TheDefaultBaguetteIsWrittenWhileItIsALiveBaguette) {
  // The counter is raised before each insert, so the components get the ids 501, 502 and so on.
  // The lambda holds it by reference to carry it from call to call.
  int next = 500;
  const auto component = [this, &next](int status, const char* name) {
    db().exec(QStringLiteral("insert into components(id_comp,status,namecomp) values(?,?,?)"),
              {++next, status, QString::fromUtf8(name)});
    return next;
  };
  // The table inserts its components while it is being built. A component counts as a live
  // baguette when its status is 5 and its name contains the word, in capitals or not; a status of
  // 1 or another name rules it out, and an id of 0 names none.
  const struct {
    const char* what;
    int id;
    bool written;
  } cases[] = {
      {"a baguette, its name in capitals", component(5, "Багет БЕЛЫЙ"), true},
      {"a baguette", component(5, "потолочный багет"), true},
      {"another component", component(5, "Профиль"), false},
      {"a deleted baguette", component(1, "багет старый"), false},
      {"no default", 0, false},
  };
  for (const auto& c : cases) {
    // Removes what an earlier case wrote, since "<missing>" has to mean that this Close did not
    // write the key.
    store->remove(QStringLiteral("id_chbaget"));
    settings.id_chbaget = c.id;
    ParamDialogModel model = Model();
    model.Close(model.Open());
    EXPECT_EQ(Stored("id_chbaget"), c.written ? QString::number(c.id) : QStringLiteral("<missing>")) << c.what;
    // The running default is left as it was even when it is not written, so a deleted baguette
    // stays chosen until the program ends.
    EXPECT_EQ(settings.id_chbaget, c.id) << c.what;
  }
}

TEST_P(SettingsModelTest, NumberingKindsAndTheSharedCounter) {
  db().exec(QStringLiteral("update sdparam set numzak=41"));
  // The kinds 4, 5 and 6 use the shared counter, of which the list offers only 6, as entry 1.
  // Entry 0 is kind 0 and entry 2 is kind 7. The mark for "nothing picked" is -2, because -1 is a
  // real index and means no selection.
  const struct {
    int stored;         // type_k when the dialog opens
    int picked;         // entry picked (-2: none)
    const char* typed;  // next-number field at closing (null: as shown)
    int kind;           // type_k after closing
    int counter;        // numzak after closing
  } cases[] = {
      {4, -2, nullptr, 4, 41},                     // an unlisted kind is kept, its counter shown and stored
      {5, -2, "77", 5, 77},    {6, -2, "", 6, 0},  // the shared kind always stores the field; empty is 0
      {0, 1, "58x", 6, 58},                        // picking the shared kind shows and stores the counter
      {6, 2, "99", 7, 41},                         // no numbering: the counter stays
      {0, -2, nullptr, 0, 41},
  };
  for (const auto& c : cases) {
    // Closing a case may store a new counter, so each one starts again from 41.
    db().exec(QStringLiteral("update sdparam set numzak=41"));
    settings.type_k = c.stored;
    ParamDialogModel model = Model();
    ParamForm form = model.Open();
    // The field is open and filled for the three shared kinds. For kind 0 it is closed and empty,
    // so the counter is not shown where it has no effect.
    const bool shared = c.stored == 4 || c.stored == 5 || c.stored == 6;
    EXPECT_EQ(form.nextNumberEnabled, shared) << c.stored;
    EXPECT_EQ(form.nextNumber, shared ? QStringLiteral("41") : QString()) << c.stored;
    // Kinds 4 and 5 have no entry, so nothing is selected. Closing the dialog in that state has to
    // keep the stored kind instead of writing an index of -1.
    EXPECT_EQ(form.index["type_k"], c.stored == 6 ? 1 : c.stored == 0 ? 0 : -1) << c.stored;
    if (c.picked != -2) {
      // Picking a kind changes the form at once: entry 1 opens the next-number field, any other
      // closes it.
      model.PickNumberingKind(form, c.picked);
      EXPECT_EQ(form.nextNumberEnabled, c.picked == 1);
    }
    // Without a typed text the field keeps what Open or the pick put there, which is how an
    // unchanged counter of 41 is stored again.
    if (c.typed) form.nextNumber = QString::fromLatin1(c.typed);
    model.Close(form);
    EXPECT_EQ(settings.type_k, c.kind) << c.stored;
    EXPECT_EQ(Stored("type_k"), QString::number(c.kind));
    // The field is read by its leading number, so "58x" stores 58 and an empty text 0. After the
    // change to kind 7 the typed 99 is ignored and the counter stays 41.
    EXPECT_EQ(Int(db(), QStringLiteral("select numzak from sdparam")), c.counter) << c.stored;
  }
}

TEST_P(SettingsModelTest, PrefixIsStoredAsTypedOrAsNull) {
  // The prefix is trimmed before it is stored. One made of spaces alone counts as none and gives
  // null, the same as an unticked box, whose typed text is dropped.
  const struct {
    bool on;
    const char* typed;
    const char* stored;  // null: the column is null
  } cases[] = {{true, "A'B", "A'B"}, {true, "  K-  ", "K-"}, {true, "   ", nullptr}, {false, "K-", nullptr}};
  for (const auto& c : cases) {
    ParamDialogModel model = Model();
    ParamForm form = model.Open();
    form.prefixOn = c.on;
    form.prefix = QString::fromLatin1(c.typed);
    model.Close(form);
    // Taken as a variant, because a null column and an empty text would look alike once turned
    // into a string.
    const QVariant v = db().scalar(QStringLiteral("select forenumzak from sdparam"));
    if (c.stored)
      EXPECT_EQ(v.toString(), QString::fromLatin1(c.stored));
    else
      EXPECT_TRUE(v.isNull()) << c.typed;
    // A new model reads the column again. Whether the box is ticked follows from the column being
    // null or not; there is no flag of its own for it.
    const ParamForm again = Model().Open();
    EXPECT_EQ(again.prefixOn, c.stored != nullptr);
    EXPECT_EQ(again.prefix, c.stored ? QString::fromLatin1(c.stored) : QString());
  }
}

TEST_P(SettingsModelTest, ConditionalAndKeptValues) {
  // Values set here and not touched in the form have to be written as they are, and the two that
  // are edited to unusable numbers have to fall back on these.
  settings.Dayarch = 5;
  settings.IndexCount = QStringLiteral("1000");
  settings.f_proxy = 1;
  settings.n_proxy = QStringLiteral("proxy.example");
  settings.port_proxy = 3128;
  settings.FileSave2 = QStringLiteral("/two");
  ParamDialogModel model = Model();
  ParamForm form = model.Open();
  // A negative number of days and an index count of 0 are refused: neither the file nor the
  // running settings take them, so 5 and "1000" stay.
  form.text["Dayarch"] = QStringLiteral("-3");
  form.text["IndexCount"] = QStringLiteral("0");
  model.Close(form);
  EXPECT_EQ(Stored("Dayarch"), "<missing>");
  EXPECT_EQ(settings.Dayarch, 5);
  EXPECT_EQ(Stored("IndexCount"), "<missing>");
  EXPECT_EQ(settings.IndexCount, "1000");
  EXPECT_EQ(Stored("f_proxy"), "1");
  EXPECT_EQ(Stored("n_proxy"), "proxy.example");
  EXPECT_EQ(Stored("port_proxy"), "3128");
  EXPECT_EQ(Stored("FileSave2"), "/two");
  // No password ever goes into the settings file.
  EXPECT_EQ(Stored("p_proxy"), "<missing>");
  EXPECT_EQ(Stored("user_pass"), "<missing>");

  // Text after the number does no harm: "12 days" runs as 12 and "250x" as "250". The stored
  // IndexCount still keeps the text as typed.
  form.text["Dayarch"] = QStringLiteral("12 days");
  form.text["IndexCount"] = QStringLiteral("250x");
  // The same form is closed a second time, now with acceptable values, and the earlier refusal
  // leaves no trace.
  model.Close(form);
  EXPECT_EQ(settings.Dayarch, 12);
  EXPECT_EQ(settings.IndexCount, "250");
  EXPECT_EQ(Stored("IndexCount"), "250x");
}

TEST_P(SettingsModelTest, AStoreThatCannotBeWrittenIsReported) {
  // A folder that cannot be made: the file's folder is a plain file.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The path leads through `blocker`, which is a file, so the folder for the settings cannot be
  // created on any system or with any rights.
  store = std::make_unique<vls::SettingsStore>(dir.filePath(QStringLiteral("blocker/settings.conf")));
  ParamDialogModel model = Model();
  ParamForm form = model.Open();
  form.text["DefAng"] = QStringLiteral("6");
  form.check["flDayR"] = true;
  // Close does not stop at the failed file but reports it in its result: `written` is false and
  // `storeError` ends with the file's name.
  const ParamCloseResult r = model.Close(form);
  EXPECT_FALSE(r.written);
  EXPECT_TRUE(r.storeError.endsWith(QStringLiteral("settings.conf"))) << r.storeError.toStdString();
  // The new value is in force in the running program even though it could not be saved, so it is
  // good until the program ends.
  EXPECT_EQ(settings.DefAng, 6);
}

TEST_P(SettingsModelTest, OwnCompanyWritesOnlyChangedFields) {
  // A null phone is part of the starting row on purpose: it reads as an empty text and must not
  // count as a change later.
  db().exec(
      QStringLiteral("update client set nik='Own',company='Old',gorod='Town',tel=null,canupdate=0 "
                     "where id_server=1"));
  // Counted now and compared after the writing, so a row added or lost among the other clients
  // would be noticed.
  const int other = Int(db(), QStringLiteral("select count(*) from client where id_server<>1"));
  OwnCompany company(db());
  const std::optional<OwnCompanyRow> row = company.Read();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->fields["nik"], "Own");
  EXPECT_EQ(row->fields["tel"], "");

  // Filling the page writes nothing: unchanged fields are not written.
  EXPECT_TRUE(company.WriteChanges(*row, row->fields).isEmpty());
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from client where id_server=1")), 0);

  // Edits go into a copy, since the row as read is still needed as the base of the comparison.
  QHash<QString, QString> edited = row->fields;
  edited["company"] = QStringLiteral("O'Neil");
  // An emptied field is written as null, which the count below checks.
  edited["gorod"] = QString();
  edited["telmob"] = QStringLiteral("www.example.org");
  // The names come back in a set order although the fields sit in a QHash, which has none. Whoever
  // changes the function has to keep that order, as the lists are compared element by element.
  EXPECT_EQ(company.WriteChanges(*row, edited), QStringList({"company", "gorod", "telmob"}));
  EXPECT_EQ(Text(db(), QStringLiteral("select company from client where id_server=1")), "O'Neil");
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where id_server=1 and gorod is null")), 1);
  EXPECT_EQ(Text(db(), QStringLiteral("select telmob from client where id_server=1")), "www.example.org");
  EXPECT_EQ(Text(db(), QStringLiteral("select nik from client where id_server=1")), "Own");
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from client where id_server=1")), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where id_server<>1")), other);

  // Without the own row nothing reads, and no other row is written.
  db().exec(QStringLiteral("insert into client(id_server,nik,status) values(5,'Client',0)"));
  // Takes the own row away by giving it another id_server. The row still exists as a client, so a
  // write that chose its target by anything but id_server 1 could still hit it.
  db().exec(QStringLiteral("update client set id_server=2 where id_server=1"));
  EXPECT_FALSE(company.Read().has_value());
  // `row` is the copy read earlier, so there is a real difference to write. The statement finds no
  // row with id_server 1 and changes nothing.
  company.WriteChanges(*row, {{QStringLiteral("nik"), QStringLiteral("Changed")}});
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where nik='Changed'")), 0);
}

TEST_P(SettingsModelTest, LogosOfBothModesAndTheirRemoval) {
  // The size 20 by 10 serves as the sign that the right picture was loaded, since the pixels of a
  // JPEG are not kept exactly.
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QByteArray jpeg = vls::test::ImageBytes(picture, "JPG");
  // The same picture is put in both places a logo can come from: here into the database under
  // number 7, below as 7.jpg in the folder.
  db().exec(QStringLiteral("insert into logoimage(id_server,status,type,data) values(7,0,2,?)"), {jpeg});
  const QString folder = dir.filePath(QStringLiteral("data"));
  QDir().mkpath(folder + QStringLiteral("/images/dealerlogo"));
  picture.save(folder + QStringLiteral("/images/dealerlogo/7.jpg"));
  // Places a readable picture outside the logo folder. The last lookup leads exactly here, from
  // dealerlogo up over images and data, so its null result cannot come from a file that does not
  // exist.
  QFile::copy(folder + QStringLiteral("/images/dealerlogo/7.jpg"), dir.filePath(QStringLiteral("secret.jpg")));

  // The flag chooses the source: true reads the database by the number in the name, false reads
  // the folder by the name itself.
  EXPECT_EQ(OwnCompany::LoadLogo(db(), true, folder, QStringLiteral("7.jpg")).size(), QSize(20, 10));
  EXPECT_EQ(OwnCompany::LoadLogo(db(), false, folder, QStringLiteral("7.jpg")).size(), QSize(20, 10));
  // A number without a row and, below, a name too short to be one give a null image and no error.
  EXPECT_TRUE(OwnCompany::LoadLogo(db(), true, folder, QStringLiteral("8.jpg")).isNull());
  EXPECT_TRUE(OwnCompany::LoadLogo(db(), false, folder, QStringLiteral(".jp")).isNull());
  // A stored name never leads out of the logo folder.
  EXPECT_TRUE(OwnCompany::LoadLogo(db(), false, folder, QStringLiteral("../../../secret.jpg")).isNull());

  db().exec(QStringLiteral("update client set datalogo='7.jpg',canupdate=0 where id_server=1"));
  OwnCompany(db()).RemoveLogo();
  // One count checks the whole change: the name is null and the row is marked, both on the own
  // row.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where id_server=1 and datalogo is null "
                                     "and canupdate=1")),
            1);
}

TEST_P(SettingsModelTest, DeletingAnInvoiceLine) {
  // Inserts a row and returns its id_index, which the invoice and its lines refer to.
  auto key = [this](const QString& sql, const QVariantList& params) {
    return int(db().insertReturningKey(sql, params, QStringLiteral("id_index")));
  };
  const int invoice = key(QStringLiteral("insert into schetdata(numschet,status,canupdate) values('5',0,0)"), {});
  // The order's id_server differs from its id_zakaz: lines name orders by id_server.
  db().exec(QStringLiteral("insert into zakaz(id_server,numschet,status,fmultfakt,canupdate) values(70,'5',0,0,0)"));
  // A second order on the same invoice, with no line of its own. It has to keep its invoice number
  // when the first order is taken off.
  db().exec(QStringLiteral("insert into zakaz(id_server,numschet,status,fmultfakt,canupdate) values(71,'5',0,0,0)"));
  // The line names order 70 by its id_server. The other line carries 0 and so belongs to no order.
  const int withOrder =
      key(QStringLiteral("insert into pricedata(id_zakaz,schindex,status,canupdate) values(70,?,0,0)"), {invoice});
  const int withoutOrder =
      key(QStringLiteral("insert into pricedata(id_zakaz,schindex,status,canupdate) values(0,?,0,0)"), {invoice});
  // Maps grid rows to line ids: 0 for the title row, the two lines, and -1 for the total row.
  const QList<int> rows{0, withOrder, withoutOrder, -1};

  // The title row, the total row and rows beyond the grid delete nothing.
  const QString before = upgradetest::DumpDatabase(db());
  // Rows 0 and 3 exist but hold no line id; 4 and -1 lie outside the list and have to be refused
  // before it is read.
  for (int row : {0, 3, 4, -1}) EXPECT_FALSE(DeleteInvoiceLine(db(), rows, row, invoice).deleted) << row;
  EXPECT_FALSE(DeleteInvoiceLine(db(), {}, 1, invoice).deleted);
  // The whole database is compared as text, so a stray mark in any table would fail here.
  EXPECT_EQ(upgradetest::DumpDatabase(db()), before);

  // The line without an order goes first. It is deleted and marks the invoice as changed, but
  // reports order 0, and no order loses its invoice number.
  const SpecLineDeletion noOrder = DeleteInvoiceLine(db(), rows, 2, invoice);
  EXPECT_TRUE(noOrder.deleted);
  EXPECT_TRUE(noOrder.lineFound);
  EXPECT_EQ(noOrder.orderServerId, 0);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where numschet is null")), 0);
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from schetdata where id_index=?"), {invoice}), 1);

  // `rows` is not shortened by the deletion before, so row 1 still means the line of order 70.
  const SpecLineDeletion detached = DeleteInvoiceLine(db(), rows, 1, invoice);
  EXPECT_EQ(detached.orderServerId, 70);
  // A deleted line stays in the table with status 1. The sum is 2 when both the status and the
  // changed mark are 1.
  EXPECT_EQ(Int(db(), QStringLiteral("select status+canupdate from pricedata where id_index=?"), {withOrder}), 2);
  // The order is freed from the invoice and marked as changed, all in the same call.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where id_server=70 and numschet is null "
                                     "and canupdate=1")),
            1);
  EXPECT_EQ(Text(db(), QStringLiteral("select numschet from zakaz where id_server=71")), "5");
}

TEST_P(SettingsModelTest, DeletingAShippingLine) {
  auto key = [this](const QString& sql, const QVariantList& params) {
    return int(db().insertReturningKey(sql, params, QStringLiteral("id_index")));
  };
  // The specification the lines belong to; its mark starts at 0, so each check below can see
  // whether a deletion set it.
  const int spec = key(QStringLiteral("insert into specdata(numschet,status,canupdate) values('9',0,0)"), {});
  // An order whose id_zakaz is 80 stays shipped: the line names the order whose id_server is 80.
  db().exec(
      QStringLiteral("insert into zakaz(id_zakaz,id_server,flotgr,dateotgr,status,fmultfakt,canupdate) "
                     "values(80,81,1,45000,0,0,0)"));
  // The order that is meant: its id_server is 80, the number the line carries. Both orders start
  // out as shipped.
  db().exec(
      QStringLiteral("insert into zakaz(id_server,flotgr,dateotgr,status,fmultfakt,canupdate) "
                     "values(80,1,45000,0,0,0)"));
  const int line = key(QStringLiteral("insert into speczak(id_zakaz,schindex,status) values(80,?,0)"), {spec});
  // A line that names no order, for the last part of the test.
  const int orphan = key(QStringLiteral("insert into speczak(id_zakaz,schindex,status) values(0,?,0)"), {spec});

  // Row 0 is the title row, so nothing is deleted and the specification keeps its mark of 0.
  EXPECT_FALSE(DeleteShippingLine(db(), {0, line}, 0, spec).deleted);
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from specdata where id_index=?"), {spec}), 0);

  // Deleting the line also undoes the shipment: the flag of the order goes back to 0 and its date
  // becomes null.
  const SpecLineDeletion shipped = DeleteShippingLine(db(), {0, line, orphan}, 1, spec);
  EXPECT_EQ(shipped.orderServerId, 80);
  EXPECT_EQ(Int(db(), QStringLiteral("select status from speczak where id_index=?"), {line}), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where id_server=80 and flotgr=0 and dateotgr "
                                     "is null and canupdate=1")),
            1);
  // One shipped order is left, the one whose id_zakaz is 80. Had the line been matched by that
  // column, the wrong order would have been reset.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where flotgr=1")), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from specdata where id_index=?"), {spec}), 1);

  // A line without an order still marks the specification changed.
  db().exec(QStringLiteral("update specdata set canupdate=0"));
  // The mark was cleared just before, so the 1 found at the end comes from this deletion and not
  // from the one above.
  const SpecLineDeletion alone = DeleteShippingLine(db(), {0, line, orphan}, 2, spec);
  EXPECT_TRUE(alone.deleted);
  EXPECT_EQ(alone.orderServerId, 0);
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from specdata where id_index=?"), {spec}), 1);
}

TEST_P(SettingsModelTest, StatusAndGroupNamesFollowTheLanguage) {
  db().exec(QStringLiteral("delete from statuszak where id_statzak=5"));
  // Leaves gaps among the built-in groups. Group 4 comes back with the name "x", to see it
  // replaced, and group 9 is one the user made.
  db().exec(QStringLiteral("delete from clgroup where id_index in (1,4,5,6)"));
  db().exec(QStringLiteral("insert into clgroup(id_index,id_clgroup,name,status) values(4,4,'x',0)"));
  db().exec(QStringLiteral("insert into clgroup(id_index,id_clgroup,name,status) values(9,9,'Own group',0)"));
  vls::TextTable texts;
  // Fills the table from the built-in texts alone, with nothing in the last argument to override
  // them.
  vls::FillLanguageTable(texts, vls::BuiltInTexts::Embedded(), {});
  // The slot has to be chosen before the names are written, because WriteLanguageNames takes the
  // texts of the table's current language.
  texts.setSlot(vls::SlotEnglish);
  WriteLanguageNames(db(), texts);
  // The expected names come from the table and not from literals, so a reworded translation does
  // not break the test.
  EXPECT_EQ(Text(db(), QStringLiteral("select statuszak from statuszak where id_statzak=1")),
            texts.text(vls::txt::NewShell));
  EXPECT_EQ(Text(db(), QStringLiteral("select statuszak from statuszak where id_statzak=4")),
            texts.text(vls::txt::ProducedShell));
  EXPECT_EQ(Text(db(), QStringLiteral("select name from clgroup where id_index=4")), texts.text(vls::txt::Suppliers));
  EXPECT_EQ(Text(db(), QStringLiteral("select name from clgroup where id_index=8")), texts.text(vls::txt::Dealers));
  // Only the built-in groups are renamed; a group of the user's own keeps its name.
  EXPECT_EQ(Text(db(), QStringLiteral("select name from clgroup where id_index=9")), "Own group");
  // The names are written into rows that exist. A status that was deleted is not put back.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from statuszak where id_statzak=5")), 0);

  // Writing again in another language replaces the names of the first run, so the function can be
  // called at each change of language.
  texts.setSlot(vls::SlotRussian);
  WriteLanguageNames(db(), texts);
  EXPECT_EQ(Text(db(), QStringLiteral("select name from clgroup where id_index=4")), QStringLiteral("ПОСТАВЩИКИ"));
}

// The tests above are written with TEST_P and have no database of their own choice; this line
// gives them the backends to run on. Without it none of them would run.
VLS_INSTANTIATE_BACKEND_TEST(SettingsModelTest);

}  // namespace
