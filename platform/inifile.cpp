/*
 * Turns the bytes of a settings file into values of a Settings object, driven by a constant table
 * that pairs a key name with a function that stores its value and, for some keys, one that
 * restores the default. LoadIniSettings resets first, then has the bytes decoded, cut into lines
 * and split into pairs, and passes each pair to ApplyIniSetting, which looks the name up in a hash
 * built over the table. Pairs are applied in file order, so a repeated plain number or text key
 * ends with its last value, while the component keys add entries and two other keys need an entry
 * already there.
 */
#include "platform/inifile.h"

#include "platform/codepage.h"
#include "platform/numtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>
#include <vector>

namespace vls {
namespace {

using S = Settings;
using Applier = void (*)(Settings&, QStringView);
using Resetter = void (*)(Settings&);

// With Kept a value survives a later reading whose file no longer names the key; with EveryReading
// it falls back to the default in that case.
enum Reading { Kept, EveryReading };

// Both actions are plain function pointers, so template instances and captureless lambdas (turned
// into pointers by the leading +) fit the same constant table.
struct IniKey {
  // Must be unique in the table: the hash in keys() keeps the last row of a repeated name, so an
  // earlier row could no longer be reached.
  const char* name;
  Applier apply;   // nullptr: a text of the current language slot, kept in Settings::IniTexts
  Resetter reset;  // nullptr: the default is set once and an earlier reading's value is kept
};

// A Settings object that is never written to, so each member still holds its initial value from
// settings.h; the resets copy from it.
const Settings& defaults() {
  static const Settings d;
  return d;
}

// The member is a template argument, not a captured value, so each instance is an ordinary
// function whose address can stand in the table.
template <auto Member>
void resetMember(Settings& s) {
  s.*Member = defaults().*Member;
}

// Stores the number without a range check; a key with limits needs a function of its own in the
// table.
template <auto Member>
void setInt(Settings& s, QStringView v) {
  s.*Member = LeadingInt(v);
}

template <auto Member>
void setNumber(Settings& s, QStringView v) {
  s.*Member = LeadingNumber(v);
}

template <auto Member>
void setText(Settings& s, QStringView v) {
  // The view points into a line that is gone once the file is applied, so the setting takes its
  // own copy of the text.
  s.*Member = v.toString();
}

// print_ind1..7: only 0..6 are taken, and 6 stands for sheet kind 9.
template <auto Member>
void setPrintIndex(Settings& s, QStringView v) {
  const int n = LeadingInt(v);
  // "3" stores 3 and "6" stores 9, but "9" itself fails the test. A refused number leaves the
  // member as it was, which may be the value of an earlier line or reading and not the default.
  if (n >= 0 && n <= 6) s.*Member = n == 6 ? 9 : n;
}

// Gives nullptr for Kept, which ResetIniDefaults takes as the sign to leave the member alone.
template <auto Member>
constexpr Resetter resetOf(Reading reading) {
  return reading == EveryReading ? &resetMember<Member> : nullptr;
}

// Takes the member once and uses it for both storing and resetting, so the two functions of a row
// cannot point at different members.
template <auto Member>
constexpr IniKey intKey(const char* name, Reading reading = Kept) {
  return {name, &setInt<Member>, resetOf<Member>(reading)};
}

// Builds the same row as intKey; the different name changes nothing in how the value is read or
// reset.
template <auto Member>
constexpr IniKey optionalIntKey(const char* name, Reading reading = Kept) {
  return {name, &setInt<Member>, resetOf<Member>(reading)};
}

template <auto Member>
constexpr IniKey numberKey(const char* name, Reading reading = Kept) {
  return {name, &setNumber<Member>, resetOf<Member>(reading)};
}

template <auto Member>
constexpr IniKey textKey(const char* name, Reading reading = Kept) {
  return {name, &setText<Member>, resetOf<Member>(reading)};
}

template <auto Member>
constexpr IniKey printIndexKey(const char* name, Reading reading = Kept) {
  return {name, &setPrintIndex<Member>, resetOf<Member>(reading)};
}

// The null apply is what marks a slot text: ApplyIniSetting and IniTextKeyNames both test for it,
// so a key of another kind must always have an apply function.
constexpr IniKey slotTextKey(const char* name) { return {name, nullptr, nullptr}; }

// Appends an entry for each accepted line, even when one with the same key is already in the list.
// An id of zero or less adds nothing.
void addDefaultComponent(Settings& s, const char* key, QStringView v) {
  const int id = LeadingInt(v);
  if (id <= 0) return;
  comp_data entry;
  // The key name serves as the entry's name; firstUnderlay finds its entry by it, so the two
  // spellings must agree.
  entry.name = QString::fromLatin1(key);
  entry.id_comp = id;
  // Starting values: for the underlay, the keys kol_podlozhki and vis_calc_podlozhki overwrite
  // these two fields later.
  entry.kol = 0.0;
  entry.vis_calc = 1;
  s.DefaultComponents.append(entry);
}

// Null while the list has no such entry, and then kol_podlozhki and vis_calc_podlozhki are
// dropped: in the file they must come after id_podlozhki. The pointer leads into the list, so use
// it at once; the next append may move the entries.
comp_data* firstUnderlay(Settings& s) {
  const int i = FindDefaultComponent(s.DefaultComponents, u"id_podlozhki");
  return i < 0 ? nullptr : &s.DefaultComponents[i];
}

// Every key of the file: its name, how its value is taken, and whether every
// reading sets its default again. A key's default is the initial value of its
// member in Settings (settings.h); keys not marked EveryReading keep the value
// of an earlier reading.
const IniKey kIniKeys[] = {
    // Database and modes.
    intKey<&S::SqlServerMode>("mssql_conn"),
    textKey<&S::server>("server"),
    textKey<&S::database>("database"),
    textKey<&S::ms_server1>("ms_server1"),
    textKey<&S::ms_database1>("ms_database1", EveryReading),
    intKey<&S::mssql_replication>("mssql_replication"),
    intKey<&S::NetDealerMode>("net_dealer"),
    textKey<&S::db_sslmode>("db_sslmode"),
    {"interface_lang",
     +[](S& s, QStringView v) {
       // The text table has eight slots; any other value reads as Russian (0),
       // as the text table itself treats it.
       const int slot = LeadingInt(v);
       s.LangIndex = (slot >= 0 && slot <= 7) ? slot : 0;
     },
     nullptr},
    intKey<&S::qwc_read>("qwc_read"),
    intKey<&S::kqa_read>("kqa_read"),

    // Main window and interface.
    intKey<&S::wide_val>("wide_val"),
    {"fontsize_main_table",
     +[](S& s, QStringView v) {
       const int size = LeadingInt(v);
       // A size outside 8 to 12 is ignored, not moved to the nearest limit: "14" leaves the size
       // already set.
       if (size >= 8 && size <= 12) s.fontsize_main_table = size;
     },
     nullptr},
    optionalIntKey<&S::table5_font_size>("table5_font_size"),
    optionalIntKey<&S::table12_font_size>("table12_font_size"),
    optionalIntKey<&S::tablecalc_font_size>("tablecalc_font_size"),
    intKey<&S::extended_main_table>("extended_main_table", EveryReading),
    intKey<&S::view_dateintable>("view_dateintable", EveryReading),
    intKey<&S::calc_two_row>("calc_two_row"),
    intKey<&S::adres_serach>("adres_serach"),
    intKey<&S::wheel_block>("wheel_block"),
    intKey<&S::show_client_tel>("show_client_tel", EveryReading),
    textKey<&S::check_opl>("check_opl"),
    {"xml_export",
     +[](S& s, QStringView v) {
       // Only 1 has an effect. A line with 1 followed by one with 0 leaves the setting at 1; what
       // takes it back is the reset at the start of the next reading.
       if (LeadingInt(v) == 1) s.xml_export = 1;
     },
     &resetMember<&S::xml_export>},
    // Single texts of the current language slot, kept by key in Settings::IniTexts.
    slotTextKey("fax"),
    slotTextKey("ris"),
    slotTextKey("title_draft"),
    slotTextKey("title_gar"),
    slotTextKey("title_mont"),
    slotTextKey("otgr1"),
    slotTextKey("otgr2"),
    slotTextKey("otgr3"),
    slotTextKey("otgr4"),
    slotTextKey("otgr5"),
    slotTextKey("otgr6"),
    slotTextKey("otgr7"),
    slotTextKey("garpun1"),
    slotTextKey("garpun2"),
    slotTextKey("garpun3"),
    textKey<&S::currency>("currency"),
    textKey<&S::currency1>("currency1"),

    // Orders and order files.
    intKey<&S::old_numzak>("old_numzak", EveryReading),
    intKey<&S::old_type_k>("old_type_k", EveryReading),
    intKey<&S::dis_autonumber>("dis_autonumber"),
    intKey<&S::block_copy_numzak>("block_copy_numzak", EveryReading),
    intKey<&S::copy_texture>("copy_texture", EveryReading),
    intKey<&S::copy_montdata>("copy_montdata", EveryReading),
    intKey<&S::copy_montprim>("copy_montprim", EveryReading),
    intKey<&S::replace_client>("replace_client"),
    intKey<&S::test_dogovor>("test_dogovor"),
    intKey<&S::test_extdnum>("test_extdnum"),
    intKey<&S::status_parent>("status_parent", EveryReading),
    intKey<&S::check_mater>("check_mater", EveryReading),
    intKey<&S::client_obrez>("client_obrez"),
    intKey<&S::set_color>("set_color", EveryReading),
    intKey<&S::id_imageorder>("id_imageorder"),
    intKey<&S::pre_const_dis>("pre_const_dis", EveryReading),
    intKey<&S::erase_const>("erase_const", EveryReading),
    intKey<&S::save_measures>("save_measures"),
    intKey<&S::noreset_onload>("noreset_onload", EveryReading),
    intKey<&S::copy_adres_on_load>("copy_adres_on_load"),
    intKey<&S::dis_changenumonload>("dis_changenumonload"),

    // Drawing, cutting and calculation.
    intKey<&S::old_alg_round>("old_alg_round"),
    intKey<&S::check_measures>("check_measures", EveryReading),
    intKey<&S::setdim_edit>("setdim_edit", EveryReading),
    {"step_usad",
     +[](S& s, QStringView v) {
       // Cut to a whole number and checked while still a double, because converting a double too
       // large for an int is undefined. 1.9 gives 1, while 3 and -1 both give 2.
       const double n = std::trunc(LeadingNumber(v));
       s.step_usad = (n < 0 || n > 2) ? 2 : static_cast<int>(n);
     },
     &resetMember<&S::step_usad>},
    intKey<&S::auto_solve_calc>("auto_solve_calc", EveryReading),
    {"crit_width",
     +[](S& s, QStringView v) {
       const double w = LeadingNumber(v);
       // Moved to the nearest limit, unlike the font size above: 0 gives 0.1 and 25 gives 10.
       s.crit_width = w <= 0.1 ? 0.1 : (w > 10.0 ? 10.0 : w);
     },
     &resetMember<&S::crit_width>},
    intKey<&S::type_spis>("type_spis", EveryReading),
    intKey<&S::view_client_p>("view_client_p", EveryReading),
    {"id_upak", +[](S& s, QStringView v) { addDefaultComponent(s, "id_upak", v); }, nullptr},
    {"id_shov", +[](S& s, QStringView v) { addDefaultComponent(s, "id_shov", v); }, nullptr},
    {"id_podlozhki", +[](S& s, QStringView v) { addDefaultComponent(s, "id_podlozhki", v); }, nullptr},
    numberKey<&S::kolupak>("kolupak", EveryReading),
    {"kol_podlozhki",
     +[](S& s, QStringView v) {
       if (comp_data* e = firstUnderlay(s)) e->kol = LeadingNumber(v);
     },
     nullptr},
    {"vis_calc_podlozhki",
     +[](S& s, QStringView v) {
       if (comp_data* e = firstUnderlay(s)) e->vis_calc = LeadingInt(v);
     },
     nullptr},
    intKey<&S::harpoon_pusad>("harpoon_pusad", EveryReading),
    intKey<&S::id_garp_solve>("id_garp_solve"),
    numberKey<&S::min_price>("min_price"),
    intKey<&S::calc_baget>("calc_baget"),
    intKey<&S::sclad_block>("sclad_block", EveryReading),
    intKey<&S::block_spis>("block_spis"),
    intKey<&S::view_harpoon>("view_harpoon", EveryReading),
    intKey<&S::adres_mont_in_schet>("adres_mont_in_schet", EveryReading),
    intKey<&S::save_all_invoice>("save_all_invoice"),
    intKey<&S::solve_balanceondolg>("solve_balanceondolg", EveryReading),
    {"autospis",
     +[](S& s, QStringView v) {
       // The same setting as the registry value fl_autospis, read afterwards.
       if (LeadingInt(v) == 1) s.fl_autospis = true;
     },
     nullptr},
    intKey<&S::report_sale>("report_sale", EveryReading),
    intKey<&S::piece_measure>("piece_measure", EveryReading),
    intKey<&S::easy_solve_zp>("easy_solve_zp", EveryReading),
    numberKey<&S::sx_def>("sx_def"),
    numberKey<&S::sy_def>("sy_def"),
    intKey<&S::cut_width>("cut_width"),
    intKey<&S::id_garpun_def>("id_garpun_def"),
    intKey<&S::zp_visible>("zp_visible"),
    intKey<&S::type_print_cut>("type_print_cut"),

    // Printing and sheets.
    intKey<&S::direct_print>("direct_print", EveryReading),
    printIndexKey<&S::print_ind1>("print_ind1"),
    printIndexKey<&S::print_ind2>("print_ind2"),
    printIndexKey<&S::print_ind3>("print_ind3"),
    printIndexKey<&S::print_ind4>("print_ind4"),
    printIndexKey<&S::print_ind5>("print_ind5"),
    printIndexKey<&S::print_ind6>("print_ind6"),
    printIndexKey<&S::print_ind7>("print_ind7"),
    intKey<&S::auto_status_onprint>("auto_status_onprint"),
    intKey<&S::dis_print_wdata>("dis_print_wdata"),
    intKey<&S::printprim_oneline>("printprim_oneline", EveryReading),
    intKey<&S::printprim_oneline_up>("printprim_oneline_up", EveryReading),
    intKey<&S::printcode_right>("printcode_right", EveryReading),
    intKey<&S::code_index>("code_index", EveryReading),
    intKey<&S::print_plan_up>("print_plan_up", EveryReading),
    intKey<&S::adres_mont_up>("adres_mont_up", EveryReading),
    intKey<&S::bw_draft>("bw_draft"),
    intKey<&S::nik_fax>("nik_fax"),
    intKey<&S::nik_ris>("nik_ris"),
    intKey<&S::max_logo>("max_logo"),
    intKey<&S::cap_ris>("cap_ris"),
    {"logo_width",
     +[](S& s, QStringView v) {
       // The upper limit is applied here and the lower one on the next line: 8 gives 6 and 0.5
       // gives 1.
       const double w = std::min(LeadingNumber(v), 6.0);
       s.logo_width = w <= 1.0 ? 1.0 : w;
     },
     nullptr},
    intKey<&S::print_onejpg>("print_onejpg", EveryReading),

    // Exports.
    numberKey<&S::svg_zoom>("svg_zoom"),
    intKey<&S::view_angles_svg>("view_angles_svg"),
    intKey<&S::dis_size_svg>("dis_size_svg"),
    textKey<&S::comand_f>("comand_f"),
    intKey<&S::export_jpg>("export_jpg", EveryReading),
    intKey<&S::pdf_print1>("pdf_print1"),
    intKey<&S::pdf_print2>("pdf_print2"),
    intKey<&S::pdf_print3>("pdf_print3"),
    intKey<&S::pdf_print4>("pdf_print4"),
    intKey<&S::pdf_print5>("pdf_print5"),
    intKey<&S::pdf_print6>("pdf_print6"),
    intKey<&S::pdf_print7>("pdf_print7"),
    intKey<&S::mont_adres1c>("mont_adres1c"),
    intKey<&S::type_out_1c>("type_out_1c"),
    intKey<&S::type_ind_1c>("type_ind_1c"),
    intKey<&S::id_color_def>("id_color_def"),
    intKey<&S::id_faktura_def>("id_faktura_def"),

    // Scanner and projector.
    textKey<&S::hdev_scaner>("hdev_scaner"),
    textKey<&S::pid_scaner>("pid_scaner"),
    textKey<&S::pid_scaner1>("pid_scaner1"),
    intKey<&S::scaner_log>("scaner_log", EveryReading),
    intKey<&S::scaner_laser_locate>("scaner_laser_locate"),
    intKey<&S::scaner_set_status4>("scaner_set_status4", EveryReading),
    numberKey<&S::table_x0>("table_x0", EveryReading),
    numberKey<&S::table_y0>("table_y0", EveryReading),
    numberKey<&S::table_angle>("table_angle", EveryReading),
};

// Registry settings that every reading puts back to their defaults before the
// registry is read (fl_autospis also serves the ini key autospis).
const Resetter kRegistryResets[] = {
    &resetMember<&S::day_plan>,    &resetMember<&S::printpar>,     &resetMember<&S::zpopl>,
    &resetMember<&S::zpmont>,      &resetMember<&S::fl_office>,    &resetMember<&S::id_client>,
    &resetMember<&S::fl_autospis>, &resetMember<&S::fl_num_k>,     &resetMember<&S::type_k>,
    &resetMember<&S::kritplen>,    &resetMember<&S::kritgarpun>,   &resetMember<&S::kritcomp>,
    &resetMember<&S::nopl_ang>,    &resetMember<&S::lminspis>,     &resetMember<&S::fl_dugsol>,
    &resetMember<&S::f_razm>,      &resetMember<&S::tPogr>,        &resetMember<&S::DayR>,
    &resetMember<&S::n_day>,       &resetMember<&S::SObr>,         &resetMember<&S::KSObr>,
    &resetMember<&S::PogrMax>,     &resetMember<&S::StatusColors>,
};

// Built at the first call and kept for the life of the program. The pointers stay valid because
// they lead into the static table, which never changes.
const QHash<QString, const IniKey*>& keys() {
  static const QHash<QString, const IniKey*> k = [] {
    QHash<QString, const IniKey*> byName;
    for (const IniKey& key : kIniKeys) byName.insert(QString::fromLatin1(key.name), &key);
    return byName;
  }();
  return k;
}

QString decodeIniText(const QByteArray& bytes) {
  // The three bytes of the mark are left out; kept, they would become part of the first name, and
  // the exact lookup would miss it.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // The mark is already known to be one of the two, so its first byte is enough to tell the byte
    // order.
    const auto encoding = bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    QStringDecoder decode(encoding, QStringConverter::Flag::Default);
    // The test above guarantees the two bytes that sliced drops here.
    return decode(QByteArrayView(bytes).sliced(2));
  }
  // Nothing is guessed from the content: UTF-8 text saved without a mark is read as Windows-1251
  // too. The key names are ASCII and come out right either way, but other letters in values do
  // not.
  return fromCp1251(bytes);
}

}  // namespace

// Empty lines are kept, and a break at the very end adds no further line: "a", CR LF, CR LF, "b"
// gives "a", "" and "b".
QStringList IniFileLines(const QByteArray& bytes) {
  const QString text = decodeIniText(bytes);
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Takes a last line that has no break after it.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

std::optional<IniLine> SplitIniLine(QStringView line) {
  // The length is tested first, so front() is never asked of an empty view. The shortest line that
  // passes is of the form "a=b".
  if (line.size() <= 2 || line.front() == u'#') return std::nullopt;
  const qsizetype eq = line.indexOf(u'=');
  // Covers both a line without "=" (-1) and one that starts with it (0), which has no name.
  if (eq <= 0) return std::nullopt;
  IniLine out;
  out.name = line.left(eq).toString();
  for (const QChar c : line.sliced(eq + 1))
    if (c != u'=') out.value.append(c);
  // "ab=" and "a==" both end here, so a line cannot set a text to empty; the setting keeps what it
  // had.
  if (out.value.isEmpty()) return std::nullopt;
  return out;
}

// Each IniLine owns its strings, so the result outlives the lines it was split from. Repeated
// names all stay in the list, for the caller to apply in turn.
QList<IniLine> ParseIniFile(const QByteArray& bytes) {
  QList<IniLine> out;
  for (const QString& line : IniFileLines(bytes))
    if (auto split = SplitIniLine(line)) out.append(std::move(*split));
  return out;
}

// Has to run before the lines are applied, or it would undo them.
void ResetIniDefaults(Settings& s) {
  for (const IniKey& key : kIniKeys)
    if (key.reset) key.reset(s);
  // Registry values read into the object before this call are lost. The autospis row has no reset
  // of its own, as fl_autospis is put back here.
  for (const Resetter reset : kRegistryResets) reset(s);
}

// True means that the name is a key, not that the value was taken: "fontsize_main_table=20"
// returns true and changes nothing.
bool ApplyIniSetting(Settings& settings, QStringView name, QStringView value) {
  const auto& k = keys();
  const auto it = k.constFind(name.toString());
  if (it == k.cend()) return false;
  // The first star gives the pointer stored in the hash, the second the table row.
  const IniKey& key = **it;
  if (key.apply)
    key.apply(settings, value);
  else
    settings.IniTexts.insert(it.key(), value.toString());
  return true;
}

bool LoadIniSettings(Settings& settings, const QString& path) {
  // Comes before the path is looked at, so a missing or unreadable file also leaves the defaults
  // and not the values of the reading before.
  ResetIniDefaults(settings);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
  // An empty file gives no lines and still counts as read.
  const QByteArray bytes = file.readAll();
  // The result is ignored on purpose of the format: an unknown name is passed over and the lines
  // after it still apply.
  for (const IniLine& line : ParseIniFile(bytes)) ApplyIniSetting(settings, line.name, line.value);
  return true;
}

// Keeps the order Qt gives, and drops a repeated folder at its later place, so the first mention
// decides its rank.
QStringList IniFileFolders() {
  QStringList folders;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    if (QDir::isAbsolutePath(folder) && !folders.contains(folder)) folders.append(folder);
  return folders;
}

QString FindIniFile(const QStringList& folders) {
  for (const QString& folder : folders) {
    // Checked again here because a caller may pass a list that IniFileFolders did not make.
    if (!QDir::isAbsolutePath(folder)) continue;
    const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(IniFileName)));
    // A folder of that name does not count, and the search goes on. Whether the file can be opened
    // is not tested: the first one found is the answer, and LoadIniSettings does not try the next.
    if (file.isFile()) return file.absoluteFilePath();
  }
  // LoadIniSettings takes the empty path as no file.
  return {};
}

// Collects the rows without an apply function, in table order. The list is static because the
// returned span only points into it; a local one would be gone on return.
std::span<const char* const> IniTextKeyNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> list;
    for (const IniKey& key : kIniKeys)
      if (!key.apply) list.push_back(key.name);
    return list;
  }();
  return names;
}

}  // namespace vls
