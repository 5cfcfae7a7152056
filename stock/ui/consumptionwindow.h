#pragma once

// The two "Расход материалов" windows: the positions that take film (with a
// texture and colour choice) or harpoon and components from stock, with the
// totals line and the export into a new workbook. The warehouse window opens
// them through ShowFilmConsumption and ShowArticleConsumption.

#include "stock/movements/consumption.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace vls {
class Database;
class Prompt;
class Prompt;
class TextTable;
}  // namespace vls
namespace vls::documents {
class DocumentDesktop;
}

namespace vls::stock::ui {

class ConsumptionWindow : public QDialog {
  Q_OBJECT
 public:
  // `store`: the warehouse window's store (0: all stores), used by the
  // film window's texture and colour choice.
  // `prompt` tells where an export went (none: nothing is told).
  ConsumptionWindow(ConsumptionKind kind, vls::Database& db, const vls::TextTable& texts,
                    documents::DocumentDesktop* desktop, vls::Prompt* prompt, QString exportFolder, int store,
                    QWidget* parent);

  void Show(const QString& title, const QList<ConsumptionRow>& rows);
  void ComboFakturaCloseUp();
  void RefreshData();
  // "Экспорт в Excel": the path of the workbook written (in the folder
  // "exports" of the data folder), empty when it could not be written.
  QString ToolButtonExportClick();

  QLabel* LabelTitle = nullptr;
  QLabel* LabelTotals = nullptr;
  QTableWidget* GridConsumption = nullptr;
  QComboBox* ComboFaktura = nullptr;
  QComboBox* ComboColor = nullptr;
  QToolButton* ToolButtonExport = nullptr;

 private:
  void Fill(const QList<ConsumptionRow>& rows);

  ConsumptionKind m_kind;
  vls::Database& m_db;
  const vls::TextTable& m_texts;
  documents::DocumentDesktop* m_desktop;
  vls::Prompt* m_prompt;
  QString m_exportFolder;
  int m_store;
  Consumption m_lists;
  QList<ConsumptionRow> m_rows;
  QList<int> TextureIds, ColorIds;
};

// The film positions of the roll `batchId`, shown modally.
void ShowFilmConsumption(vls::Database& db, const vls::TextTable& texts, const QString& dataFolder, int store,
                         int batchId, vls::Prompt& prompt, QWidget* parent);
// The harpoon (2) or component (3) positions of the batch `batchId`.
void ShowArticleConsumption(vls::Database& db, const vls::TextTable& texts, const QString& dataFolder, int typecomp,
                            int batchId, const QString& name, vls::Prompt& prompt, QWidget* parent);

// The film positions of a texture and colour (a film remnants row);
// `store` 0 for all stores.
void ShowFilmMaterialConsumption(vls::Database& db, const vls::TextTable& texts, const QString& dataFolder, int store,
                                 int texture, int colour, vls::Prompt& prompt, QWidget* parent);
// The harpoon (2) or component (3) positions of the article `article` (a
// remnants row); `store` 0 for all stores.
void ShowArticleItemConsumption(vls::Database& db, const vls::TextTable& texts, const QString& dataFolder, int typecomp,
                                int article, int store, const QString& name, vls::Prompt& prompt, QWidget* parent);

}  // namespace vls::stock::ui
