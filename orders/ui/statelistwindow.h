#pragma once

// The order-state list windows of "Аналитика": the orders by stage
// (`TContrZakForm`), the contracts (`TDogovorZakForm`) and the defect
// inspection (`TBrakZakForm`) are one window made from the list's
// description. Filters, status boxes, period and sort live in a
// StateListFilter that the main window keeps, so reopening a list finds them
// as they were left. The column choice of the contracts export is `TExecDlg`.

#include "orders/statelists.h"
#include "texts/textid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::ui {
class AsideReads;
}

namespace vls::orders::ui {

using TextNumber = std::function<QString(vls::TextId)>;

// The rows of a list as the grid shows them: display texts, the status
// colour of the row's step and the band colours of the columns. A large list
// shows its first rows; once the grid scrolls past them it reads the keys of
// the list's orders in the list's order, and from then on the rows of each
// further page by their keys.
class StateListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Read the keys of the list / the rows of the given keys in their order;
  // nothing when the read failed, which ends the list where it is.
  using KeyReader = std::function<std::optional<QList<int>>()>;
  using RowReader = std::function<std::optional<QList<StateListRow>>(const QList<int>& keys)>;
  static constexpr int PageRows = 200;

  StateListModel(const StateListConfig& config, const TextNumber& text, QObject* parent = nullptr);
  void SetRows(QList<StateListRow> rows);
  // A list of `total` rows that shows `first` and reads on through `keys`
  // and `rows`.
  void SetList(QList<StateListRow> first, int total, KeyReader keys, RowReader rows);
  // Lets go of every row (the window closing).
  void Clear();
  const QList<StateListRow>& Rows() const { return m_rows; }
  void SetStatusColors(const std::array<QColor, 6>& colors) { m_colors = colors; }
  void SetCurrency(const QString& currency) { m_currency = currency; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  const StateListConfig& m_config;
  TextNumber m_text;
  QList<StateListRow> m_rows;
  int m_total = 0;        // rows of the list, read or not
  KeyReader m_keyReader;  // until the keys are read
  QList<int> m_keys;      // every order of the list, in its order
  qsizetype m_next = 0;   // the first key whose row is not read yet
  RowReader m_reader;
  std::array<QColor, 6> m_colors;
  QString m_currency;
};

// The column choice of the contracts export: one ticked line per column.
class TExecDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TExecDlg(const TextNumber& text, QWidget* parent = nullptr);
  void SetItems(const QStringList& titles);  // all ticked
  QList<int> Ticked() const;

  QListWidget* CheckListBoxColumns;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// What a list window asks of the desktop it runs on; the running program's
// registration and the tests derive from it for what they change.
class StateListDesktop {
 public:
  virtual ~StateListDesktop() = default;
  virtual QDate Today() const { return QDate::currentDate(); }
  // Opens the finished file with the desktop's program; false when none took it.
  virtual bool OpenDocument(const QString& path);
  // Whether the columns to export are asked by ChooseColumns rather than the
  // window's own dialog, and asking them (titles in grid order): nothing
  // when cancelled.
  virtual bool ChoosesColumns() const { return false; }
  virtual std::optional<QList<int>> ChooseColumns(const QStringList& titles) { return std::nullopt; }
};

// Everything a list window needs of the running program.
struct StateListEnvironment {
  vls::Database* db = nullptr;
  TextNumber text;
  vls::Prompt* prompt = nullptr;
  QString dataFolder;
  int langIndex = 0;
  QString currency;
  std::array<QColor, 6> statusColors;
  std::shared_ptr<StateListDesktop> desktop = std::make_shared<StateListDesktop>();
};

class TStateListForm : public QDialog {
  Q_OBJECT
 public:
  TStateListForm(StateListKind kind, StateListFilter& filter, StateListEnvironment env, QWidget* parent = nullptr);

  // What each opening does: the texts of the language, the list afresh.
  // The defect list starts again on the last 30 days by order number.
  void PrepareOpening();

  // Rebuilds the list and the totals from the filter.
  void RunListQuery();
  // Rebuilds the status boxes' and the period's part of the filter.
  void BuildStatusFilter();
  // Writes the export; returns the file (empty when nothing was written).
  QString Export();

  const StateListConfig& Config() const { return m_config; }
  StateListFilter& Filter() { return m_filter; }
  const StateListModel& Model() const { return *m_model; }
  QLineEdit* FilterEdit(const QString& name) const { return m_edits.value(name); }
  QComboBox* FilterCombo(const QString& name) const { return m_combos.value(name); }
  // Whether the totals of a typed change are still being read (they follow
  // the first rows of a long list read from the period's index).
  bool TotalsWaiting() const;

  QTableView* GridOrders;
  std::array<QCheckBox*, 5> Checks{};  // Check1 .. Check5
  QCheckBox* CheckBoxDateSol;
  QDateEdit* DateBeg;
  QDateEdit* DateEnd;
  QPushButton* ButtonReset;        // reset
  QLineEdit* EditTotalArea;        // total area
  QLineEdit* EditTotalPerimeter;   // total perimeter
  QLineEdit* EditTotalCorners;     // total corners
  QLineEdit* EditTotalSum;         // total sum
  QLabel* LabelHeading = nullptr;  // heading of the order lists; the defect list has none
  QLineEdit* LabelCount;           // count, read-only
  QToolButton* ToolButtonExport;   // export

 private:
  void ApplyTexts();
  void ShowFilter();
  void FilterChanged(const QString& control, const QString& text);
  // RunListQuery; `fitColumns`: the columns' widths follow the first rows.
  void ReadList(bool fitColumns);
  // Reads the totals of m_filter on the window's connection, m_summed
  // following them (vls::DatabaseError when the read fails).
  void SumTotals();
  // The totals and the count as m_totals holds them.
  void ShowTotals();
  void TitleClicked(int column);
  void ResetFilter();
  void ExportClicked();
  void hideEvent(QHideEvent* event) override;

  const StateListConfig& m_config;
  StateListFilter& m_filter;
  StateListEnvironment m_env;
  StateListModel* m_model;
  QMap<QString, QLineEdit*> m_edits;
  QMap<QString, QComboBox*> m_combos;
  QMap<QString, QLabel*> m_labels;
  QLabel* m_fromLabel;
  QLabel* m_toLabel;
  QLabel* m_totalLabels[4];
  StateListTotals m_totals;
  // The filter m_totals was summed for, once summed: a key that narrows it
  // knows its list is no longer.
  std::optional<StateListFilter> m_summed;
  bool m_requery = true;
  // Starts the read of a changed filter once the events waiting now have
  // run: the keystrokes typed while the list was being read arrive together,
  // and the list is read once, for the last of them.
  QTimer* m_changed = nullptr;
  // Reads the list once the period's dates rest: each step of a date's
  // arrow would otherwise read a whole history again.
  QTimer* m_periodChanged = nullptr;
  // The totals of a typed change, read on a connection of their own while
  // the first rows show (null without a database).
  vls::ui::AsideReads* m_aside = nullptr;
};

}  // namespace vls::orders::ui
