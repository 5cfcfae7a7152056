#pragma once
// The price list window ("Цены и расценки"): one page per kind of price row,
// name searches, the component type filter, prices edited in the grid, and the
// toolbar that inserts, edits and deletes items through the item dialogs, sets
// wholesale price levels and exports the price list. Every database failure is
// shown; the list then shows what the database holds.

#include "catalog/pickers.h"
#include "catalog/ui/priceitemdialogs.h"

#include "platform/rowset.h"

#include <QDialog>

#include <functional>

class CDataCatalog;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace catalog::ui {

// What the window works with; the dialogs are kept by the caller between openings.
struct PriceWindowContext {
  vls::Database& db;
  vls::Prompt& prompt;
  const CDataCatalog& catalog;
  TextOf text;
  TInsertTech& itemDialog;
  TInsertTech1& markupDialog;
  TFormUpdateprice& wholesaleDialog;
};

class TFormTech;

// The price window's optional commands, which the running program gives; a
// button whose command is not there stays disabled.
class PriceWindowCommands {
 public:
  virtual ~PriceWindowCommands() = default;
  // "Сохранить данные на сервере"
  virtual bool HasFixClientIds() const { return false; }
  virtual void FixClientIds() {}
  // "Экспорт в Excel"
  virtual bool HasExportPrices() const { return false; }
  virtual void ExportPrices(TFormTech& /*window*/) {}
};

class TFormTech : public QDialog {
  Q_OBJECT
 public:
  TFormTech(PriceWindowContext ctx, QWidget* parent = nullptr);

  // The optional commands while the window is open; null: none.
  void SetCommands(PriceWindowCommands* commands);

  // The page shown and its list.
  int Page() const;
  const vls::RowSet& List() const { return QueryPriceList; }
  QTableWidget* Grid(int page) const { return m_grids[page]; }
  QLineEdit* SearchBox(int page) const;
  // Shows the page and loads its list as the search boxes say.
  void ShowPage(int page);
  void Reload();
  // Selects the row with this key; false when the list has none.
  bool Locate(qint64 id_index);

  // The toolbar commands.
  void InsertClientButtonClick();
  void EditClientButtonClick();
  void DeleteClientButtonClick();
  void ToolButtonWholesalePricesClick();

  QTabWidget* PagesPriceList;
  QLineEdit *EditSearchFilm, *EditSearchComponents, *EditSearchTechWorks, *EditSearchMounting, *EditSearchMaterials;
  QComboBox* Combotypecompl;
  QToolBar* ToolBarMain;
  QToolButton *InsertClientButton, *DeleteClientButton, *EditClientButton, *ToolButtonExport,
      *ToolButtonWholesalePrices, *ToolButtonSaveToServer, *CloseButton;

 private:
  void EnableOptionalCommands();
  bool Attempt(const std::function<void()>& work);
  void PagesPriceListChange();
  void SearchChanged();
  void FillGrid();
  void CellChanged(int row, int column);
  QString CellText(int row, const QString& field) const;
  int CurrentRow() const;
  qint64 CurrentKey() const;

  PriceWindowContext m_ctx;
  PickerItems m_types;
  vls::RowSet QueryPriceList;
  QTableWidget* m_grids[9] = {};
  bool m_filling = false;
  bool m_fromSearch = false;  // the list shown was asked for by a search box
  PriceWindowCommands* m_commands = nullptr;
};

}  // namespace catalog::ui
