#include "stock/warehouse/warehousecommands.h"

#include "stock/warehouse/warehousestore.h"

#include "documents/orderbuyer.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/sqldialect.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "stock/quantitytext.h"
#include "stock/stockbalance.h"

#include <cmath>

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace {

// Quantities below this count as nothing.
constexpr double kTolerance = 1e-9;

QVariant OptionalNumber(const QString& text) {
  return text.trimmed().isEmpty() ? QVariant() : QVariant(TypedNumber(text));
}

QVariant OptionalText(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant OptionalDate(const std::optional<QDate>& date) {
  return date && date->isValid() ? QVariant(toDayNumber(*date)) : QVariant();
}

struct BatchRow {
  bool found = false;
  int id_comp = 0, status = 0, id_compname = 0, typecomp = 0, id_sclad = 0;
  double ost = 0, spisan = 0, prezerv = 0;
  QString unit;
};

BatchRow ReadBatch(Database& db, qint64 idIndex) {
  BatchRow b;
  const RowSet r = BatchOfRow(db, idIndex);
  if (r.isEmpty()) return b;
  b.found = true;
  b.id_comp = components::id_comp.in(r);
  b.status = components::status.in(r);
  b.id_compname = components::id_compname.in(r);
  b.typecomp = components::typecomp.in(r);
  b.id_sclad = components::id_sclad.in(r);
  b.ost = components::LOst.in(r);
  b.spisan = components::Lspisan.in(r);
  b.prezerv = components::Lprezerv.in(r);
  b.unit = components::edizmer.in(r);
  return b;
}

}  // namespace

double TypedNumber(const QString& text) {
  QString copy = text;
  copy.replace(QLatin1Char(','), QLatin1Char('.'));
  return LeadingNumber(copy);
}

Warehouse::Warehouse(Database& db, Prompt& prompt, WarehouseText text, int stockBlocked)
    : m_db(db), m_prompt(prompt), m_text(std::move(text)), m_blocked(stockBlocked) {}

int Warehouse::TargetStore(const WarehouseView& view, int currentStore) {
  return view.store > 0 ? view.store : currentStore;
}

bool Warehouse::Ask(vls::TextId textNumber) { return AskText(m_text(textNumber)); }

bool Warehouse::AskText(const QString& text) {
  return m_prompt.question(m_text(kTextInformation), text, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void Warehouse::Tell(vls::TextId textNumber) { m_prompt.information(QString(), m_text(textNumber)); }

void Warehouse::MarkOwnId(qint64 idIndex) { AddressBatchByKey(m_db, int(idIndex)); }

void Warehouse::ApplyRule(int batchId) { StockBalance(m_db, m_blocked).UpdateComponentBalance(batchId); }

std::optional<qint64> Warehouse::AddBatch(const WarehouseView& view, const BatchInput& in, int store,
                                          const QDate& today) {
  if (!view.receipts) {
    Tell(kTextAddOnReceipts);
    return std::nullopt;
  }
  const StockKind kind = view.kind;
  const bool film = kind == StockKind::Film;
  if (film && (in.texture < 0 || in.colour < 0)) {
    Tell(kTextNoTextureColour);
    return std::nullopt;
  }
  if (!film && in.article < 0) {
    Tell(kTextNoArticle);
    return std::nullopt;
  }
  const int item = film ? in.texture : in.article;
  const int colour = film ? in.colour : 0;
  double quantity = TypedNumber(in.all);
  const double brak = TypedNumber(in.brak);
  const double rezerv = TypedNumber(in.rezerv);

  // The store's live batches of the material, with their balances refreshed
  // first, so the overdrafts offered for levelling are current.
  QList<std::pair<int, double>> overdrawn;
  if (kind != StockKind::Harpoon) {
    {
      Transaction tx(m_db);
      RowSet live = LiveBatchesOfMaterial(m_db, kind, store, item, colour);
      for (live.first(); !live.eof(); live.next()) ApplyRule(components::id_comp.in(live));
      tx.commit();
    }
    RowSet over = OverdrawnBatchesOfMaterial(m_db, kind, store, item, colour);
    for (over.first(); !over.eof(); over.next())
      overdrawn.append({components::id_comp.in(over), components::LOst.in(over)});
  }
  QList<std::pair<int, double>> levelled;
  if (!overdrawn.isEmpty() && Ask(kTextLevel)) {
    for (const auto& [batch, lost] : overdrawn) {
      // An overdraft is levelled only when the new quantity covers it whole.
      if (std::fabs(lost) < quantity) {
        levelled.append({batch, lost});
        quantity -= std::fabs(lost);
      }
    }
  }
  if (quantity < 0) quantity = 0;
  if (kind == StockKind::Component && quantity <= 0) return std::nullopt;

  // The levelling and the new row are one write; the waiting positions are
  // offered once the batch exists, as a second one.
  Transaction tx(m_db);
  // A levelled batch's received length changed: it goes to the server like
  // any other change of a batch (the balance refresh above marked it already).
  for (const auto& [batch, lost] : levelled) LevelOverdrawnBatch(m_db, batch);
  QString unit = m_text(kTextUnitM);
  if (kind == StockKind::Component) unit = in.unit.isEmpty() ? QStringLiteral("м") : in.unit;
  const QVariant harpoonType = kind == StockKind::Harpoon ? QVariant(in.harpoonType) : QVariant(0);
  NewBatch batch;
  batch.typecomp = int(kind);
  batch.edizmer = unit;
  batch.numord = OptionalText(in.number);
  batch.namecomp = film ? QVariant() : OptionalText(in.articleName);
  batch.id_compname = film ? QVariant() : QVariant(in.article);
  batch.postav = in.supplier ? QVariant(QString::number(*in.supplier)) : QVariant();
  batch.id_faktura = film ? QVariant(in.texture) : harpoonType;
  batch.id_color = film ? in.colour : 0;
  batch.sprice3 = OptionalNumber(in.deliveryCost);
  batch.sprice1 = OptionalNumber(in.dealerPrice);
  batch.sprice2 = OptionalNumber(in.purchasePrice);
  batch.datepost = OptionalDate(in.delivered);
  batch.datespis = OptionalDate(in.writtenOffOn);
  batch.LAll = quantity;
  batch.Lrezerv = rezerv;
  batch.Lbrak = brak;
  batch.Lobrez = film ? QVariant(0) : QVariant();
  batch.Lotxod = film ? QVariant(0) : QVariant();
  batch.SOst = film ? QVariant(0) : QVariant();
  batch.LOst = quantity - brak - rezerv;
  batch.id_sclad = store;
  const qint64 key = InsertNewBatch(m_db, batch);
  MarkOwnId(key);
  tx.commit();

  // Positions that wait for this material take the new batch in their order
  // while any of its quantity is left; the last one taken is bound whole even
  // when it needs more than remains (the batch then shows the overdraft, which
  // the next receipt can level).
  if (quantity > kTolerance) {
    RowSet waiting = WaitingPositions(m_db, kind, store, item, colour);
    if (!waiting.isEmpty() && Ask(kTextBindWaiting)) {
      Transaction bind(m_db);
      const double day = toDayNumber(today) - vls::DialectOf(m_db).sqlDateShift();
      double left = quantity;
      for (waiting.first(); !waiting.eof() && left > kTolerance; waiting.next()) {
        BindPositionToBatch(m_db, speccomp::id_index.in(waiting), key, day);
        left -= speccomp::Lprezerv.in(waiting);
      }
      ApplyRule(int(key));
      bind.commit();
    }
  }
  return key;
}

bool Warehouse::EditBatch(const WarehouseView& view, const BatchInput& in) {
  if (!view.receipts || view.batch <= 0) return false;
  const StockKind kind = view.kind;
  if (kind == StockKind::Film && (in.texture < 0 || in.colour < 0)) {
    Tell(kTextNoTextureColour);
    return false;
  }
  if (kind != StockKind::Film && in.article < 0) {
    Tell(kind == StockKind::Harpoon ? kTextHarpoonArticleRequired : kTextArticleRequired);
    return false;
  }
  const BatchRow batch = ReadBatch(m_db, view.batch);
  if (!batch.found) return false;
  BatchEdit edit;
  edit.numord = OptionalText(in.number);
  edit.postav = in.supplier ? QVariant(QString::number(*in.supplier)) : QVariant();
  edit.datepost = OptionalDate(in.delivered);
  edit.datespis = OptionalDate(in.writtenOffOn);
  edit.LAll = OptionalNumber(in.all);
  edit.Lbrak = OptionalNumber(in.brak);
  edit.Lrezerv = OptionalNumber(in.rezerv);
  edit.sprice3 = OptionalNumber(in.deliveryCost);
  edit.sprice1 = OptionalNumber(in.dealerPrice);
  edit.sprice2 = OptionalNumber(in.purchasePrice);
  if (kind == StockKind::Film) {
    edit.id_faktura = in.texture;
    edit.id_color = in.colour;
  } else {
    edit.namecomp = OptionalText(in.articleName);
    edit.id_compname = in.article;
    if (kind == StockKind::Harpoon)
      edit.id_faktura = in.harpoonType;
    else
      edit.edizmer = OptionalText(in.unit);
  }
  Transaction tx(m_db);
  UpdateBatch(m_db, view.batch, kind, edit);
  MarkOwnId(view.batch);
  // The balances follow the new quantities through the rule, never from the
  // rounded figures the dialog showed.
  const int id = BatchIdOfRow(m_db, int(view.batch));
  if (id > 0) ApplyRule(id);
  tx.commit();
  return true;
}

bool Warehouse::DeleteBatch(const WarehouseView& view) {
  if (!Ask(kTextDelete)) return false;
  if (!view.receipts) {
    Tell(kTextDeleteOnReceipts);
    return false;
  }
  if (view.batch <= 0) return false;
  const BatchRow batch = ReadBatch(m_db, view.batch);
  if (!batch.found) return false;
  if (std::fabs(batch.spisan) > kTolerance && std::fabs(batch.prezerv) > kTolerance) {
    Tell(kTextDeleteWrittenOff);
    return false;
  }
  // Positions of orders still draw on it: deleting it would strand them.
  if (batch.id_comp > 0 && LivePositionsOnBatch(m_db, batch.id_comp) > 0) {
    Tell(kTextDeleteInUse);
    return false;
  }
  Transaction tx(m_db);
  MarkBatchDeleted(m_db, view.batch);
  MarkOwnId(view.batch);
  tx.commit();
  return true;
}

bool Warehouse::WriteOffBatch(const WarehouseView& view) {
  if (!view.receipts) {
    Tell(kTextWriteOffOnReceipts);
    return false;
  }
  if (view.batch <= 0) return false;
  const BatchRow batch = ReadBatch(m_db, view.batch);
  if (!batch.found) return false;
  // The question names the batch and the free quantity the write-off keeps.
  const QString unit = view.kind == StockKind::Component ? u' ' + batch.unit.trimmed() : m_text(kTextUnitM);
  if (!AskText(m_text(view.kind == StockKind::Film ? kTextWriteOffRollQuestion : kTextWriteOffBatchQuestion)
                   .arg(view.batchNumber.trimmed(), view.batchName.trimmed(), QuantityText(batch.ost) + unit)))
    return false;
  Transaction tx(m_db);
  // Only a live batch: a written-off one would lose the free length it keeps.
  const bool changed = WriteOffLiveBatch(m_db, view.batch);
  MarkOwnId(view.batch);
  tx.commit();
  return changed;
}

bool Warehouse::ReturnBatch(const WarehouseView& view) {
  if (!view.writtenOff) {
    Tell(kTextSelectWrittenOff);
    return false;
  }
  if (view.batch <= 0 || !Ask(kTextReturnQuestion)) return false;
  Transaction tx(m_db);
  const bool changed = ReturnWrittenOffBatch(m_db, view.batch);
  MarkOwnId(view.batch);
  tx.commit();
  return changed;
}

int Warehouse::RestWriteOff(const WarehouseView& view, const QDate& today) {
  if (view.kind != StockKind::Harpoon || view.batch <= 0) return 0;
  const BatchRow batch = ReadBatch(m_db, view.batch);
  if (!batch.found || batch.id_comp <= 0 || batch.ost <= 0) return 0;
  // Every waiting harpoon position of the store: the user hands the batch's
  // rest to them, and a position of another harpoon then records the one it
  // takes.
  RowSet waiting = WaitingPositions(m_db, StockKind::Harpoon, view.store, std::nullopt, 0);
  if (waiting.isEmpty() || !Ask(kTextBindWaiting)) return 0;
  double rest = batch.ost;
  const double day = toDayNumber(today) - vls::DialectOf(m_db).sqlDateShift();
  int bound = 0;
  Transaction tx(m_db);
  // In their order while any of the rest is left; the last one is taken
  // whole, so the batch may show an overdraft.
  for (waiting.first(); !waiting.eof() && rest > kTolerance; waiting.next()) {
    const double need = speccomp::Lprezerv.in(waiting);
    BindPositionToArticleBatch(m_db, speccomp::id_index.in(waiting), batch.id_comp, batch.id_compname, day);
    rest -= need;
    ++bound;
  }
  if (bound > 0) ApplyRule(batch.id_comp);
  tx.commit();
  return bound;
}

int RecomputeListed(Database& db, const QList<PageQuery>& lists, const std::function<void(int)>& progress) {
  // The recomputation applies the one balance rule, not a remainder formula
  // of its own: a length a position used without writing it off lies inside
  // the reservation it came from, and taking it off besides the reservation
  // would count it twice (a roll of 100 with 5 held back, 3 defective and a
  // position reserving 20 of which 12 are used keeps 72 free, not 60). Every
  // other stock command writes the rule's figure, so a second formula here
  // would make the same roll's remainder change with the command last run.
  // Asked for, the recomputation runs whatever "sclad_block" says: the
  // setting only stops the balance updates that order work causes.
  StockBalance rule(db, 0);
  int changed = 0;
  Transaction tx(db);
  for (const PageQuery& list : lists) {
    const RowSet rows = ReadPage(db, list);
    const int n = rows.recordCount();
    for (int i = 0; i < n; ++i) {
      if (progress) progress(int(i * 100.0 / n));
      const qint64 idIndex = components::id_index.valueAt(rows, i).toLongLong();
      const int id = components::id_comp.valueAt(rows, i).toInt();
      if (id <= 0) continue;
      const RowSet before = BatchBalanceFigures(db, idIndex);
      rule.RecalcComponentBalance(id);
      if (components::typecomp.valueAt(rows, i).toInt() == 1) {
        // A roll's waste and offcuts are what its positions cut off it.
        SumRollCutsIntoBatch(db, id, idIndex);
        // The remaining area of a roll follows its remaining length.
        FollowRollArea(db, idIndex);
      }
      const RowSet after = BatchBalanceFigures(db, idIndex);
      bool differs = false;
      for (const QString& column : BatchBalanceColumns())
        differs = differs || std::fabs(before.asDouble(column) - after.asDouble(column)) > kTolerance;
      if (differs) {
        MarkBatchForUpload(db, idIndex);
        ++changed;
      }
    }
  }
  tx.commit();
  return changed;
}

int Warehouse::Recompute(const QList<PageQuery>& lists, const std::function<void(int)>& progress) {
  return RecomputeListed(m_db, lists, progress);
}

std::optional<QStringList> Warehouse::ServeWaitingPositions(
    const std::function<std::optional<QString>(int kind, int item, int colour)>& name,
    const std::function<void(int)>& progress) {
  RowSet waiting = WaitingPositionsInProduction(m_db);
  if (waiting.isEmpty()) {
    Tell(kTextNoErrors);
    return std::nullopt;
  }
  if (!Ask(kTextFixErrors)) return std::nullopt;
  QStringList errors;
  const int n = waiting.recordCount();
  Transaction tx(m_db);
  for (waiting.first(); !waiting.eof(); waiting.next()) {
    if (progress) progress(int(waiting.currentRow() * 100.0 / n));
    const QString label = documents::DocumentOrderNumber(waiting, QStringLiteral("K-"));
    const int kind = speccomp::typecomp.in(waiting);
    const int article = speccomp::id_compnm.in(waiting);
    const int store = speccomp::id_sclad.in(waiting);
    // A batch holds the need when its free length is above the need less 0.1.
    const double floorLength = speccomp::Lprezerv.in(waiting)-0.1;
    QString material;
    QString missing;
    int item = 0;
    int colour = 0;
    if (kind == 1) {
      const std::optional<QString> found = name(1, speccomp::id_fakt.in(waiting), speccomp::id_col.in(waiting));
      if (!found) {
        errors << QStringLiteral("нет партии:  заказ:") + label;
        continue;
      }
      material = *found;
      item = speccomp::id_fakt.in(waiting);
      colour = speccomp::id_col.in(waiting);
      missing = QStringLiteral("нет партии: ") + material + QStringLiteral(" заказ:") + label;
    } else if (article > 0) {
      material = name(kind, article, 0).value_or(QString());
      item = article;
      missing = QStringLiteral("нет партии: ") + material + QStringLiteral(" заказ:") + label;
    } else if (kind == 2) {
      missing = QStringLiteral("нет партии гарпуна заказ:") + label;
    } else {
      errors << QStringLiteral("номенклатура не определена - ошибка позиции заказа:") + label;
      continue;
    }
    const std::optional<int> batch = OldestBatchHolding(m_db, kind, item, colour, floorLength, store);
    if (!batch) {
      errors << missing;
      continue;
    }
    const double day = std::floor(zakaz::dateproiz.in(waiting)) - vls::DialectOf(m_db).sqlDateShift();
    BindPositionToBatch(m_db, speccomp::id_index.in(waiting), *batch, day);
    ApplyRule(*batch);
  }
  tx.commit();
  return errors;
}

}  // namespace vls::stock
