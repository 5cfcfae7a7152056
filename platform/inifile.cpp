#include "platform/inifile.h"

#include "platform/codepage.h"
#include "platform/numtext.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <array>
#include <cmath>

namespace vls {
namespace {

using Applier = void (*)(Settings&, QStringView);

template <auto Member>
void setInt(Settings& s, QStringView v)
{
    s.*Member = LeadingInt(v);
}

template <auto Member>
void setNumber(Settings& s, QStringView v)
{
    s.*Member = LeadingNumber(v);
}

template <auto Member>
void setText(Settings& s, QStringView v)
{
    s.*Member = v.toString();
}

template <auto Member>
void setOptionalInt(Settings& s, QStringView v)
{
    s.*Member = LeadingInt(v);
}

// print_ind1..7: only 0..6 are taken, and 6 stands for sheet kind 9.
template <auto Member>
void setPrintIndex(Settings& s, QStringView v)
{
    const int n = LeadingInt(v);
    if (n >= 0 && n <= 6)
        s.*Member = n == 6 ? 9 : n;
}

void addDefaultComponent(Settings& s, const char* key, QStringView v)
{
    const int id = LeadingInt(v);
    if (id <= 0)
        return;
    comp_data entry;
    entry.name = QString::fromLatin1(key);
    entry.id_comp = id;
    entry.kol = 0.0;
    entry.vis_calc = 1;
    s.DefaultComponents.append(entry);
}

comp_data* firstUnderlay(Settings& s)
{
    const int i = FindDefaultComponent(s.DefaultComponents, u"id_podlozhki");
    return i < 0 ? nullptr : &s.DefaultComponents[i];
}

constexpr std::array<const char*, 15> kTextKeys{
    "fax",   "ris",   "title_draft", "title_gar", "title_mont", "otgr1",   "otgr2",  "otgr3",
    "otgr4", "otgr5", "otgr6",       "otgr7",     "garpun1",    "garpun2", "garpun3",
};

using S = Settings;

QHash<QString, Applier> buildKeys()
{
    QHash<QString, Applier> k;
    auto add = [&k](const char* key, Applier a) { k.insert(QString::fromLatin1(key), a); };

    // Database and modes.
    add("mssql_conn", &setInt<&S::SqlServerMode>);
    add("server", &setText<&S::server>);
    add("database", &setText<&S::database>);
    add("ms_server1", &setText<&S::ms_server1>);
    add("ms_database1", &setText<&S::ms_database1>);
    add("mssql_replication", &setInt<&S::mssql_replication>);
    add("net_dealer", &setInt<&S::NetDealerMode>);
    add("interface_lang", [](S& s, QStringView v) {
        // The text table has eight slots; any other value reads as Russian (0),
        // as the text table itself treats it.
        const int slot = LeadingInt(v);
        s.LangIndex = (slot >= 0 && slot <= 7) ? slot : 0;
    });
    add("qwc_read", &setInt<&S::qwc_read>);
    add("kqa_read", &setInt<&S::kqa_read>);

    // Main window and interface.
    add("wide_val", &setInt<&S::wide_val>);
    add("fontsize_main_table", [](S& s, QStringView v) {
        const int size = LeadingInt(v);
        if (size >= 8 && size <= 12)
            s.fontsize_main_table = size;
    });
    add("table5_font_size", &setOptionalInt<&S::table5_font_size>);
    add("table12_font_size", &setOptionalInt<&S::table12_font_size>);
    add("tablecalc_font_size", &setOptionalInt<&S::tablecalc_font_size>);
    add("extended_main_table", &setInt<&S::extended_main_table>);
    add("view_dateintable", &setInt<&S::view_dateintable>);
    add("calc_two_row", &setInt<&S::calc_two_row>);
    add("adres_serach", &setInt<&S::adres_serach>);
    add("wheel_block", &setInt<&S::wheel_block>);
    add("show_client_tel", &setInt<&S::show_client_tel>);
    add("check_opl", &setText<&S::check_opl>);
    add("xml_export", [](S& s, QStringView v) {
        if (LeadingInt(v) == 1)
            s.xml_export = 1;
    });
    add("currency", &setText<&S::currency>);
    add("currency1", &setText<&S::currency1>);
    for (const char* key : kTextKeys)
        k.insert(QString::fromLatin1(key), nullptr);  // kept by key, see ApplyIniSetting

    // Orders and order files.
    add("old_numzak", &setInt<&S::old_numzak>);
    add("old_type_k", &setInt<&S::old_type_k>);
    add("dis_autonumber", &setInt<&S::dis_autonumber>);
    add("block_copy_numzak", &setInt<&S::block_copy_numzak>);
    add("copy_texture", &setInt<&S::copy_texture>);
    add("copy_montdata", &setInt<&S::copy_montdata>);
    add("copy_montprim", &setInt<&S::copy_montprim>);
    add("replace_client", &setInt<&S::replace_client>);
    add("test_dogovor", &setInt<&S::test_dogovor>);
    add("test_extdnum", &setInt<&S::test_extdnum>);
    add("status_parent", &setInt<&S::status_parent>);
    add("check_mater", &setInt<&S::check_mater>);
    add("client_obrez", &setInt<&S::client_obrez>);
    add("set_color", &setInt<&S::set_color>);
    add("id_imageorder", &setInt<&S::id_imageorder>);
    add("pre_const_dis", &setInt<&S::pre_const_dis>);
    add("erase_const", &setInt<&S::erase_const>);
    add("save_measures", &setInt<&S::save_measures>);
    add("noreset_onload", &setInt<&S::noreset_onload>);
    add("copy_adres_on_load", &setInt<&S::copy_adres_on_load>);
    add("dis_changenumonload", &setInt<&S::dis_changenumonload>);

    // Drawing, cutting and calculation.
    add("old_alg_round", &setInt<&S::old_alg_round>);
    add("check_measures", &setInt<&S::check_measures>);
    add("setdim_edit", &setInt<&S::setdim_edit>);
    add("step_usad", [](S& s, QStringView v) {
        const double n = std::trunc(LeadingNumber(v));
        s.step_usad = (n < 0 || n > 2) ? 2 : static_cast<int>(n);
    });
    add("auto_solve_calc", &setInt<&S::auto_solve_calc>);
    add("crit_width", [](S& s, QStringView v) {
        const double w = LeadingNumber(v);
        s.crit_width = w <= 0.1 ? 0.1 : (w > 10.0 ? 10.0 : w);
    });
    add("type_spis", &setInt<&S::type_spis>);
    add("view_client_p", &setInt<&S::view_client_p>);
    add("id_upak", [](S& s, QStringView v) { addDefaultComponent(s, "id_upak", v); });
    add("id_shov", [](S& s, QStringView v) { addDefaultComponent(s, "id_shov", v); });
    add("id_podlozhki", [](S& s, QStringView v) { addDefaultComponent(s, "id_podlozhki", v); });
    add("kolupak", &setNumber<&S::kolupak>);
    add("kol_podlozhki", [](S& s, QStringView v) {
        if (comp_data* e = firstUnderlay(s))
            e->kol = LeadingNumber(v);
    });
    add("vis_calc_podlozhki", [](S& s, QStringView v) {
        if (comp_data* e = firstUnderlay(s))
            e->vis_calc = LeadingInt(v);
    });
    add("harpoon_pusad", &setInt<&S::harpoon_pusad>);
    add("id_garp_solve", &setInt<&S::id_garp_solve>);
    add("min_price", &setNumber<&S::min_price>);
    add("calc_baget", &setInt<&S::calc_baget>);
    add("sclad_block", &setInt<&S::sclad_block>);
    add("block_spis", &setInt<&S::block_spis>);
    add("view_harpoon", &setInt<&S::view_harpoon>);
    add("adres_mont_in_schet", &setInt<&S::adres_mont_in_schet>);
    add("save_all_invoice", &setInt<&S::save_all_invoice>);
    add("solve_balanceondolg", &setInt<&S::solve_balanceondolg>);
    add("autospis", [](S& s, QStringView v) {
        // The same setting as the registry value fl_autospis, read afterwards.
        if (LeadingInt(v) == 1)
            s.fl_autospis = true;
    });
    add("report_sale", &setInt<&S::report_sale>);
    add("piece_measure", &setInt<&S::piece_measure>);
    add("easy_solve_zp", &setInt<&S::easy_solve_zp>);
    add("sx_def", &setNumber<&S::sx_def>);
    add("sy_def", &setNumber<&S::sy_def>);
    add("cut_width", &setInt<&S::cut_width>);
    add("id_garpun_def", &setInt<&S::id_garpun_def>);
    add("zp_visible", &setInt<&S::zp_visible>);
    add("type_print_cut", &setInt<&S::type_print_cut>);

    // Printing and sheets.
    add("direct_print", &setInt<&S::direct_print>);
    add("print_ind1", &setPrintIndex<&S::print_ind1>);
    add("print_ind2", &setPrintIndex<&S::print_ind2>);
    add("print_ind3", &setPrintIndex<&S::print_ind3>);
    add("print_ind4", &setPrintIndex<&S::print_ind4>);
    add("print_ind5", &setPrintIndex<&S::print_ind5>);
    add("print_ind6", &setPrintIndex<&S::print_ind6>);
    add("print_ind7", &setPrintIndex<&S::print_ind7>);
    add("auto_status_onprint", &setInt<&S::auto_status_onprint>);
    add("dis_print_wdata", &setInt<&S::dis_print_wdata>);
    add("printprim_oneline", &setInt<&S::printprim_oneline>);
    add("printprim_oneline_up", &setInt<&S::printprim_oneline_up>);
    add("printcode_right", &setInt<&S::printcode_right>);
    add("code_index", &setInt<&S::code_index>);
    add("print_plan_up", &setInt<&S::print_plan_up>);
    add("adres_mont_up", &setInt<&S::adres_mont_up>);
    add("bw_draft", &setInt<&S::bw_draft>);
    add("nik_fax", &setInt<&S::nik_fax>);
    add("nik_ris", &setInt<&S::nik_ris>);
    add("max_logo", &setInt<&S::max_logo>);
    add("cap_ris", &setInt<&S::cap_ris>);
    add("logo_width", [](S& s, QStringView v) {
        const double w = std::min(LeadingNumber(v), 6.0);
        s.logo_width = w <= 1.0 ? 1.0 : w;
    });
    add("print_onejpg", &setInt<&S::print_onejpg>);

    // Exports.
    add("svg_zoom", &setNumber<&S::svg_zoom>);
    add("view_angles_svg", &setInt<&S::view_angles_svg>);
    add("dis_size_svg", &setInt<&S::dis_size_svg>);
    add("comand_f", &setText<&S::comand_f>);
    add("export_jpg", &setInt<&S::export_jpg>);
    add("pdf_print1", &setInt<&S::pdf_print1>);
    add("pdf_print2", &setInt<&S::pdf_print2>);
    add("pdf_print3", &setInt<&S::pdf_print3>);
    add("pdf_print4", &setInt<&S::pdf_print4>);
    add("pdf_print5", &setInt<&S::pdf_print5>);
    add("pdf_print6", &setInt<&S::pdf_print6>);
    add("pdf_print7", &setInt<&S::pdf_print7>);
    add("mont_adres1c", &setInt<&S::mont_adres1c>);
    add("type_out_1c", &setInt<&S::type_out_1c>);
    add("type_ind_1c", &setInt<&S::type_ind_1c>);
    add("id_color_def", &setInt<&S::id_color_def>);
    add("id_faktura_def", &setInt<&S::id_faktura_def>);

    // Scanner and projector.
    add("hdev_scaner", &setText<&S::hdev_scaner>);
    add("pid_scaner", &setText<&S::pid_scaner>);
    add("pid_scaner1", &setText<&S::pid_scaner1>);
    add("scaner_log", &setInt<&S::scaner_log>);
    add("scaner_laser_locate", &setInt<&S::scaner_laser_locate>);
    add("scaner_set_status4", &setInt<&S::scaner_set_status4>);
    add("table_x0", &setNumber<&S::table_x0>);
    add("table_y0", &setNumber<&S::table_y0>);
    add("table_angle", &setNumber<&S::table_angle>);
    return k;
}

const QHash<QString, Applier>& keys()
{
    static const QHash<QString, Applier> k = buildKeys();
    return k;
}

QString decodeIniText(const QByteArray& bytes)
{
    const auto starts = [&bytes](const char* bom, qsizetype n) {
        return bytes.size() >= n && std::equal(bom, bom + n, bytes.constData());
    };
    if (starts("\xEF\xBB\xBF", 3))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        const auto encoding = bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decode(encoding, QStringConverter::Flag::Default);
        return decode(QByteArrayView(bytes).sliced(2));
    }
    return fromCp1251(bytes);
}

}  // namespace

QStringList IniFileLines(const QByteArray& bytes)
{
    const QString text = decodeIniText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<IniLine> SplitIniLine(QStringView line)
{
    if (line.size() <= 2 || line.front() == u'#')
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    IniLine out;
    out.name = line.left(eq).toString();
    for (const QChar c : line.sliced(eq + 1))
        if (c != u'=')
            out.value.append(c);
    if (out.value.isEmpty())
        return std::nullopt;
    return out;
}

QList<IniLine> ParseIniFile(const QByteArray& bytes)
{
    QList<IniLine> out;
    for (const QString& line : IniFileLines(bytes))
        if (auto split = SplitIniLine(line))
            out.append(std::move(*split));
    return out;
}

void ResetIniDefaults(Settings& s)
{
    const Settings d;
    // Ini settings set again by every reading.
    s.ms_database1 = d.ms_database1;
    s.extended_main_table = d.extended_main_table;
    s.view_dateintable = d.view_dateintable;
    s.show_client_tel = d.show_client_tel;
    s.xml_export = d.xml_export;
    s.old_numzak = d.old_numzak;
    s.old_type_k = d.old_type_k;
    s.block_copy_numzak = d.block_copy_numzak;
    s.copy_texture = d.copy_texture;
    s.copy_montdata = d.copy_montdata;
    s.copy_montprim = d.copy_montprim;
    s.status_parent = d.status_parent;
    s.check_mater = d.check_mater;
    s.set_color = d.set_color;
    s.pre_const_dis = d.pre_const_dis;
    s.erase_const = d.erase_const;
    s.noreset_onload = d.noreset_onload;
    s.check_measures = d.check_measures;
    s.setdim_edit = d.setdim_edit;
    s.step_usad = d.step_usad;
    s.auto_solve_calc = d.auto_solve_calc;
    s.crit_width = d.crit_width;
    s.type_spis = d.type_spis;
    s.view_client_p = d.view_client_p;
    s.kolupak = d.kolupak;
    s.harpoon_pusad = d.harpoon_pusad;
    s.sclad_block = d.sclad_block;
    s.view_harpoon = d.view_harpoon;
    s.adres_mont_in_schet = d.adres_mont_in_schet;
    s.solve_balanceondolg = d.solve_balanceondolg;
    s.report_sale = d.report_sale;
    s.piece_measure = d.piece_measure;
    s.easy_solve_zp = d.easy_solve_zp;
    s.direct_print = d.direct_print;
    s.printprim_oneline = d.printprim_oneline;
    s.printprim_oneline_up = d.printprim_oneline_up;
    s.printcode_right = d.printcode_right;
    s.code_index = d.code_index;
    s.print_plan_up = d.print_plan_up;
    s.adres_mont_up = d.adres_mont_up;
    s.print_onejpg = d.print_onejpg;
    s.export_jpg = d.export_jpg;
    s.scaner_log = d.scaner_log;
    s.scaner_set_status4 = d.scaner_set_status4;
    s.table_x0 = d.table_x0;
    s.table_y0 = d.table_y0;
    s.table_angle = d.table_angle;

    // Registry settings put back to their defaults before the registry is read
    // (fl_autospis also serves the ini key autospis).
    s.day_plan = d.day_plan;
    s.printpar = d.printpar;
    s.zpopl = d.zpopl;
    s.zpmont = d.zpmont;
    s.fl_office = d.fl_office;
    s.id_client = d.id_client;
    s.fl_autospis = d.fl_autospis;
    s.fl_num_k = d.fl_num_k;
    s.type_k = d.type_k;
    s.kritplen = d.kritplen;
    s.kritgarpun = d.kritgarpun;
    s.kritcomp = d.kritcomp;
    s.nopl_ang = d.nopl_ang;
    s.lminspis = d.lminspis;
    s.fl_dugsol = d.fl_dugsol;
    s.f_razm = d.f_razm;
    s.tPogr = d.tPogr;
    s.DayR = d.DayR;
    s.n_day = d.n_day;
    s.SObr = d.SObr;
    s.KSObr = d.KSObr;
    s.PogrMax = d.PogrMax;

    s.StatusColors = d.StatusColors;
}

bool ApplyIniSetting(Settings& settings, QStringView name, QStringView value)
{
    const auto& k = keys();
    const auto it = k.constFind(name.toString());
    if (it == k.cend())
        return false;
    if (*it)
        (*it)(settings, value);
    else
        settings.IniTexts.insert(it.key(), value.toString());
    return true;
}

bool LoadIniSettings(Settings& settings, const QString& path)
{
    ResetIniDefaults(settings);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    for (const IniLine& line : ParseIniFile(bytes))
        ApplyIniSetting(settings, line.name, line.value);
    return true;
}

std::span<const char* const> IniTextKeyNames() { return kTextKeys; }

}  // namespace vls
