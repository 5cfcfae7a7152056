#pragma once
// The catalogue commands of the databases menu: "Цены и расценки", "Связи",
// "Взаимозаменяемость фактур", the catalogue check report and the catalogue
// exchange import.

#include <QString>

#include <functional>

class CDataCatalog;

namespace vls {
class TextTable;
}
namespace vls::shell {
struct ShellParts;
}
namespace catalog {
struct CatalogImportResult;
}

namespace catalog::ui {

void RegisterCatalogWindows(vls::shell::ShellParts& parts);

// What the catalogue commands take from subsystems built after them, which set
// these in their registration (parts.hooks.of<CatalogHooks>()).
struct CatalogHooks {
  // The catalogue the program's pickers keep (the orders tab's); null or
  // empty: the commands that show it stay disabled.
  std::function<CDataCatalog*()> catalogue;
  // Gives the client rows their identifiers again (the price window's "save on
  // the server"); empty: the window does not offer it.
  std::function<void()> fixClientIds;
};

// What the user is told of an import that changed nothing (!result.ok), in
// the interface language of `texts`: that the catalogue was not imported
// and is as it was, the line that could not be written, and what the
// database's failure means and what to do (a full disk says so; the
// statement is for the log); a file that could not be read or was refused,
// its own words.
QString CatalogImportFailureText(const CatalogImportResult& result, const vls::TextTable& texts);

// The folder the import's file dialog starts in: the sample catalogue's folder
// beside the program (built or installed) when there is one, else the program's folder.
QString SampleCatalogueFolder(const QString& programFolder);

}  // namespace catalog::ui
