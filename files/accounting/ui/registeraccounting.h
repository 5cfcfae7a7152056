#pragma once
// How the accounting exports join the running program: "Экспорт 1C" (N1C1)
// of the "Базы данных" menu asks for a folder and a period and writes the four
// 1C exchange files; "Экспорт XML" (XML1) of the order list's pop-up menu,
// shown when the installation's `xml_export` is 1, writes the selected
// orders, or the current one, as one plain XML file; "Экспорт 1C" of one
// order (Tool1С, Tool1С_1, Menu_export_1c) writes its page files and its
// order file (orderexport1c.h).

namespace vls::shell {
struct ShellParts;
}

namespace vls::files::accounting::ui {

void RegisterAccountingExports(vls::shell::ShellParts& parts);

}  // namespace vls::files::accounting::ui
