#include "app/shell/mainmenu.h"

#include "shell/commandregistry.h"

namespace vls::shell {

namespace {

struct Row {
  const char* id;
  const char* parent;
  const char* caption;
  int text;
  enum Kind { Item, Menu, Separator } kind = Item;
  bool hidden = false;
};

// The menu bar of the main window. Ids are the objectNames by which the
// text table and the subsystems address the entries.
const Row MainMenuRows[] = {
    {"menu_orders", "", "Заказ", 546, Row::Menu},
    {"menu_new_zak", "menu_orders", "Новый заказ", 519},
    {"menu_load_zak", "menu_orders", "Загрузить заказ из файла", 520},
    {"menu_save_zak", "menu_orders", "Сохранить заказ в файл", 521},
    {"menu_copy_zak", "menu_orders", "Копировать заказ", 522},
    {"menu_del_zak", "menu_orders", "Удалить заказ", 523},
    {"N11", "menu_orders", "", -1, Row::Separator},
    {"N6", "menu_orders", "Выход", 409},

    {"N18", "", "Справочники", 383, Row::Menu},
    {"N14", "N18", "Клиенты", 394},
    {"N57", "N18", "Реквизиты дилера", 388},
    {"N22", "N18", "Пользователи", 389},
    {"N26", "N18", "Филиалы", 390},
    {"N66", "N18", "Производства", 1014},
    {"N67", "N18", "Склады", 1015},
    {"N12", "N18", "", -1, Row::Separator},
    {"MenuFakt", "N18", "Редактор фактур", 384},
    {"MenuChageFakt", "N18", "Взаимозаменяемые фактуры", 1449},
    {"N56", "N18", "Видимость фактур", 387},
    {"N9", "N18", "Импорт фактур", 385},
    {"N19", "N18", "Экспорт фактур", 386, Row::Item, true},
    {"N1C1", "N18", "Экспорт 1C", 1305},
    {"menu_typecompl", "N18", "Тип комплектующего", 1420, Row::Item, true},
    {"MenuBounds", "N18", "Связи", 1432},
    {"prices1", "N18", "Цены и расценки", 393},
    {"N24", "N18", "Номера документов", 391},
    {"Menu_image_db", "N18", "Каталог Арт-Печати", 1608},
    {"DBApply", "N18", "Каталог Apply", 1665},
    {"android1", "N18", "Обновить базу Android", 1289},
    {"MenuRemooteDataload", "N18", "Загрузить с удаленного сервера", 1960, Row::Item, true},

    {"MenuSclad", "", "Склад", 392},

    {"N15", "", "Архив", 395, Row::Menu},
    {"N16", "N15", "Добавить в архив", 402},
    {"N17", "N15", "Извлечь из архива", 403},

    {"N36", "", "Документы", 398, Row::Menu},
    {"N37", "N36", "Договор", 399},
    {"N58", "N36", "Наряд-заказ", 400},
    {"N59", "N36", "Чек-ордер", 1578},
    {"Menu_orderKO", "N36", "Расходный ордер", 1962},
    {"N38", "N36", "Гарантия", 401},
    {"N39", "N36", "Акт сдачи/приемки", 1579},
    {"Vedmaterial", "N36", "Ведомость материалов", 1961},

    {"N2", "", "Аналитика", 404, Row::Menu},
    {"N20", "N2", "Состояние заказов", 406},
    {"N61", "N2", "Контроль договоров", 971},
    {"N41", "N2", "", -1, Row::Separator},
    {"N3", "N2", "Отчеты", 405},
    {"N35", "N2", "Отчет по потолкам дилеров", 1641},
    {"N40", "N2", "Отчет по материалам из заказов", 1642},
    {"Menu_otch_spec_zak", "N2", "Отчет по спецификациям", 1643},
    {"Menuoplotch", "N2", "Отчет по оплатам", 1655},
    {"N42", "N2", "", -1, Row::Separator},
    {"N29", "N2", "Инспекция Брака", 1336},
    {"N43", "N2", "", -1, Row::Separator},
    {"N7", "N2", "Сводный отчет по фактурам", 1644},
    {"N8", "N2", "Отчет по фактуры-дилеры", 1645},
    {"N44", "N2", "", -1, Row::Separator},
    {"N32", "N2", "Отчет по комплектующим", 1646},
    {"N33", "N2", "Отчет по закупке/продаже", 1649},
    {"N45", "N2", "Отчет по закупке/продаже вариант2", 1650},
    {"N34", "N2", "Отчет по продажам", 1651},
    {"N46", "N2", "Остатки материалов", 1652},
    {"N55", "N2", "Расход материалов за период", 1653},
    {"N1", "N2", "", -1, Row::Separator},
    {"MenuZP", "N2", "Отчет по зарплате", 1963},
    {"N70", "N2", "Отчет по зп дневной", 1964},
    {"N30", "N2", "Отчет об отгрузках", 1965},
    {"menu_error_spis", "N2", "Отчет об ошибках списания", 1634, Row::Item, true},

    {"MenuPlanning", "", "Планирование", 396, Row::Menu},
    {"menu_plan_prod", "MenuPlanning", "Производство", 1001},
    {"menu_plan_mount", "MenuPlanning", "Монтажи", 1000},

    {"MenuCalc", "", "Калькуляция", 552},
    {"N4", "", "Настройки", 407},

    {"N60", "", "Справка", 1587, Row::Menu},
    {"N63", "N60", "Проверить наличие обновлений", 1588},
    {"N64", "N60", "Служба поддержки", 1589},
    {"MenuVideoChannel", "N60", "Youtube канал", 1590},
    {"N5", "N60", "О программе", 408},
};

}  // namespace

void DeclareMainMenu(CommandRegistry& commands) {
  for (const Row& row : MainMenuRows) {
    CommandInfo info;
    info.id = QString::fromUtf8(row.id);
    info.parent = QString::fromUtf8(row.parent);
    info.caption = QString::fromUtf8(row.caption);
    info.textNumber = row.text;
    info.separator = row.kind == Row::Separator;
    info.submenu = row.kind == Row::Menu;
    info.hidden = row.hidden;
    commands.declare(info);
  }
}

}  // namespace vls::shell
