#pragma once

// Store transfers: material moved from a sending store to a receiving store.
// A transfer is an order row of the receiving store's client (`zakaz`), a
// shipping specification row with type 1 (`specdata`) tied to it by one
// `speczak` row, and the positions (`speccomp`) of that order. Its state is
// the order's `nsatzak`: below 3 open, 3 reserved, 5 shipped.
//
// Every command here is one transaction: the positions, the batches they
// draw on (through the balance rule, stockbalance.h) and the status are
// written together or not at all. Reserving and shipping move the status
// with a guarded update ("... where nsatzak<3" / "... where nsatzak=3"), so
// two workstations pressing at once reserve or ship a transfer once.
//
// Refusals are returned as the number of the interface text to show
// (0: done); the caller shows them.

#include "platform/records/speccomp.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "calc/textids.h"
#include "stock/movements/textids.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls::orders {
struct OrdersContext;
}

namespace vls::stock {

class StockBalance;

// Texts the transfer commands answer with.
constexpr TextId TextOverRemainder =
    txt::InputQuantityExceedsResiduals;  // "Вводимое количество превышает остатки. ..."
constexpr TextId TextNotEnoughGoods = txt::NotEnoughGoods;  // "Недостаточно товара"
constexpr TextId TextShipped = txt::UnableAddShippedSpecification;  // "Невозможно добавить в отгруженную спецификацию"
constexpr TextId TextSameStore =
    txt::ImpossibleAddSpecificationOne;  // "Невозможно добавить спецификацию одного склада"
constexpr TextId TextNoTransfer =
    txt::CreateNewWarehouseReceiving;  // "Создайте новую спецификацию склада приема товара"
constexpr TextId TextNoOrderLink = txt::OrderSpecificationNotSaved;  // "Заказ спецификации не сохранен на сервере. ..."
constexpr TextId TextNoFilm = txt::ThereNoNecessaryArticle;  // "На складе нет пленки необходимого артикула"
constexpr TextId TextComponentsShort =
    txt::NumberComponentsExceedsBalance;  // "Количество комплектующих превышает остатки."
constexpr TextId TextNoEditing = txt::EditingNotPossible;  // "Редактирование невозможно"

// A store that takes part in transfers: a live `sclad` row with a client.
struct TransferStore {
  int id_sclad = 0;
  QString namesclad;
  int id_client = 0;  // the `id_server` of the client row standing for the store
};

// One row of the transfers list with what the window computes for it.
struct TransferRow {
  int id_index = 0;  // specdata
  QString numschet;
  QVariant dateotgr;
  double allprice = 0;
  int id_client = 0;
  QVariant datenakl;
  QString numnakl;
  QString clientname;  // the client's company
  // The order link: 1 / 0 / 0 when the transfer has no speczak row;
  // nsatzak 0 when the linked order row is missing.
  int nsatzak = 1;
  int id_zakaz = 0;    // the order's id_server (speczak.id_zakaz)
  int id_zakaz_d = 0;  // the order's local key
};

// One position of a transfer as the positions grid shows it.
struct TransferPosition {
  int id_index = 0;
  int id_spec = 0;
  int id_comp = 0;
  int typecomp = 0;
  QString edizm;
  double Lrezerv = 0, Lisp = 0, Lspisan = 0, Lprezerv = 0, sprice = 0, sopl = 0;
  int id_compnm = 0, id_fakt = 0, id_col = 0, id_sclad = 0;
  QString namecomp;  // film: texture and colour from the catalogue; else the article's name
  double Kol = 0;    // film: the area; else the need
  double Allprice = 0;
};

// A row of the film and harpoon stock list of the sending store.
struct FilmStockRow {
  int id_comp = 0;  // harpoon article; 0 for film
  int typecomp = 1;
  int id_faktura = 0;
  int id_color = 0;
  QString namecomp;     // "Пленка: texture - colour" / "Гарпун: article"
  QString namecompout;  // film: the catalogue's name; empty when the texture is unknown
  double LOst = 0;      // rounded to 2 decimals
  QVariant SOst;        // film area, null when the texture is unknown or harpoon
  QVariant sprice;      // null when the texture is unknown
};

// A component article of the sending store's list.
struct ComponentStockRow {
  int id_comp = 0;
  QString namecomp;
  QString edizmer;
  double LOst = 0;  // not rounded
  double price = 0;
};

// A batch offered in a batch choice ("№ парт.").
struct BatchChoice {
  int id_comp = 0;
  QString numord;
};

// The rows of one press of "Добавить".
struct AddRequest {
  TransferRow transfer;
  bool hasTransfer = true;
  int sendingIndex = 0;  // selected items of the two store choices
  int receivingIndex = 0;
  int sendingStore = 0;  // the store id of the sending choice
  // The store of the positions list's current row when it has one.
  QVariant currentPositionStore;
  double stockLOst = 0;  // the stock row's remainder (0: no stock row)
  QString quantityText;
  QString priceText;
  int batchId = 0;  // chosen batch, 0 for "не определено"
};

// The store transfer's queries and commands on the order database.
class StoreTransfer {
 public:
  // `catalog` names film and gives roll widths (may be null: every texture
  // unknown); `text` gives interface texts (units 445 and 446).
  StoreTransfer(orders::OrdersContext& ctx, StockBalance& balance, const CDataCatalog* catalog,
                std::function<QString(vls::TextId)> text);

  // --- lists
  QList<TransferStore> Stores();
  QList<TransferRow> Transfers();
  // The live positions of the transfer whose order has `id_server` = orderServerId.
  QList<TransferPosition> Positions(int orderServerId);
  QList<FilmStockRow> FilmStock(int store, int clientId);
  QList<ComponentStockRow> ComponentStock(int store, int clientId);
  // Articles whose name begins with the trimmed text, whatever their stock.
  QList<ComponentStockRow> SearchComponents(const QString& text, int store, int clientId);
  // The live batches with a remainder (every store) of a stock row.
  QList<BatchChoice> FilmBatches(const FilmStockRow& row);
  QList<BatchChoice> ComponentBatches(int articleId);

  // --- commands
  // A new empty transfer to the store whose client is `receivingClientId`;
  // the new specdata key, 0 when the client row is missing.
  int Create(int receivingClientId);
  // Marks the transfer's order deleted; false when it has no order link.
  bool Delete(const TransferRow& transfer);
  // Marks a position deleted and recomputes the batch it was bound to; the
  // refusal's text when its transfer is shipped (as stored, whatever the list
  // showed), nothing when deleted.
  std::optional<TextId> DeletePosition(int positionId);
  // "Добавить" of the film page (film or harpoon stock row) and of the
  // component page; the refusal's text, nothing when added.
  std::optional<TextId> AddFilm(const AddRequest& request, const FilmStockRow& row);
  std::optional<TextId> AddComponent(const AddRequest& request, const ComponentStockRow& row);
  // Reserves every live position; returns the texts to show, in order
  // (empty when all went well or nothing was to do).
  QList<TextId> Reserve(const TransferRow& transfer, int factoryId);
  // Ships a reserved transfer into `receivingStore`; the refusal's text, or
  // nothing, also when another workstation shipped it first (nothing done).
  std::optional<TextId> Ship(const TransferRow& transfer, int receivingStore);
  // The double click's edit of an open transfer's position.
  std::optional<TextId> EditPosition(const TransferRow& transfer, const TransferPosition& position, double quantity,
                                     double price, const QString& unit, int store);

  // The fallback order number of a store client without a counter: the largest
  // number of its multi-texture orders (live and archived) in the numbering
  // period, plus one.
  int FallbackNumber(const QString& nik);
  // The roll width of a texture in metres; 1 when unknown or 0.
  double WidthFactor(int textureId) const;

 private:
  int NextLine(int orderId);
  QString ArticleName(int articleId);
  struct Bound {
    int id_comp;
    double LOst;
    double Lrezerv;
    double Lbrak;
    QString edizmer;
    int id_compname;
  };
  QList<Bound> Candidates(vls::RowSet rows);
  static double FreeOf(const QList<Bound>& candidates);
  // Takes `quantity` from the candidates in their order, each no further than
  // its remnant: `place` writes the position of each part, and the batch's
  // balance follows. The caller has checked that the candidates hold enough.
  void Spread(const QList<Bound>& candidates, double quantity, const std::function<void(const Bound&, double)>& place);
  void InsertPosition(const vls::records::Assignments<vls::records::speccomp::Table>& columns);
  // An interface text; the Russian word when the transfer has no text table.
  QString Word(vls::TextId number, const QString& russian) const { return m_text ? m_text(number) : russian; }

  orders::OrdersContext& m_ctx;
  StockBalance& m_balance;
  const CDataCatalog* m_catalog;
  std::function<QString(vls::TextId)> m_text;
};

// Amount of a position: round(round(Kol, 2) * price, 1), halves to even.
double TransferAmount(double kol, double price);

}  // namespace vls::stock
