/*
 * Copies stored option texts into the running settings through a fixed sequence of presets and
 * reads, and writes back the grid layouts and the order-list width. Reader converts each text to
 * the type of its field and leaves the field alone when the name is not stored, so a preset has to
 * come before its read. Passwords take another route: they are first moved out of the settings
 * store, then read from the secret store. One table of names and members serves both the reading
 * and the writing of the grids.
 */
#include "app/shell/registrysettings.h"

#include "platform/numtext.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"

namespace vls::shell {

namespace {

// Reads stored values by the parsing rules of their kinds.
class Reader {
 public:
  explicit Reader(SettingsStore& store) : m_store(store) {}

  std::optional<QString> raw(const char* name) const { return m_store.value(QLatin1String(name)); }

  void integer(const char* name, int& field) const {
    if (const auto v = raw(name)) field = LeadingInt(*v);
  }
  // A stored text without digits gives 0, which is not the same as a missing value: that leaves
  // the optional as it was.
  void optionalInteger(const char* name, std::optional<int>& field) const {
    if (const auto v = raw(name)) field = LeadingInt(*v);
  }
  void number(const char* name, double& field) const {
    if (const auto v = raw(name)) field = LeadingNumber(*v);
  }
  // Drops the fraction although the field is a double: "3.7" gives 3.0.
  void integerAsNumber(const char* name, double& field) const {
    if (const auto v = raw(name)) field = LeadingInt(*v);
  }
  void percent(const char* name, double& field) const {
    if (const auto v = raw(name)) field = LeadingNumber(*v) / 100.0;
  }
  void text(const char* name, QString& field) const {
    if (const auto v = raw(name)) field = *v;
  }
  // An empty stored text counts as missing here, so the preset stays; text() would copy the empty
  // string over it.
  void textIfNotEmpty(const char* name, QString& field) const {
    if (const auto v = raw(name); v && !v->isEmpty()) field = *v;
  }
  // Overwrites in both directions: "1" gives true, "0" and "2" give false.
  void flagIsOne(const char* name, bool& field) const {
    if (const auto v = raw(name)) field = LeadingInt(*v) == 1;
  }
  void flagNotZero(const char* name, bool& field) const {
    if (const auto v = raw(name)) field = LeadingInt(*v) != 0;
  }
  // Can only switch on: with "0" stored, a field that is already true stays true, where flagIsOne
  // would clear it.
  void setsOnOne(const char* name, bool& field) const {
    if (const auto v = raw(name); v && LeadingInt(*v) == 1) field = true;
  }
  void setsWhenNotZero(const char* name, bool& field) const {
    if (const auto v = raw(name); v && LeadingInt(*v) != 0) field = true;
  }
  // Compares the whole text, not its number: "01" does not set the field here, though it would in
  // setsOnOne.
  void setsOnTextOne(const char* name, bool& field) const {
    if (const auto v = raw(name); v && *v == QLatin1String("1")) field = true;
  }
  void clearedOnTextZero(const char* name, bool& field) const {
    if (const auto v = raw(name); v && *v == QLatin1String("0")) field = false;
  }

 private:
  SettingsStore& m_store;
};

// A password stored in the clear moves into the protected store.
void moveSecretOutOfSettings(SettingsStore& store, SecretStore* secrets, const char* name) {
  const QString key = QLatin1String(name);
  const std::optional<QString> clear = store.value(key);
  if (!clear) return;
  // An empty text holds nothing to keep and is removed even without a secret store; any other is
  // removed only after write() has succeeded.
  if (!clear->isEmpty() && (!secrets || !secrets->write(key, *clear)))
    return;  // keep it rather than lose it; it is moved at the next start
  store.remove(key);
  store.sync();
}

// A missing secret store and a missing entry both give an empty string; the caller cannot tell
// them apart.
QString readSecret(SecretStore* secrets, const char* name) {
  if (!secrets) return {};
  return secrets->read(QLatin1String(name)).value_or(QString());
}

struct GridLayoutValue {
  const char* name;
  // A pointer to member, so the same row reads into or writes from whichever Settings object is at
  // hand.
  QString Settings::*field;
};

// A row added here is both read at the start and written by WriteGridLayouts. Changing a name
// drops the widths users have stored under the old one.
const GridLayoutValue GridLayouts[] = {
    {"db1_h", &Settings::OrderGridLayout},
    {"db2_h", &Settings::db2_h},
    {"db5_h", &Settings::db5_h},
    {"db10_h", &Settings::db10_h},
    {"db12_h", &Settings::db12_h},
    {"db15_h", &Settings::db15_h},
    {"db16_h", &Settings::db16_h},
    {"db18_h", &Settings::db18_h},
    {"db19_h", &Settings::db19_h},
    {"db21_h", &Settings::db21_h},
    {"gridschet_h", &Settings::gridschet_h},
    {"gridotgr_h", &Settings::gridotgr_h},
    {"gridcalc_h", &Settings::gridcalc_h},
};

}  // namespace

void ReadRegistrySettings(SettingsStore& store, Settings& s, int netDealerMode, SecretStore* secrets) {
  if (!store.exists()) return;
  // Both passwords are moved in either mode and with the proxy off, ahead of the reads below, so
  // that readSecret() already finds a password moved in this same call.
  moveSecretOutOfSettings(store, secrets, "p_proxy");
  moveSecretOutOfSettings(store, secrets, "user_pass");
  const Reader r(store);

  // Dealer and staff, cloud exchange.
  s.IndexCount = QStringLiteral("1000");
  // Fields preset in this function lose what the caller had in them; those without a preset, such
  // as construct_only_side, keep it when nothing is stored.
  s.f_proxy = 0;
  s.port_proxy = 0;
  s.n_proxy.clear();
  s.nikdealer = QStringLiteral(" ");
  // Goes through a number to keep only the leading digits: "500 rows" becomes "500", and a text
  // without digits becomes "0".
  if (const auto v = r.raw("IndexCount")) s.IndexCount = QString::number(LeadingInt(*v));
  r.textIfNotEmpty("nikdealer", s.nikdealer);
  s.id_manzamer = 0;
  r.integer("id_manzamer", s.id_manzamer);
  if (netDealerMode == 0) {
    s.nikdealer = QStringLiteral(" ");
    s.id_client = QStringLiteral("0");
    s.id_man_cl = QStringLiteral("0");
    r.integer("id_man", s.UserId);
    r.textIfNotEmpty("nikdealer", s.nikdealer);
    r.text("id_client", s.id_client);
    r.text("id_man_cl", s.id_man_cl);
  }
  r.integer("f_proxy", s.f_proxy);
  r.text("n_proxy", s.n_proxy);
  r.text("u_proxy", s.u_proxy);
  // The keyring is asked only when the proxy is in use: nothing else reads its password.
  if (s.f_proxy == 1) s.p_proxy = readSecret(secrets, "p_proxy");
  r.integer("port_proxy", s.port_proxy);
  r.integer("construct_only_side", s.construct_only_side);
  r.integer("name_numzak", s.name_numzak);
  r.integer("vis_image_shift", s.vis_image_shift);

  // Folders: FileSave is read even when missing.
  s.FileSave = store.text(QStringLiteral("FileSave"));
  r.text("FileSave1", s.FileSave1);
  r.text("FileSave2", s.FileSave2);
  r.text("FileSave4", s.FileSave4);
  r.text("FileSave5", s.FileSave5);
  r.integer("nDigit", s.nDigit);
  r.integer("day_plan", s.day_plan);
  r.integer("vlt_port", s.vlt_port);
  r.integer("type_plensol", s.type_plensol);

  r.integer("DefAng", s.DefAng);
  r.number("SObr", s.SObr);
  r.percent("kgarpun", s.kgarpun);
  r.number("zpopl", s.zpopl);
  r.number("zpmont", s.zpmont);
  r.number("wotxod", s.wotxod);
  r.integer("type_zero_coord", s.type_zero_coord);
  r.optionalInteger("ort_direction", s.ort_direction);

  r.flagIsOne("fl_easyschet", s.fl_easyschet);
  r.integer("fl_office", s.fl_office);
  r.setsOnOne("fl_fotoprint", s.fl_fotoprint);
  r.setsOnOne("fl_colorview", s.fl_colorview);
  r.setsOnOne("fl_razmview", s.fl_razmview);
  r.flagIsOne("fl_chbaget", s.fl_chbaget);
  s.id_chbaget = 0;
  r.flagIsOne("fl_krit", s.fl_krit);
  r.integer("dis_usad_faks", s.dis_usad_faks);
  r.integer("dis_usad_ris", s.dis_usad_ris);
  r.integer("id_chbaget", s.id_chbaget);
  r.integer("n_day", s.n_day);
  r.flagNotZero("flDayR", s.flDayR);
  r.percent("KSObr", s.KSObr);
  r.integer("tPogr", s.tPogr);
  r.integer("nopl_ang", s.nopl_ang);
  r.optionalInteger("typeprint", s.typeprint);
  r.integer("printpar", s.printpar);
  r.number("PogrMax", s.PogrMax);

  // The preset covers only a missing value: a stored text that holds no number gives 0, not 1.0.
  s.f_errdot = 1.0;
  r.number("f_errdot", s.f_errdot);
  r.integer("fl_num_k", s.fl_num_k);
  r.integer("type_k", s.type_k);
  r.setsOnOne("fl_checkkoord", s.fl_checkkoord);
  r.flagIsOne("fl_automeasure", s.fl_automeasure);
  r.flagIsOne("fl_automeasure_frame", s.fl_automeasure_frame);
  r.integer("save_on_server", s.save_on_server);
  r.integer("set_optimized_cut", s.set_optimized_cut);
  s.format1c = 0;
  s.flag1c = 0;
  r.integer("format1c", s.format1c);
  r.integer("flag1c", s.flag1c);
  r.integer("type_search", s.type_search);
  r.number("lminspis", s.lminspis);
  r.number("kritplen", s.kritplen);
  r.number("kritgarpun", s.kritgarpun);
  r.number("kritcomp", s.kritcomp);
  r.number("vat_rate", s.vat_rate);

  s.f_Peres = true;
  r.flagNotZero("f_Peres", s.f_Peres);
  r.setsOnTextOne("fl_dugsol", s.fl_dugsol);
  r.setsOnTextOne("fl_autospis", s.fl_autospis);
  // Only the exact text "0" turns this off. An empty stored text leaves it true, whereas f_Peres
  // above would become false, since no digits count as 0.
  s.fl_mirror = true;
  r.clearedOnTextZero("fl_mirror", s.fl_mirror);

  // Only the order grid is emptied first; the other layouts keep their present text when nothing
  // is stored for them.
  s.OrderGridLayout.clear();
  for (const GridLayoutValue& grid : GridLayouts) r.text(grid.name, s.*grid.field);

  s.server_t = 60;
  r.integer("server_t", s.server_t);
  r.flagNotZero("f_razm", s.f_razm);
  r.text("luser", s.luser);
  if (netDealerMode == 1) {
    r.text("user_log", s.user_log);
    s.user_pass = readSecret(secrets, "user_pass");
  }

  r.percent("Zoom", s.Zoom);
  for (int* page : {&s.n_page1, &s.n_page2, &s.n_page3, &s.n_page4, &s.n_page5}) *page = 1;
  r.integer("n_page1", s.n_page1);
  r.integer("n_page2", s.n_page2);
  r.integer("n_page3", s.n_page3);
  r.integer("n_page4", s.n_page4);
  r.integer("n_page5", s.n_page5);
  r.integer("maintable_dwidth", s.maintable_dwidth);
  s.test_side = 30;
  s.test_num = 3;
  s.test_ang = 10;
  r.number("test_side", s.test_side);
  r.integerAsNumber("test_num", s.test_num);
  r.number("test_ang", s.test_ang);

  // These two only switch on, so a true set before this call survives a stored 0.
  r.setsWhenNotZero("Setka", s.Setka);
  r.setsWhenNotZero("Quit", s.Quit);
}

// Writes every row, empty layouts included; an empty text then counts as stored and replaces the
// field at the next read.
void WriteGridLayouts(SettingsStore& store, const Settings& settings) {
  for (const GridLayoutValue& grid : GridLayouts) store.setValue(QLatin1String(grid.name), settings.*grid.field);
  store.sync();
}

void WriteOrderListWidth(SettingsStore& store, Settings& settings, int width) {
  // The raised width goes into the settings as well as the store, so the two agree: 40 becomes 100
  // in both.
  settings.maintable_dwidth = qMax(width, 100);
  store.setValue(QStringLiteral("maintable_dwidth"), QString::number(settings.maintable_dwidth));
  store.sync();
}

}  // namespace vls::shell
