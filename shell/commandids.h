#pragma once

#include <QMetaType>
#include <QString>

#include <cstring>

namespace vls::shell {

// The id of a main-window command: the object name of its menu item or of
// the control that runs it, as the dealer's layouts, the text table and the
// menu table know it. The registry takes nothing else, and the constants
// below are the only ids there are, so a misspelt command does not compile.
class CommandId {
 public:
  constexpr CommandId() = default;
  consteval explicit CommandId(const char* utf8) : m_id(utf8) {}

  QString toString() const { return QString::fromUtf8(m_id); }
  const char* utf8() const { return m_id; }
  bool isEmpty() const { return *m_id == '\0'; }

  friend bool operator==(CommandId a, CommandId b) { return a.m_id == b.m_id || std::strcmp(a.m_id, b.m_id) == 0; }
  // Written as its id, to a log or a test's message.
  template <class Stream>
  friend auto operator<<(Stream& out, CommandId id) -> decltype(out << "") {
    return out << id.m_id;
  }

 private:
  const char* m_id = "";
};

// Every command and menu of the main window. The values are the entries'
// object names and never change: saved layouts, the text table and the menu
// table address the entries by them.
namespace cmd {

// «Заказ»
inline constexpr CommandId OrdersMenu{"menu_orders"};
inline constexpr CommandId NewOrder{"menu_new_zak"};
inline constexpr CommandId LoadOrderFile{"menu_load_zak"};
inline constexpr CommandId SaveOrderFile{"menu_save_zak"};
inline constexpr CommandId CopyOrder{"menu_copy_zak"};
inline constexpr CommandId DeleteOrder{"menu_del_zak"};
inline constexpr CommandId OrdersMenuSeparator{"N11"};
inline constexpr CommandId Exit{"N6"};

// «Справочники»
inline constexpr CommandId ReferenceMenu{"N18"};
inline constexpr CommandId Clients{"N14"};
inline constexpr CommandId DealerDetails{"N57"};
inline constexpr CommandId Users{"N22"};
inline constexpr CommandId Branches{"N26"};
inline constexpr CommandId Factories{"N66"};
inline constexpr CommandId Stores{"N67"};
inline constexpr CommandId ReferenceMenuSeparator{"N12"};
inline constexpr CommandId TextureEditor{"MenuFakt"};
inline constexpr CommandId InterchangeableTextures{"MenuChageFakt"};
inline constexpr CommandId TextureVisibility{"N56"};
inline constexpr CommandId ImportTextures{"N9"};
inline constexpr CommandId ExportTextures{"N19"};
inline constexpr CommandId ExchangeExport{"N1C1"};
inline constexpr CommandId ComponentTypes{"menu_typecompl"};
inline constexpr CommandId Links{"MenuBounds"};
inline constexpr CommandId Prices{"prices1"};
inline constexpr CommandId DocumentNumbers{"N24"};
inline constexpr CommandId ArtPrintCatalogue{"Menu_image_db"};
inline constexpr CommandId ApplyCatalogue{"DBApply"};
inline constexpr CommandId PublishCatalogue{"android1"};
inline constexpr CommandId RemoteDataLoad{"MenuRemooteDataload"};

// «Склад»
inline constexpr CommandId Warehouse{"MenuSclad"};

// «Архив»
inline constexpr CommandId ArchiveMenu{"N15"};
inline constexpr CommandId ArchivePeriod{"N16"};
inline constexpr CommandId OpenArchive{"N17"};

// «Документы»
inline constexpr CommandId DocumentsMenu{"N36"};
inline constexpr CommandId Contract{"N37"};
inline constexpr CommandId WorkOrder{"N58"};
inline constexpr CommandId SalesReceipt{"N59"};
inline constexpr CommandId CashOrder{"Menu_orderKO"};
inline constexpr CommandId Warranty{"N38"};
inline constexpr CommandId AcceptanceAct{"N39"};
inline constexpr CommandId MaterialsStatement{"Vedmaterial"};

// «Аналитика»
inline constexpr CommandId AnalyticsMenu{"N2"};
inline constexpr CommandId OrderStates{"N20"};
inline constexpr CommandId ContractControl{"N61"};
inline constexpr CommandId AnalyticsSeparator1{"N41"};
inline constexpr CommandId Reports{"N3"};
inline constexpr CommandId DealerCeilingsReport{"N35"};
inline constexpr CommandId OrderMaterialsReport{"N40"};
inline constexpr CommandId SpecificationsReport{"Menu_otch_spec_zak"};
inline constexpr CommandId PaymentsReport{"Menuoplotch"};
inline constexpr CommandId AnalyticsSeparator2{"N42"};
inline constexpr CommandId DefectInspection{"N29"};
inline constexpr CommandId AnalyticsSeparator3{"N43"};
inline constexpr CommandId TexturesReport{"N7"};
inline constexpr CommandId TexturesDealersReport{"N8"};
inline constexpr CommandId AnalyticsSeparator4{"N44"};
inline constexpr CommandId ComponentsReport{"N32"};
inline constexpr CommandId PurchaseSaleReport{"N33"};
inline constexpr CommandId PurchaseSaleReport2{"N45"};
inline constexpr CommandId SalesReport{"N34"};
inline constexpr CommandId RemnantsReport{"N46"};
inline constexpr CommandId MaterialsPeriodReport{"N55"};
inline constexpr CommandId AnalyticsSeparator5{"N1"};
inline constexpr CommandId SalaryReport{"MenuZP"};
inline constexpr CommandId DailyPayReport{"N70"};
inline constexpr CommandId ShipmentsReport{"N30"};
inline constexpr CommandId WriteOffErrorsReport{"menu_error_spis"};

// «Планирование»
inline constexpr CommandId PlanningMenu{"MenuPlanning"};
inline constexpr CommandId PlanProduction{"menu_plan_prod"};
inline constexpr CommandId PlanMounting{"menu_plan_mount"};

// «Калькуляция», «Настройки»
inline constexpr CommandId CalcSheet{"MenuCalc"};
inline constexpr CommandId Settings{"N4"};

// «Справка»
inline constexpr CommandId HelpMenu{"N60"};
inline constexpr CommandId CheckUpdates{"N63"};
inline constexpr CommandId Support{"N64"};
inline constexpr CommandId VideoChannel{"MenuVideoChannel"};
inline constexpr CommandId About{"N5"};

// Commands of tool bars, button rows and pop-up menus.
inline constexpr CommandId LoadOrderFromServer{"ToolButton_load_server"};
// The same commands under the ids other layouts give them.
inline constexpr CommandId LoadOrderFromServerAlias{"ToolButton13"};
inline constexpr CommandId SaveOrderToServerAlias{"ToolButton24"};
inline constexpr CommandId SaveOrderToServer{"ToolButton_save_server"};
inline constexpr CommandId MailOrder{"email1"};
inline constexpr CommandId ExportOrderXml{"XML1"};
// The letter С in the two button names is the Cyrillic Es.
inline constexpr CommandId ExportOrderToolCard{"Tool1С"};
inline constexpr CommandId ExportOrderToolList{"Tool1С_1"};
inline constexpr CommandId ExportOrderPopup{"Menu_export_1c"};
inline constexpr CommandId ImportDrawing{"ToolImportFromAuto"};
inline constexpr CommandId PrintPack{"Menu_print_pack"};
inline constexpr CommandId Calculate{"ToolButton5"};
inline constexpr CommandId DeleteAllPositions{"BitBtn40"};
// The calculation tab's price refresh and the spreadsheets of its estimate.
inline constexpr CommandId UpdateOrderPrices{"ToolButton76"};
inline constexpr CommandId ExportFullCalc{"ToolButton72"};
inline constexpr CommandId CalcSheetTool{"ToolButton69"};
inline constexpr CommandId StockCalcSheet{"Tool_calc_sclad"};
inline constexpr CommandId CombinedCeiling{"ToolButton100"};
inline constexpr CommandId CombinedDesign{"BitBtn3"};
inline constexpr CommandId ContourEditor{"ToolButton64"};
inline constexpr CommandId ContourEditorShapes{"ToolButton41"};
inline constexpr CommandId Show3D{"ToolButton99"};
inline constexpr CommandId ProjectorStep{"BtnLaser"};
inline constexpr CommandId ProjectorClear{"ToolButton52"};

}  // namespace cmd

}  // namespace vls::shell

Q_DECLARE_METATYPE(vls::shell::CommandId)

namespace vls {
// Code anywhere in the program names a command as cmd::NewOrder.
namespace cmd = shell::cmd;
}  // namespace vls
