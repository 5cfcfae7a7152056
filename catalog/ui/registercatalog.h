#pragma once
// The catalogue commands of the databases menu: "Цены и расценки", "Связи",
// "Взаимозаменяемость фактур", the catalogue check report and the catalogue
// exchange import.

#include <QString>

namespace vls::shell {
struct ShellParts;
}

namespace catalog::ui {

void RegisterCatalogWindows(vls::shell::ShellParts& parts);

// The folder the import's file dialog starts in: the sample catalogue's folder
// beside the program (built or installed) when there is one, else the program's folder.
QString SampleCatalogueFolder(const QString& programFolder);

}  // namespace catalog::ui
