#pragma once
// The batch commands of the warehouse window, without the window: receiving
// a new batch (levelling overdrawn batches of the same material out of it and
// binding the order positions that wait for it), editing, deleting, writing
// off and returning a batch, handing waiting harpoon positions to a batch,
// bringing the listed batches' balances into line with their positions, and
// serving every waiting position from the oldest batch that holds its need.
//
// Every balance comes from the one balance rule (stock/stockbalance.h); a
// command never writes a balance the user typed or saw rounded. Every change
// of a batch or position marks it for upload (canupdate), a rise of a balance
// as much as a fall. A new batch hands its quantity to the waiting positions
// in their order while any is left (the last one whole, so the batch may show
// an overdraft), and so does the rest write-off; the serving of waiting
// positions takes a batch only when its free quantity holds the position's
// whole need. Each write is one transaction and no question is asked while
// one is open.

#include "stock/warehouse/warehousepages.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "stock/warehouse/textids.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::stock {

using WarehouseText = std::function<QString(vls::TextId)>;

// What the window shows when a command is given.
struct WarehouseView {
  StockKind kind = StockKind::Film;
  bool receipts = false;    // the kind's receipts sub-page is shown
  int store = 0;            // chosen store, 0 all stores
  bool writtenOff = false;  // the kind's written-off toggle
  qint64 batch = 0;         // id_index of the receipts grid's current row, 0 none
  // The current row's batch as the grid names it: its number and its
  // material (texture and colour of a roll, the article of a batch).
  QString batchNumber, batchName;
};

// The batch dialog's boxes as typed. Number boxes are read by their leading
// number (a comma counts as a point); an empty price box leaves its column
// empty.
struct BatchInput {
  int texture = -1;  // film: texture id_server, -1 none chosen
  int colour = -1;   // film: colour id_server, -1 none chosen
  int article = -1;  // harpoon, components: the article's id_comp, -1 none chosen
  QString articleName;
  int harpoonType = -1;         // item of the type box, -1 none
  QString unit;                 // components: the unit box
  QString number;               // numord
  std::optional<int> supplier;  // client.id_server
  QString all, brak, rezerv;
  QString deliveryCost, dealerPrice, purchasePrice;  // sprice3, sprice1, sprice2
  std::optional<QDate> delivered, writtenOffOn;
};

// A typed number: every comma a point, then the leading number; 0 when none.
double TypedNumber(const QString& text);

// The text numbers of the commands' own messages.
constexpr TextId kTextInformation = txt::Information;
constexpr TextId kTextDelete = txt::Delete;
constexpr TextId kTextUnitM2 = txt::M2;
constexpr TextId kTextUnitM = txt::M;
constexpr TextId kTextPieces = txt::Pc;
constexpr TextId kTextFixErrors = txt::CorrectErrors;
constexpr TextId kTextNoErrors = txt::NoErrors;
constexpr TextId kTextLevel = txt::OverrunsFoundLevelUp;
constexpr TextId kTextNoArticle = txt::DetermineComponentsName;
constexpr TextId kTextAddOnReceipts = txt::AddingPossibleOnlyArrival;
constexpr TextId kTextBindWaiting = txt::UnwrittenItemsFoundWrite;
constexpr TextId kTextNoTextureColour = txt::DefineTextureColor;
constexpr TextId kTextDeleteWrittenOff = txt::CannotDeleteGoodsWritten;
constexpr TextId kTextDeleteOnReceipts = txt::DeletingPossibleOnlyReceipts;
constexpr TextId kTextDeleteInUse = txt::CannotDeleteOrderPositions;
constexpr TextId kTextWriteOffOnReceipts = txt::WritingOffPossibleOnly;
constexpr TextId kTextWriteOffRollQuestion = txt::WriteOffRollFree;
constexpr TextId kTextWriteOffBatchQuestion = txt::WriteOffBatchFree;
constexpr TextId kTextSelectWrittenOff = txt::SelectWrittenOffItems;
constexpr TextId kTextReturnQuestion = txt::ReturnWriteOff;
constexpr TextId kTextArticleRequired = txt::ArticleMustDefined;
constexpr TextId kTextHarpoonArticleRequired = txt::HarpoonArticleMustDefined;
constexpr TextId kTextBatchAlreadyStored = txt::BatchAlreadyEntered;
constexpr TextId kTextImportErrorsInFile = txt::SeeImportErrorsFile;
constexpr TextId kTextTorg13OutOfRange =
    txt::QuantityPriceBeyondWhat;  // a goods line's quantity or price beyond what a batch holds
constexpr TextId kTextWorkbookTooLarge = txt::WorkbookTooLargeRead;      // a workbook beyond the reading limits
constexpr TextId kTextSheetFileMissing = txt::FileNotFoundCheck;         // the workbook to read is not there
constexpr TextId kTextSheetFileUnreadable = txt::FileCouldNotReadExcel;  // not read as an .xlsx workbook
constexpr TextId kTextSheetMissing =
    txt::FileNoSheetNamed;  // the workbook lacks the sheet the data are read from, and has these
constexpr TextId kTextUnservedErrors = txt::ErrorsCannotWriteOff;
constexpr TextId kTextNoSupplier = txt::WithoutSupplier;
constexpr TextId kTextAddBatch = txt::AddBatch;
constexpr TextId kTextStoreUndefined = txt::NotDefinedWarehouse;
constexpr TextId kTextComponentItem = txt::Component;
constexpr TextId kTextCorrection = txt::Correction;
constexpr TextId kTextRecomputing = txt::CalculatingBalances;
constexpr TextId kTextReceiptExists = txt::ReceiptInvoiceAlreadyCreated;
constexpr TextId kTextReceiptTemplate = txt::ChooseTemplateInvoice;
constexpr TextId kTextTorg13Title = txt::ImportTorg13;
constexpr TextId kTextTorg13Files = txt::Torg13Excel;
constexpr TextId kTextBuildingReport = txt::BuildingReport;
constexpr TextId kTextByFilm = txt::Film;
constexpr TextId kTextFormatting = txt::Formatting;

// One waiting position that found no batch, as the check of unwritten
// positions reports it.
struct UnservedPosition {
  QString line;
};

// Applies the balance rule to every batch that the receipts lists `lists`
// show (their statements as the pages last built them), the batch's upload
// mark left as it was unless its figures changed; a roll's waste and
// offcuts become its positions' and its remaining area follows its
// remaining length. "sclad_block" does not stop it. Returns how many
// batches changed. `progress` gets 0..100 before each row. One transaction.
int RecomputeListed(vls::Database& db, const QList<PageQuery>& lists, const std::function<void(int)>& progress = {});

class Warehouse {
 public:
  Warehouse(vls::Database& db, vls::Prompt& prompt, WarehouseText text, int stockBlocked);

  // The store a new batch goes to: the chosen one, else the user's own.
  static int TargetStore(const WarehouseView& view, int currentStore);

  // Receives a new batch of the view's kind into `store`: refreshes and
  // offers to level the store's overdrawn batches of the material (film,
  // components), stores the row, then offers to bind the positions waiting
  // for the material. Returns the new row's id_index, or nothing when
  // nothing was stored.
  std::optional<qint64> AddBatch(const WarehouseView& view, const BatchInput& input, int store, const QDate& today);
  // Writes the dialog's values into the batch; its balances follow from its
  // quantities and positions. False when refused.
  bool EditBatch(const WarehouseView& view, const BatchInput& input);
  // Asks, then marks the batch deleted. False when nothing changed.
  bool DeleteBatch(const WarehouseView& view);
  // Writes the whole batch off, keeping its free quantity as its reserve.
  bool WriteOffBatch(const WarehouseView& view);
  bool ReturnBatch(const WarehouseView& view);
  // Hands the waiting harpoon positions of the view's store, of any harpoon
  // article, to the batch in their order while any of its free length is
  // left; each takes the batch's article.
  int RestWriteOff(const WarehouseView& view, const QDate& today);
  // Applies the balance rule to every batch of the three receipts lists
  // `lists` (their statements as the pages last built them); a batch whose
  // figures changed is marked for upload. `progress` gets 0..100 before each row.
  int Recompute(const QList<PageQuery>& lists, const std::function<void(int)>& progress = {});
  // Serves each waiting position of orders in production from the oldest
  // batch of its store and material that holds its need. `name` names a
  // position's material (kind, article or texture, colour), empty when
  // unknown. Returns the lines of the positions left waiting; nothing when
  // there was nothing to do or the user declined.
  std::optional<QStringList> ServeWaitingPositions(
      const std::function<std::optional<QString>(int kind, int item, int colour)>& name,
      const std::function<void(int)>& progress = {});

 private:
  bool Ask(vls::TextId textNumber);
  bool AskText(const QString& text);
  void Tell(vls::TextId textNumber);
  void MarkOwnId(qint64 idIndex);
  void ApplyRule(int batchId);

  vls::Database& m_db;
  vls::Prompt& m_prompt;
  WarehouseText m_text;
  int m_blocked;
};

}  // namespace vls::stock
