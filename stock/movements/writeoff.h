#pragma once

// The write-off of an order's stock positions ("Списание"): how much of a
// position was written off (a smaller figure returns the difference to the
// batch) and the move of a position to another batch. Each command changes
// the position and recomputes the batches concerned by the balance rule
// (stockbalance.h) in one transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::stock {

class StockBalance;

// The live stores as the calculation tab's store list shows them: entry i
// of ids is the store whose name is entry i of names.
struct StoreNames {
  QList<int> ids;
  QStringList names;
  QString NameOf(int storeId) const;
};

// One stock position of the order, with what the tab computes for it.
struct WriteOffRow {
  int id_index = 0;
  int id_spec = 0;
  int id_comp = 0;
  int typecomp = 0;
  double Lprezerv = 0, Lrezerv = 0, Lisp = 0, Lspisan = 0;
  int id_fakt = 0, id_col = 0, id_compnm = 0, id_sclad = 0;
  QVariant datespis;  // day number or null
  double Kol = 0;     // the written-off quantity, as the edit takes it
  QString numpart;    // the batch number, "Нет" without a batch
  QString namecomp;
  QString namesclad;
};

// A batch the selected position may move to.
struct WriteOffBatch {
  int id_comp = 0;
  QString text;  // store " - [" numord "] " date " (" balance ")"
};

class WriteOff {
 public:
  // `noBatch` is text 1454 ("Нет"); `unnamedHarpoon` names a harpoon whose
  // article is not known ("гарпун"); `shortDate` formats a receipt date as the
  // program's short date.
  WriteOff(vls::Database& db, StockBalance& balance, const CDataCatalog* catalog, StoreNames stores, QString noBatch,
           QString unnamedHarpoon, std::function<QString(const QDate&)> shortDate);

  // The order's live stock positions (typecomp below 4, status 0).
  QList<WriteOffRow> Positions(int orderId);
  // "Принять": the typed quantity becomes the position's written-off and
  // used quantity; false when it equals what the position has (nothing
  // written).
  bool Accept(const WriteOffRow& row, const QString& typed);
  // The live batches with a positive balance, of every store, that the
  // position's material may come from, oldest delivery first.
  QList<WriteOffBatch> Batches(const WriteOffRow& row);
  // "Сменить партию": binds the position to `batchId` (taking its store);
  // false when nothing changed (the same batch, or no such batch).
  bool ChangeBatch(const WriteOffRow& row, int batchId);

 private:
  vls::Database& m_db;
  StockBalance& m_balance;
  const CDataCatalog* m_catalog;
  StoreNames m_stores;
  QString m_noBatch;
  QString m_unnamedHarpoon;
  std::function<QString(const QDate&)> m_shortDate;
};

}  // namespace vls::stock
