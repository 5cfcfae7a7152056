#pragma once
// The running settings of the program: one field per setting, named exactly by
// its ini key or registry value (a few keep the member name the shell gives
// them: SqlServerMode, NetDealerMode, LangIndex, UserId, OrderGridLayout).
//
// The field initialisers are the values the main window starts with, before the
// ini file and the registry are read, and so the defaults of the ini keys. The
// ini reader (platform/inifile.h) and the registry stage read over them; the
// settings dialog writes them back. Which ini defaults every reading sets again
// is said by the key table of the ini reader (inifile.cpp).
//
// Kinds: integer settings are int, number settings double, texts QString. Ini
// "flags" are integer settings (0 neutral; each reader tests them its own way);
// registry flags are bool. An unset optional means "the control keeps the state
// its window gives it".

#include <QColor>
#include <QList>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// An entry of the component cache of the calculation, and of the list of default
// components that the ini file makes (where only name, id_comp, kol and vis_calc
// are used). A new record has empty texts and zero numbers.
struct comp_data {
  QString name;
  QString edizmer;
  int typecomp = 0;
  int id_comp = 0;
  int id_col = 0;
  double kol = 0.0;
  double sprice = 0.0;
  double sprice1 = 0.0;
  double sprice2 = 0.0;
  double sprice3 = 0.0;
  double sprice4 = 0.0;
  int vis_calc = 0;
};

namespace vls {

// Index of the first entry named exactly `name` (case-sensitive), or -1.
int FindDefaultComponent(const QList<comp_data>& components, QStringView name);

struct Settings {
  // ---- database and modes (ini) ----
  int SqlServerMode = 0;  // ini mssql_conn: the order database is the server database
  QString server = QStringLiteral("127.0.0.1");
  QString database = QStringLiteral("vls_db_test");
  QString ms_server1;
  QString ms_database1;
  int mssql_replication = 0;
  int NetDealerMode = 0;  // ini net_dealer
  // TLS of the server connection (libpq's sslmode): disable, allow, prefer,
  // require, verify-ca or verify-full. Empty: "require", or "prefer" when the
  // server is this machine (PgSslModeFor).
  QString db_sslmode;
  int LangIndex = 1;  // interface_lang: slot 0..7, chosen from the system language first
  int qwc_read = 0;
  int kqa_read = 0;

  // ---- main window and interface (ini) ----
  int wide_val = 0;
  std::optional<int> fontsize_main_table;  // only 8..12 are taken
  std::optional<int> table5_font_size;
  std::optional<int> table12_font_size;
  std::optional<int> tablecalc_font_size;
  int extended_main_table = 0;
  int view_dateintable = 0;
  int calc_two_row = 0;
  int adres_serach = 0;
  int wheel_block = 0;
  int show_client_tel = 0;
  QString check_opl;   // any value shows the paid-sum check "Сверка" (Button43)
  int xml_export = 0;  // only 1 takes effect
  QString currency;    // empty: the system locale's currency symbol
  QString currency1 = QStringLiteral(" коп");

  // Values of the ini keys that replace one text of the current language slot
  // (fax, ris, title_*, otgr1..7, garpun1..3), by key; the text table applies
  // them (vls::ApplyIniTexts).
  QHash<QString, QString> IniTexts;

  // ---- orders and order files (ini) ----
  int old_numzak = 0;
  int old_type_k = 0;
  int dis_autonumber = 0;
  int block_copy_numzak = 0;
  int copy_texture = 0;
  int copy_montdata = 0;
  int copy_montprim = 0;
  int replace_client = 0;
  int test_dogovor = 0;
  int test_extdnum = 0;
  int status_parent = 0;
  int check_mater = 0;
  int client_obrez = 0;
  int set_color = 1;
  int id_imageorder = 0;
  int pre_const_dis = 0;
  int erase_const = 0;
  int save_measures = 0;
  int noreset_onload = 0;
  int copy_adres_on_load = 0;
  int dis_changenumonload = 0;

  // ---- drawing, cutting and calculation (ini) ----
  int old_alg_round = 0;
  int check_measures = 1;
  int setdim_edit = 1;
  int step_usad = 0;  // 0..2
  int auto_solve_calc = 0;
  double crit_width = 1.0;  // 0.1..10
  int type_spis = 2;
  int view_client_p = 0;
  double kolupak = 1.5;
  int harpoon_pusad = 0;
  int id_garp_solve = 0;
  double min_price = 0.0;
  int calc_baget = 0;
  int sclad_block = 0;
  int block_spis = 0;
  int view_harpoon = 0;
  int adres_mont_in_schet = 0;
  int save_all_invoice = 0;
  int solve_balanceondolg = 1;
  int report_sale = 0;
  int piece_measure = 0;
  int easy_solve_zp = 0;
  double sx_def = 0.08;
  double sy_def = 0.08;
  int cut_width = 12;
  int id_garpun_def = 2;
  int zp_visible = 1;
  int type_print_cut = 1;

  // Default components made by the ini keys id_upak, id_shov and id_podlozhki;
  // the calculation finds them with FindDefaultComponent. The main window
  // empties the list once, before its first ini reading.
  QList<comp_data> DefaultComponents;

  // ---- printing and sheets (ini) ----
  int direct_print = 0;
  int print_ind1 = 1;
  int print_ind2 = 3;
  int print_ind3 = 2;
  int print_ind4 = 4;
  int print_ind5 = 5;
  int print_ind6 = 9;
  int print_ind7 = 10;
  int auto_status_onprint = 0;
  int dis_print_wdata = 0;
  int printprim_oneline = 0;
  int printprim_oneline_up = 0;
  int printcode_right = 0;
  int code_index = 0;
  int print_plan_up = 0;
  int adres_mont_up = 0;
  int bw_draft = 0;
  int nik_fax = 0;
  int nik_ris = 0;
  int max_logo = 0;
  int cap_ris = 1;
  double logo_width = 4.0;  // 1..6
  int print_onejpg = 0;

  // ---- exports (ini) ----
  double svg_zoom = 1.0;
  int view_angles_svg = 0;
  int dis_size_svg = 0;
  QString comand_f = QStringLiteral("F40000");
  int export_jpg = 0;
  int pdf_print1 = 1;
  int pdf_print2 = 1;
  int pdf_print3 = 1;
  int pdf_print4 = 1;
  int pdf_print5 = 1;
  int pdf_print6 = 1;
  int pdf_print7 = 1;
  int mont_adres1c = 1;
  int type_out_1c = 0;
  int type_ind_1c = 1;
  int id_color_def = 0;
  int id_faktura_def = 0;

  // ---- scanner and projector (ini) ----
  QString hdev_scaner;
  QString pid_scaner = QStringLiteral("VID_08FF&PID_0009");
  QString pid_scaner1 = QStringLiteral("VID_08FF&PID_0009");
  int scaner_log = 0;
  int scaner_laser_locate = 0;
  int scaner_set_status4 = 0;
  double table_x0 = 0.0;
  double table_y0 = 0.0;
  double table_angle = 0.0;

  // Colours (red, green, blue) of the six production-status labels of the
  // order card and the order list; set again by every ini reading.
  std::array<QColor, 6> StatusColors{QColor(240, 20, 10), QColor(128, 0, 128), QColor(0, 150, 40),
                                     QColor(0, 0, 255),   QColor(0, 0, 0),     QColor(100, 100, 100)};

  // ---- dealer and staff (registry) ----
  int UserId = 1;  // registry id_man
  QString nikdealer;
  QString id_client = QStringLiteral("0");
  QString id_man_cl;
  int id_manzamer = 0;

  // ---- cloud exchange and proxy (registry) ----
  int f_proxy = 0;  // on only when exactly 1
  QString n_proxy;
  int port_proxy = 0;
  QString u_proxy;
  QString p_proxy;     // secret: never logged or shown
  QString IndexCount;  // kept as the decimal text of the integer read
  int save_on_server = 1;
  int server_t = 0;
  QString user_log;
  QString user_pass;  // secret: never logged or shown
  QString luser = QStringLiteral("Admin");

  // ---- folders (registry) ----
  QString FileSave;
  QString FileSave1;
  QString FileSave2;
  QString FileSave3;  // stored by the settings dialog, never applied at start
  QString FileSave4;
  QString FileSave5;

  // ---- orders, numbering and the order list (registry) ----
  int name_numzak = 1;
  int type_k = 0;
  int fl_num_k = 1;
  int DefAng = 4;
  int day_plan = 2;
  bool flDayR = false;
  int n_day = 7;
  int DayR = 100;
  int type_search = 0;
  int maintable_dwidth = 200;
  bool Quit = false;
  bool fl_easyschet = false;
  bool fl_krit = false;
  bool flautoarch = false;
  int Dayarch = 0;
  int rezindex = 1;

  // ---- construction and drawing views (registry) ----
  int construct_only_side = 0;
  // On from the first start: a room whose outline crosses itself is never a
  // room, so a fresh install refuses such a solve before any setting is stored.
  bool f_Peres = true;
  int tPogr = 0;
  double PogrMax = 1.0;
  double f_errdot = 0.0;
  int nDigit = 1;
  double Zoom = 1.0;  // kept as a fraction (the registry holds percent)
  bool Setka = false;
  bool f_razm = true;
  bool fl_dugsol = false;
  double test_num = 0.0;  // read as an integer
  double test_side = 0.0;
  double test_ang = 0.0;
  int vis_image_shift = 0;
  bool fl_automeasure = true;
  bool fl_automeasure_frame = false;

  // ---- cutting, materials and money (registry) ----
  int set_optimized_cut = 1;
  bool fl_mirror = false;  // the registry stage presets it on
  double wotxod = 0.0;
  double SObr = 1.5;
  double KSObr = 0.5;  // kept as a fraction (the registry holds percent)
  int nopl_ang = 4;
  double kgarpun = 0.0;  // kept as a fraction
  double zpopl = 35.0;
  double zpmont = 35.0;
  int type_plensol = 1;
  bool fl_chbaget = false;
  int id_chbaget = 0;
  bool fl_autospis = false;  // also switched on by the ini key autospis
  double lminspis = 0.0;
  double kritplen = 0.0;
  double kritgarpun = 0.0;
  double kritcomp = 0.0;
  double vat_rate = 20.0;  // percent: the VAT the documents compute

  // ---- printing, sheets and exports (registry) ----
  int printpar = -1;
  std::optional<int> typeprint;
  int n_page1 = 0;
  int n_page2 = 0;
  int n_page3 = 0;
  int n_page4 = 0;
  int n_page5 = 0;
  int dis_usad_faks = 0;
  int dis_usad_ris = 0;
  int type_zero_coord = 0;
  std::optional<int> ort_direction;
  bool fl_checkkoord = false;
  bool fl_fotoprint = false;
  bool fl_colorview = false;
  bool fl_razmview = false;
  // 0 Microsoft Office, any other value OpenOffice; selects nothing on this
  // platform (every document opens in the desktop's spreadsheet program) but
  // is kept for the stored settings. A missing value names what this kind of
  // machine has: OpenOffice (LibreOffice), never Microsoft Office.
  int fl_office = 1;
  int format1c = 0;
  int flag1c = 0;
  int vlt_port = 11000;

  // ---- grid layouts (registry) ----
  QString OrderGridLayout;  // registry db1_h
  QString db2_h;
  QString db5_h;
  QString db10_h;
  QString db12_h;
  QString db15_h;
  QString db16_h;
  QString db18_h;
  QString db19_h;
  QString db21_h;
  QString gridschet_h;
  QString gridotgr_h;
  QString gridcalc_h;
};

// The currency text of the installation: the ini file's "currency", else the
// system locale's currency symbol.
QString CurrencyText(const Settings& settings);

// The currency of the amounts written with kopecks ("1234р. 56 коп", the
// amounts in Russian words): the ini file's "currency", else the locale's
// symbol where the locale counts in roubles, else "р." (a dollar sign
// between rouble words and kopecks would read as nonsense).
QString KopeckCurrencyText(const Settings& settings);

}  // namespace vls
