#pragma once
// The batch dialog of the warehouse window: a film roll (texture and
// colour), a harpoon batch (article and type) or a component batch (article
// and unit), with its number, supplier, dates, quantities and prices. The
// store box only shows the store; the balance boxes only show the batch's
// balances, which follow from its quantities and positions.

#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehouselists.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::stock::ui {

class TWarehouseBatch : public QDialog {
  Q_OBJECT
 public:
  TWarehouseBatch(vls::Database& db, const WarehouseText& text, QWidget* parent = nullptr);

  // Lists of the window: textures with their display names, suppliers and
  // stores (each parallel to its box).
  void SetLists(const QList<ListEntry>& textures, const QList<ListEntry>& suppliers, const QList<ListEntry>& stores);
  // Empties the boxes for a new batch of `kind` in `store`, preselecting the
  // texture and colour or the article.
  void PrepareNew(StockKind kind, int store, int texture, int colour, int article, const QString& unit);
  // Fills the boxes from a receipts row (its stored balances shown read-only).
  void PrepareEdit(StockKind kind, const vls::RowSet& row);
  BatchInput Input() const;

  QComboBox *ComboFaktura, *ComboColor, *ComboName, *ComboType, *ComboEdizm, *ComboPostav, *ComboBoxsclad;
  QLineEdit *Editnumord, *EditLAll, *EditLrezerv, *EditLbrak, *EditPrice, *EditPrice1, *EditPrice3, *Editdatepost,
      *Editdatespis, *EditLprezerv, *EditLisp, *EditLspisan, *EditLost;

 private:
  void Arrange(StockKind kind);
  void LoadColours(int texture, int select);
  void LoadArticles(StockKind kind, int select);
  void SelectStore(int store);

  vls::Database& m_db;
  WarehouseText m_text;
  StockKind m_kind = StockKind::Film;
  QList<ListEntry> m_textures, m_colours, m_articles, m_suppliers, m_stores;
  QList<QWidget*> m_filmRows, m_articleRows, m_harpoonRows, m_componentRows;
  QHash<QWidget*, QLabel*> m_labels;  // the caption of each box
};

}  // namespace vls::stock::ui
