#include "app/settings/paramdialogmodel.h"

#include "app/settings/settingsdialogstore.h"
#include "orders/ordernumbercounters.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vls::settings {

namespace {

QString Int(int value) { return QString::number(value); }
QString Num(double value) { return vls::FloatToSqlText(value); }
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
int EntryOrNone(int value, int count) { return value >= 0 && value < count ? value : -1; }
int PrintCopies(int value) { return std::clamp(value, 1, 100); }

// The print page's copy counts, by key.
struct PageCopies {
  const char* key;
  int vls::Settings::*field;
};
const PageCopies CopyCounts[] = {{"n_page1", &vls::Settings::n_page1},
                                 {"n_page2", &vls::Settings::n_page2},
                                 {"n_page3", &vls::Settings::n_page3},
                                 {"n_page4", &vls::Settings::n_page4},
                                 {"n_page5", &vls::Settings::n_page5}};

// Number settings shown in general number form, written as typed and taken
// as the leading number of the text.
struct NumberSetting {
  const char* key;
  double vls::Settings::*field;
};
const NumberSetting TypedNumbers[] = {{"zpopl", &vls::Settings::zpopl},
                                      {"zpmont", &vls::Settings::zpmont},
                                      {"test_ang", &vls::Settings::test_ang},
                                      {"PogrMax", &vls::Settings::PogrMax},
                                      {"lminspis", &vls::Settings::lminspis},
                                      {"kritplen", &vls::Settings::kritplen},
                                      {"kritgarpun", &vls::Settings::kritgarpun},
                                      {"kritcomp", &vls::Settings::kritcomp},
                                      {"SObr", &vls::Settings::SObr},
                                      {"vat_rate", &vls::Settings::vat_rate}};

// Check boxes written as "1"/"0" and taken as their state.
struct FlagSetting {
  const char* key;
  bool vls::Settings::*field;
};
const FlagSetting CheckFlags[] = {
    {"flDayR", &vls::Settings::flDayR},        {"Quit", &vls::Settings::Quit},
    {"Setka", &vls::Settings::Setka},          {"f_razm", &vls::Settings::f_razm},
    {"fl_dugsol", &vls::Settings::fl_dugsol},  {"fl_autospis", &vls::Settings::fl_autospis},
    {"fl_krit", &vls::Settings::fl_krit},      {"fl_chbaget", &vls::Settings::fl_chbaget},
    {"flautoarch", &vls::Settings::flautoarch}};

// Integer settings shown in decimal, written as typed, taken as the leading integer.
struct IntSetting {
  const char* key;
  int vls::Settings::*field;
};
const IntSetting TypedIntegers[] = {{"n_day", &vls::Settings::n_day}, {"day_plan", &vls::Settings::day_plan}};

// A fraction in whole percent, the decimals dropped. The product is read at
// the 15 digits of the number text first: 0.29 * 100 comes out just below 29
// in binary and would otherwise show, and be stored back, as 28.
QString WholePercent(double fraction) { return Num(std::trunc(vls::LeadingNumber(Num(fraction * 100.0)))); }

QString ClampText(const QString& text, int low, int high) {
  if (vls::LeadingInt(text) < low) return Int(low);
  if (vls::LeadingInt(text) > high) return Int(high);
  return text;
}

}  // namespace

const QList<int>& OfferedNumberingKinds() {
  static const QList<int> kinds{0, 6, 7};
  return kinds;
}

bool KindUsesSharedCounter(int kind) { return kind == 4 || kind == 5 || kind == 6; }

QString ClampCornerCountText(const QString& text) { return ClampText(text, 3, 100); }
QString ClampZoomText(const QString& text) { return ClampText(text, 1, 400); }

ParamDialogModel::ParamDialogModel(ParamContext context) : m_ctx(std::move(context)) {}

std::optional<QString> ParamDialogModel::StoredValue(QStringView key) const {
  return m_ctx.store.isReadable() ? m_ctx.store.value(key.toString()) : std::nullopt;
}

ParamForm ParamDialogModel::Open() {
  const vls::Settings& s = m_ctx.settings;
  ParamForm f;
  // Basic page.
  f.text[QStringLiteral("FileSave5")] = s.FileSave5;
  f.text[QStringLiteral("FileSave1")] = s.FileSave1;
  f.check[QStringLiteral("flag1c")] = s.flag1c == 1;
  f.index[QStringLiteral("format1c")] = EntryOrNone(s.format1c, 2);
  f.index[QStringLiteral("interface_lang")] = s.LangIndex;
  f.index[QStringLiteral("fl_office")] = s.fl_office == 0 ? 0 : 1;
  f.index[QStringLiteral("type_k")] = OfferedNumberingKinds().indexOf(s.type_k);
  f.check[QStringLiteral("name_numzak")] = s.name_numzak == 1;
  f.index[QStringLiteral("type_search")] = EntryOrNone(s.type_search, 3);
  f.index[QStringLiteral("fl_num_k")] = EntryOrNone(s.fl_num_k, 2);
  for (const IntSetting& i : TypedIntegers) f.text[QLatin1String(i.key)] = Int(s.*i.field);
  for (const FlagSetting& c : CheckFlags) f.check[QLatin1String(c.key)] = s.*c.field;
  for (const NumberSetting& n : TypedNumbers) f.text[QLatin1String(n.key)] = Num(s.*n.field);

  // Construction page. The scale shows as stored when it is stored.
  f.text[QStringLiteral("DefAng")] = Int(s.DefAng);
  f.text[QStringLiteral("nDigit")] = Int(s.nDigit);
  const std::optional<QString> zoom = StoredValue(u"Zoom");
  f.text[QStringLiteral("Zoom")] = zoom ? *zoom : Int(int(std::trunc(s.Zoom * 100.0)));
  f.text[QStringLiteral("test_num")] = Num(s.test_num);
  f.text[QStringLiteral("test_side")] = Num(s.test_side);
  f.check[QStringLiteral("construct_only_side")] = s.construct_only_side != 0;
  f.check[QStringLiteral("f_Peres")] = s.f_Peres;
  f.text[QStringLiteral("FileSave3")] = m_ctx.dataFolder;

  // Area page. The harpoon percentage keeps its decimals; the paid share of
  // the offcuts shows in whole percent.
  f.check[QStringLiteral("set_optimized_cut")] = s.set_optimized_cut == 1;
  f.index[QStringLiteral("fl_mirror")] = s.fl_mirror ? 1 : 0;
  f.text[QStringLiteral("kolupak")] = Num(s.kolupak);
  f.text[QStringLiteral("kgarpun")] = Num(s.kgarpun * 100.0);
  f.text[QStringLiteral("KSObr")] = WholePercent(s.KSObr);
  f.text[QStringLiteral("nopl_ang")] = Int(s.nopl_ang);
  f.text[QStringLiteral("wotxod")] = Num(s.wotxod);
  f.text[QStringLiteral("FileSave")] = s.FileSave;

  // Print page, network page and the hidden rest.
  for (const PageCopies& p : CopyCounts) f.text[QLatin1String(p.key)] = Int(PrintCopies(s.*p.field));
  f.text[QStringLiteral("IndexCount")] = s.IndexCount;
  f.text[QStringLiteral("vlt_port")] = Int(s.vlt_port);
  f.check[QStringLiteral("save_on_server")] = s.save_on_server == 1;
  f.index[QStringLiteral("tPogr")] = EntryOrNone(s.tPogr, 2);
  f.text[QStringLiteral("f_errdot")] = Num(s.f_errdot);
  // The start-up does not read the archiving pair, so after a restart only the
  // stored values know it: shown from there, closing the dialog keeps them.
  if (const std::optional<QString> autoArchive = StoredValue(u"flautoarch"))
    f.check[QStringLiteral("flautoarch")] = vls::LeadingInt(*autoArchive) != 0;
  const std::optional<QString> archiveDays = StoredValue(u"Dayarch");
  f.text[QStringLiteral("Dayarch")] = Int(archiveDays ? vls::LeadingInt(*archiveDays) : s.Dayarch);

  // Order numbering: the next number shows for the kinds of the shared counter.
  if (m_ctx.db) {
    vls::orders::OrderNumberCounters counters(*m_ctx.db);
    if (KindUsesSharedCounter(s.type_k)) {
      f.nextNumber = Int(counters.GetOrderNumberCounter());
      f.nextNumberEnabled = true;
    }
    f.prefix = counters.GetOrderNumberPrefix();
    f.prefixOn = !f.prefix.isEmpty();
  }
  return f;
}

void ParamDialogModel::PickNumberingKind(ParamForm& form, int entry) {
  form.index[QStringLiteral("type_k")] = entry;
  const int kind = entry >= 0 && entry < OfferedNumberingKinds().size() ? OfferedNumberingKinds()[entry] : 0;
  form.nextNumberEnabled = false;
  if (KindUsesSharedCounter(kind) && m_ctx.db) {
    form.nextNumber = Int(vls::orders::OrderNumberCounters(*m_ctx.db).GetOrderNumberCounter());
    form.nextNumberEnabled = true;
  }
}

ParamCloseResult ParamDialogModel::Close(const ParamForm& form) {
  vls::Settings& s = m_ctx.settings;
  vls::SettingsStore& store = m_ctx.store;
  ParamCloseResult result;
  const auto text = [&form](const char* key) { return form.text.value(QLatin1String(key)); };
  const auto checked = [&form](const char* key) { return form.check.value(QLatin1String(key)); };
  const auto entry = [&form](const char* key) { return form.index.value(QLatin1String(key), -1); };
  const bool writable = store.isReadable();

  // A kind the list does not offer (one stored by hand or by an older
  // version) stays as it is unless the user picks another.
  const int typeEntry = entry("type_k");
  const int kind =
      typeEntry >= 0 && typeEntry < OfferedNumberingKinds().size() ? OfferedNumberingKinds()[typeEntry] : s.type_k;
  if (m_ctx.db) {
    vls::Transaction tx(*m_ctx.db);
    vls::orders::OrderNumberCounters counters(*m_ctx.db);
    counters.SetOrderNumberPrefix(form.prefixOn ? form.prefix.trimmed() : QString());
    if (writable && KindUsesSharedCounter(kind)) counters.SetOrderNumberCounter(vls::LeadingInt(form.nextNumber));
    tx.commit();
  }

  const bool oldSetka = s.Setka;
  const bool oldDayR = s.flDayR;
  const int oldDays = s.n_day;
  const int oldSearch = s.type_search;

  // Taken whether or not the stored options can be written.
  s.FileSave5 = text("FileSave5");
  s.FileSave1 = text("FileSave1");
  s.FileSave = text("FileSave");
  // Only kept for the stored options: the data folder never moves from here.
  s.FileSave3 = text("FileSave3");
  s.f_Peres = checked("f_Peres");
  s.construct_only_side = checked("construct_only_side") ? 1 : 0;
  s.nDigit = vls::LeadingInt(text("nDigit"));
  s.DefAng = vls::LeadingInt(text("DefAng"));
  s.flag1c = checked("flag1c") ? 1 : 0;
  // A stored position the list does not have selects nothing: -1 from here on.
  s.format1c = entry("format1c");
  s.set_optimized_cut = checked("set_optimized_cut") ? 1 : 0;
  s.save_on_server = checked("save_on_server") ? 1 : 0;
  s.name_numzak = checked("name_numzak") ? 1 : 0;
  s.vlt_port = vls::LeadingInt(text("vlt_port"));
  if (entry("type_search") >= 0) s.type_search = entry("type_search");
  result.listChanged = s.type_search != oldSearch;

  if (!writable) {
    result.storeError = store.location();
    return result;
  }

  const auto put = [&store](const char* key, const QString& value) { store.setValue(QLatin1String(key), value); };
  put("construct_only_side", Int(s.construct_only_side));
  put("type_search", Int(s.type_search));
  put("vlt_port", Int(s.vlt_port));
  put("FileSave", s.FileSave);
  put("FileSave1", s.FileSave1);
  put("FileSave2", s.FileSave2);
  put("FileSave3", s.FileSave3);
  put("FileSave4", s.FileSave4);
  put("FileSave5", s.FileSave5);
  put("format1c", Int(s.format1c));
  put("flag1c", Int(s.flag1c));
  put("name_numzak", Int(s.name_numzak));
  put("save_on_server", Int(s.save_on_server));
  put("set_optimized_cut", Int(s.set_optimized_cut));
  put("interface_lang", Int(s.LangIndex));
  put("nDigit", text("nDigit"));
  put("DefAng", text("DefAng"));
  put("Zoom", text("Zoom"));
  put("kolupak", text("kolupak"));

  for (const IntSetting& i : TypedIntegers) {
    put(i.key, text(i.key));
    s.*i.field = vls::LeadingInt(text(i.key));
  }
  for (const NumberSetting& n : TypedNumbers) {
    put(n.key, text(n.key));
    s.*n.field = vls::LeadingNumber(text(n.key));
  }
  for (const FlagSetting& c : CheckFlags) {
    put(c.key, Flag(checked(c.key)));
    s.*c.field = checked(c.key);
  }
  for (const PageCopies& p : CopyCounts) {
    put(p.key, text(p.key));
    s.*p.field = PrintCopies(vls::LeadingInt(text(p.key)));
  }

  // A percentage that as a whole is no number keeps the running fraction.
  put("kgarpun", text("kgarpun"));
  if (const std::optional<double> percent = vls::ParseNumberText(text("kgarpun"))) s.kgarpun = *percent / 100.0;
  put("KSObr", text("KSObr"));
  s.KSObr = vls::LeadingNumber(text("KSObr")) / 100.0;

  // The hidden lists of the measure of error and of the "K" numbering: a
  // stored position they do not have selects nothing and is written as -1.
  s.tPogr = entry("tPogr");
  put("tPogr", Int(s.tPogr));
  s.nopl_ang = vls::LeadingInt(text("nopl_ang"));
  put("nopl_ang", Int(s.nopl_ang));
  s.wotxod = vls::LeadingNumber(text("wotxod"));
  put("wotxod", Num(s.wotxod));
  s.f_errdot = vls::LeadingNumber(text("f_errdot"));
  put("f_errdot", Num(s.f_errdot));
  put("f_Peres", Flag(s.f_Peres));
  s.fl_office = entry("fl_office") == 0 ? 0 : 1;
  put("fl_office", Int(s.fl_office));
  s.fl_num_k = entry("fl_num_k");
  put("fl_num_k", Int(s.fl_num_k));
  s.type_k = kind;
  put("type_k", Int(s.type_k));
  put("test_num", text("test_num"));
  s.test_num = vls::LeadingInt(text("test_num"));
  put("test_side", text("test_side"));
  s.test_side = vls::LeadingInt(text("test_side"));
  if (const int days = vls::LeadingInt(text("Dayarch")); days >= 0) {
    put("Dayarch", text("Dayarch"));
    s.Dayarch = days;
  }
  // The proxy and the exchange interval are kept as they run.
  put("f_proxy", Int(s.f_proxy));
  put("port_proxy", Int(s.port_proxy));
  put("n_proxy", s.n_proxy);
  put("server_t", Int(s.server_t));
  if (const int count = vls::LeadingInt(text("IndexCount")); count > 0) {
    put("IndexCount", text("IndexCount"));
    s.IndexCount = Int(count);
  }
  s.fl_mirror = entry("fl_mirror") == 1;
  put("fl_mirror", Flag(s.fl_mirror));
  // The default baguette is written only while it is one of the live baguettes.
  if (m_ctx.db && s.id_chbaget != 0 && IsLiveBaguette(*m_ctx.db, s.id_chbaget)) put("id_chbaget", Int(s.id_chbaget));

  result.written = store.sync();
  if (!result.written) result.storeError = store.location();
  result.gridChanged = s.Setka != oldSetka;
  result.listChanged = result.listChanged || s.flDayR != oldDayR || s.n_day != oldDays;
  return result;
}

}  // namespace vls::settings
