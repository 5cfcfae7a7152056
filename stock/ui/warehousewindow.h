#pragma once
// The warehouse window ("Склад"): film, harpoon and component pages, each
// with a remnants sub-page (sums per texture and colour or per article) and
// a receipts sub-page (one row per batch), for one store or all stores; the
// store totals, filters and searches, and the batch commands of the toolbar.
// The work is done by the engine in stock/warehouse; the window reads its
// controls into a page request or view and shows what comes back.

#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehousestore.h"
#include "stock/warehouse/warehousepages.h"
#include "stock/warehouse/receiptinvoice.h"

#include "platform/rowset.h"

#include <QDialog>

#include <functional>

class CDataCatalog;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::stock::ui {

// What the warehouse window asks of the rest of the program: the documents,
// the consumption lists, the store transfer and the reports. The
// registration gives one; without it the optional commands stay off.
class WarehouseServices {
 public:
  virtual ~WarehouseServices() = default;
  // Opens the consumption list of a remnants row.
  virtual void ShowConsumption(StockKind kind, const vls::RowSet& row) = 0;
  // Opens the consumption list of one batch (its `id_comp` and name) for the
  // write-off check of a receipts page.
  virtual void ShowBatchConsumption(StockKind kind, int batch, const QString& name) = 0;
  // Whether the store transfer can be opened (it needs the catalogue read),
  // and opens it: false when it could not (no store takes part).
  virtual bool CanTransferStores() const = 0;
  virtual bool TransferStores() = 0;
  // Prints the receipt invoice of a batch.
  virtual void PrintReceipt(const std::optional<ReceiptLine>& line) = 0;
  // Prints an intake sheet.
  virtual void PrintIntake(const QList<IntakeLine>& lines, const QDate& day, const QString& supplier) = 0;
  // Shows a written workbook.
  virtual void OpenDocument(const QString& path) = 0;
  // Runs the remnants report of a store (0: every store).
  virtual void ReportRemnants(int store) = 0;
  // Opens the file that lists the positions left waiting.
  virtual void ShowUnserved(const QStringList& lines) = 0;
};

class BatchDialog;

struct WarehouseContext {
  vls::Database& db;
  vls::Prompt& prompt;
  WarehouseText text;
  const CDataCatalog* catalog = nullptr;  // texture display names; none: the stored names
  int currentStore = 0;                   // the user's store, preselected and given to new batches
  int stockBlocked = 0;                   // "sclad_block"
  QString dataFolder;                     // the import's error file and the stock base workbook
  int langIndex = 0;                      // language of the stock base workbook's titles
  QString currency;                       // after the prices of the receipts pages
};

class TFormComp : public QDialog {
  Q_OBJECT
 public:
  explicit TFormComp(WarehouseContext ctx, QWidget* parent = nullptr);
  ~TFormComp() override;

  // The page shown: 0 film, 1 harpoon, 2 components; and whether its
  // receipts sub-page is shown.
  StockKind Kind() const;
  bool OnReceipts() const;
  int Store() const;
  // Rebuilds the shown sub-page for the chosen store (filters and searches dropped).
  void PagesStockKindChange();
  // The rows of a grid as shown (film remnants 0, film receipts 1, harpoon
  // remnants 2, ... ) and the grid itself.
  const vls::RowSet& Rows(StockKind kind, bool receipts) const;
  QTableWidget* Grid(StockKind kind, bool receipts) const;
  QStringList TotalsShown(StockKind kind) const;
  // Moves the receipts grid of a kind to the batch with this key.
  bool LocateBatch(StockKind kind, qint64 idIndex);

  // The toolbar commands.
  void InsertClientButtonClick();
  void EditClientButtonClick();
  void DeleteClientButtonClick();
  void ToolButtonWriteOffClick();           // write off
  void ToolButtonReturnWriteOffClick();     // return from write-off
  void ToolButtonRecomputeBalancesClick();  // recompute balances
  void ToolButtonServeWaitingClick();       // serve waiting positions
  void ButtonWriteOffRestClick();           // rest write-off
  void ButtonResetFiltersClick();           // filter reset

  // The rest of the program; none: the commands that need it are disabled.
  WarehouseServices* Services = nullptr;
  void ButtonWriteOffCheckClick();      // write-off check of the current batch
  void ToolButtonStoreTransferClick();  // store transfer
  void EnableOptionalCommands();
  void ButtonReceiptInvoiceClick();   // receipt invoice of the current batch
  void ToolButtonIntakeSheetClick();  // intake sheet of a delivery day
  // The intake sheet's choices, kept while the window is open.
  QComboBox* IntakeSupplier = nullptr;
  QDateEdit* IntakeDate = nullptr;
  void ToolButtonImportTorg13Click();    // TORG-13 import
  void ToolButtonExportBaseClick();      // stock base export
  void ToolButtonImportBaseClick();      // stock base import
  void ToolButtonRemnantsReportClick();  // remnants report of the chosen store

  QToolBar* ToolBarMain;
  QToolBar* ToolBarMore;  // the second row: the exchange with files, the lists, the exit
  QToolButton *InsertClientButton, *DeleteClientButton, *EditClientButton, *ToolButtonImportTorg13,
      *ToolButtonExportBase, *ToolButtonImportBase, *ToolButtonServeWaiting, *ToolButtonWriteOff,
      *ToolButtonRecomputeBalances, *ToolButtonReturnWriteOff, *ToolButtonRemnantsReport, *ToolButtonIntakeSheet,
      *ToolButtonStoreTransfer, *CloseButton;
  QComboBox* ComboBoxsclad;
  QTabWidget *PagesStockKind, *PagesFilm, *PagesHarpoon, *PagesComponents;
  QTableWidget *GridFilmRemnants, *GridFilmReceipts, *GridHarpoonRemnants, *GridHarpoonReceipts, *GridComponentRemnants,
      *GridComponentReceipts;
  QComboBox *ComboFaktura, *ComboColor, *ComboFaktura1, *ComboColor1;
  QLineEdit *EditSearchNum, *EditFilmDeliveryDate, *EditHarpoonName, *EditHarpoonReceiptName, *EditComponentName,
      *EditComponentReceiptName, *EditComponentDeliveryDate;
  QCheckBox *CheckFilmWrittenOff, *CheckHarpoonWrittenOff, *CheckComponentWrittenOff;
  QPushButton *ButtonResetFilters, *ButtonFilmWriteOffCheck, *ButtonHarpoonWriteOffCheck, *ButtonComponentWriteOffCheck,
      *ButtonFilmReceiptInvoice, *ButtonHarpoonReceiptInvoice, *ButtonComponentReceiptInvoice, *ButtonWriteOffRest;
  QList<QLabel*> FilmTotals, HarpoonTotals;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window waits modally over the main window: minimised, it would take
  // the main window off the screen with it (a desktop minimises a window and
  // the windows it blocks together). It stays on the screen instead.
  void changeEvent(QEvent* event) override;

 private:
  struct Page;
  Page& PageOf(StockKind kind, bool receipts);
  const Page& PageOf(StockKind kind, bool receipts) const;
  QTabWidget* SubPages(StockKind kind) const;
  QCheckBox* WrittenOffBox(StockKind kind) const;
  WarehouseView View() const;
  // The text of a receipts grid cell by its field, and a batch named as the
  // grid names it (texture and colour of a roll, the article of a batch).
  QString ReceiptCell(StockKind kind, const Page& page, int row, const char* field) const;
  QString BatchName(StockKind kind, const Page& page, int row) const;
  PageRequest Request(StockKind kind, bool receipts) const;
  // The three receipts lists as their pages last built them (built now when never shown).
  QList<PageQuery> ReceiptLists();
  void ShowFilmRemnants();
  void Rebuild(const PageRequest& request, bool totals);
  // Runs a page's statement again as it was last built (built now when never shown).
  void Reopen(StockKind kind, bool receipts);
  void ShowTotals(StockKind kind);
  void FillGrid(StockKind kind, bool receipts);
  void FillColours(QComboBox* box, int textureIndex);
  bool Attempt(const std::function<void()>& work);
  void BuildPages();
  QWidget* BuildTotals(StockKind kind, QList<QLabel*>& values);

  WarehouseContext m_ctx;
  Warehouse m_commands;
  // The batch dialogs of film, harpoon and components, by StockKind - 1.
  BatchDialog* m_dialogs[3] = {nullptr, nullptr, nullptr};
  BatchDialog& DialogOf(StockKind kind);
  QList<ListEntry> m_stores, m_suppliers, m_textures;
  QHash<int, double> m_widths;  // roll width of every texture
  QList<Page*> m_pages;
  Condition m_pageFilter;  // what the totals sum
};

}  // namespace vls::stock::ui
