#pragma once

// The archive window "Извлечь из архива" (`TFormZakArch`): the archived
// orders with a search by number, the outline of the selected order, and the
// way back into the live orders, of the chosen rows or of every order of a
// period (whole days). Each opening starts on the whole archive.

#include <QDialog>
#include <QList>

#include <QDate>

#include <functional>
#include <memory>

#include "texts/textid.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vls {
class Database;
class Prompt;
struct Settings;
}  // namespace vls
namespace vls::orders {
struct OrdersContext;
struct ArchivedOrder;
}  // namespace vls::orders

namespace vls::orders::ui {

class TFormZakArch : public QDialog {
  Q_OBJECT
 public:
  TFormZakArch(vls::Database& db, vls::Settings& settings, std::function<QString(vls::TextId)> text,
               vls::Prompt& prompt, QWidget* parent = nullptr);
  ~TFormZakArch() override;

  // The start of an opening (every showing): the whole archive, the period
  // preset to 60 to 40 days ago.
  void Prepare();
  // The search of the typed number (empty: the whole archive).
  void Search();
  // "OK": the period's orders, else the chosen rows, go back; true when the
  // window may close.
  bool Extract();
  // Orders restored by the last extraction.
  int Restored() const { return m_restored; }
  // Whether the preview shows an outline.
  bool PreviewPainted() const { return m_painted; }
  int RowCount() const;

  QTableWidget* GridOrders;
  QLineEdit* EditSearch;
  QToolButton* ToolButtonSearch;
  QLabel* Image;
  QCheckBox* CheckBoxPeriod;
  QDateEdit* DateBeg;
  QDateEdit* DateEnd;
  QPushButton* ButtonOk;      // OK
  QPushButton* ButtonCancel;  // cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill(const QString& search);
  void ShowPreview(int row);

  std::unique_ptr<vls::orders::OrdersContext> m_ctx;
  std::function<QString(vls::TextId)> m_text;
  vls::Prompt& m_prompt;
  QList<int> m_ids;
  QStringList m_outlines;
  int m_restored = 0;
  bool m_painted = false;
};

}  // namespace vls::orders::ui
