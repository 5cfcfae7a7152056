/*
 * Turns a fixed table of menu rows into command declarations for the registry. DeclareMainMenu
 * walks the table from top to bottom and hands over one CommandInfo per row; no widget is made
 * here. CommandMenuBar reads the entries back and builds its actions once, in its constructor, so
 * the declarations have to be made before the bar is. The order of the rows matters twice: it is
 * the menu order, and a menu's own row has to come before the rows that name it as parent, since
 * the bar drops an entry whose parent it has not met.
 */
#include "app/shell/mainmenu.h"

#include "shell/commandregistry.h"

namespace vls::shell {

namespace {

// One line of the table. The last two members have defaults, so a plain command needs only four
// values: the row of NewOrder ends with 519 and is a visible Item. A hidden command has to spell
// out Row::Item to reach the last member, as ExportTextures does.
struct Row {
  CommandId id;
  // Empty for an entry that sits on the bar itself. Such an entry need not be a Menu: Warehouse,
  // CalcSheet and Settings are Items there and trigger their command directly.
  CommandId parent;
  // UTF-8 text, empty for a separator. It stays on screen when applyTexts gets an empty text for
  // the row's number.
  const char* caption;
  // Number of the caption in the interface texts. Separators carry -1, and
  // CommandMenuBar::applyTexts skips negative numbers.
  int text;
  enum Kind { Item, Menu, Separator } kind = Item;
  // A hidden entry is still declared and still gets an action; build() only makes that action
  // invisible, and it takes an Alt letter among its neighbours like the others.
  bool hidden = false;
};

// The menu bar of the main window. Ids are the objectNames by which the
// text table and the subsystems address the entries.
const Row MainMenuRows[] = {
    {cmd::OrdersMenu, {}, "Заказ", 546, Row::Menu},
    {cmd::NewOrder, cmd::OrdersMenu, "Новый заказ", 519},
    {cmd::LoadOrderFile, cmd::OrdersMenu, "Загрузить заказ из файла", 520},
    {cmd::SaveOrderFile, cmd::OrdersMenu, "Сохранить заказ в файл", 521},
    {cmd::CopyOrder, cmd::OrdersMenu, "Копировать заказ", 522},
    {cmd::DeleteOrder, cmd::OrdersMenu, "Удалить заказ", 523},
    {cmd::OrdersMenuSeparator, cmd::OrdersMenu, "", -1, Row::Separator},
    {cmd::Exit, cmd::OrdersMenu, "Выход", 409},

    {cmd::ReferenceMenu, {}, "Справочники", 383, Row::Menu},
    {cmd::Clients, cmd::ReferenceMenu, "Клиенты", 394},
    {cmd::DealerDetails, cmd::ReferenceMenu, "Реквизиты дилера", 388},
    {cmd::Users, cmd::ReferenceMenu, "Пользователи", 389},
    {cmd::Branches, cmd::ReferenceMenu, "Филиалы", 390},
    {cmd::Factories, cmd::ReferenceMenu, "Производства", 1014},
    {cmd::Stores, cmd::ReferenceMenu, "Склады", 1015},
    {cmd::ReferenceMenuSeparator, cmd::ReferenceMenu, "", -1, Row::Separator},
    {cmd::TextureEditor, cmd::ReferenceMenu, "Редактор фактур", 384},
    {cmd::InterchangeableTextures, cmd::ReferenceMenu, "Взаимозаменяемые фактуры", 1449},
    {cmd::TextureVisibility, cmd::ReferenceMenu, "Видимость фактур", 387},
    {cmd::ImportTextures, cmd::ReferenceMenu, "Импорт фактур", 385},
    {cmd::ExportTextures, cmd::ReferenceMenu, "Экспорт фактур", 386, Row::Item, true},
    {cmd::ExchangeExport, cmd::ReferenceMenu, "Экспорт 1C", 1305},
    {cmd::ComponentTypes, cmd::ReferenceMenu, "Тип комплектующего", 1420, Row::Item, true},
    {cmd::Links, cmd::ReferenceMenu, "Связи", 1432},
    {cmd::Prices, cmd::ReferenceMenu, "Цены и расценки", 393},
    {cmd::DocumentNumbers, cmd::ReferenceMenu, "Номера документов", 391},
    {cmd::ArtPrintCatalogue, cmd::ReferenceMenu, "Каталог Арт-Печати", 1608},
    {cmd::ApplyCatalogue, cmd::ReferenceMenu, "Каталог Apply", 1665},
    {cmd::PublishCatalogue, cmd::ReferenceMenu, "Обновить базу Android", 1289},
    {cmd::RemoteDataLoad, cmd::ReferenceMenu, "Загрузить с удаленного сервера", 1960, Row::Item, true},

    {cmd::Warehouse, {}, "Склад", 392},

    {cmd::ArchiveMenu, {}, "Архив", 395, Row::Menu},
    {cmd::ArchivePeriod, cmd::ArchiveMenu, "Добавить в архив", 402},
    {cmd::OpenArchive, cmd::ArchiveMenu, "Извлечь из архива", 403},

    {cmd::DocumentsMenu, {}, "Документы", 398, Row::Menu},
    {cmd::Contract, cmd::DocumentsMenu, "Договор", 399},
    {cmd::WorkOrder, cmd::DocumentsMenu, "Наряд-заказ", 400},
    {cmd::SalesReceipt, cmd::DocumentsMenu, "Чек-ордер", 1578},
    {cmd::CashOrder, cmd::DocumentsMenu, "Расходный ордер", 1962},
    {cmd::Warranty, cmd::DocumentsMenu, "Гарантия", 401},
    {cmd::AcceptanceAct, cmd::DocumentsMenu, "Акт сдачи/приемки", 1579},
    {cmd::MaterialsStatement, cmd::DocumentsMenu, "Ведомость материалов", 1961},

    {cmd::AnalyticsMenu, {}, "Аналитика", 404, Row::Menu},
    {cmd::OrderStates, cmd::AnalyticsMenu, "Состояние заказов", 406},
    {cmd::ContractControl, cmd::AnalyticsMenu, "Контроль договоров", 971},
    {cmd::AnalyticsSeparator1, cmd::AnalyticsMenu, "", -1, Row::Separator},
    {cmd::Reports, cmd::AnalyticsMenu, "Отчеты", 405},
    {cmd::DealerCeilingsReport, cmd::AnalyticsMenu, "Отчет по потолкам дилеров", 1641},
    {cmd::OrderMaterialsReport, cmd::AnalyticsMenu, "Отчет по материалам из заказов", 1642},
    {cmd::SpecificationsReport, cmd::AnalyticsMenu, "Отчет по спецификациям", 1643},
    {cmd::PaymentsReport, cmd::AnalyticsMenu, "Отчет по оплатам", 1655},
    {cmd::AnalyticsSeparator2, cmd::AnalyticsMenu, "", -1, Row::Separator},
    {cmd::DefectInspection, cmd::AnalyticsMenu, "Инспекция Брака", 1336},
    {cmd::AnalyticsSeparator3, cmd::AnalyticsMenu, "", -1, Row::Separator},
    {cmd::TexturesReport, cmd::AnalyticsMenu, "Сводный отчет по фактурам", 1644},
    {cmd::TexturesDealersReport, cmd::AnalyticsMenu, "Отчет по фактуры-дилеры", 1645},
    {cmd::AnalyticsSeparator4, cmd::AnalyticsMenu, "", -1, Row::Separator},
    {cmd::ComponentsReport, cmd::AnalyticsMenu, "Отчет по комплектующим", 1646},
    {cmd::PurchaseSaleReport, cmd::AnalyticsMenu, "Отчет по закупке/продаже", 1649},
    {cmd::PurchaseSaleReport2, cmd::AnalyticsMenu, "Отчет по закупке/продаже вариант2", 1650},
    {cmd::SalesReport, cmd::AnalyticsMenu, "Отчет по продажам", 1651},
    {cmd::RemnantsReport, cmd::AnalyticsMenu, "Остатки материалов", 1652},
    {cmd::MaterialsPeriodReport, cmd::AnalyticsMenu, "Расход материалов за период", 1653},
    {cmd::AnalyticsSeparator5, cmd::AnalyticsMenu, "", -1, Row::Separator},
    {cmd::SalaryReport, cmd::AnalyticsMenu, "Отчет по зарплате", 1963},
    {cmd::DailyPayReport, cmd::AnalyticsMenu, "Отчет по зп дневной", 1964},
    {cmd::ShipmentsReport, cmd::AnalyticsMenu, "Отчет об отгрузках", 1965},
    {cmd::WriteOffErrorsReport, cmd::AnalyticsMenu, "Отчет об ошибках списания", 1634, Row::Item, true},

    {cmd::PlanningMenu, {}, "Планирование", 396, Row::Menu},
    {cmd::PlanProduction, cmd::PlanningMenu, "Производство", 1001},
    {cmd::PlanMounting, cmd::PlanningMenu, "Монтажи", 1000},

    {cmd::CalcSheet, {}, "Калькуляция", 552},
    {cmd::Settings, {}, "Настройки", 407},

    {cmd::HelpMenu, {}, "Справка", 1587, Row::Menu},
    {cmd::CheckUpdates, cmd::HelpMenu, "Проверить наличие обновлений", 1588},
    {cmd::Support, cmd::HelpMenu, "Служба поддержки", 1589},
    {cmd::VideoChannel, cmd::HelpMenu, "Youtube канал", 1590},
    {cmd::About, cmd::HelpMenu, "О программе", 408},
};

}  // namespace

void DeclareMainMenu(CommandRegistry& commands) {
  for (const Row& row : MainMenuRows) {
    // Made anew for each row, so no flag of the row before carries over.
    CommandInfo info;
    info.id = row.id;
    info.parent = row.parent;
    // Decoded explicitly as UTF-8, which keeps the Cyrillic captions intact whatever the system's
    // locale.
    info.caption = QString::fromUtf8(row.caption);
    info.textNumber = row.text;
    // An Item sets neither this flag nor the next, and build() takes that as a command: it makes
    // an action that triggers the row's id.
    info.separator = row.kind == Row::Separator;
    info.submenu = row.kind == Row::Menu;
    info.hidden = row.hidden;
    commands.declare(info);
  }
}

}  // namespace vls::shell
