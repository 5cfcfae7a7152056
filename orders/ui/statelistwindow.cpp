#include "orders/ui/statelistwindow.h"

#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "orders/statelistexport.h"
#include "orders/stateliststore.h"
#include "platform/database.h"
#include "platform/freedmemory.h"
#include "platform/prompt.h"
#include "platform/ui/asidereads.h"
#include "platform/ui/daypicker.h"
#include "platform/ui/progressrun.h"
#include "platform/ui/titlefit.h"
#include "texts/plural.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::orders::ui {

namespace {

// Texts of the windows.
constexpr vls::TextId kCountPrefix{0};            // "Всего по запросу :"
constexpr vls::TextId kTotal{112};                // "Всего"
constexpr vls::TextId kCorners{205};              // "Углы"
constexpr vls::TextId kSum{527};                  // "Сумма"
constexpr vls::TextId kTotalS{1074};              // "Итого S"
constexpr TextId kExportHint = txt::ExportExcel;  // "Экспорт в Excel"
constexpr TextId kExportProgress = txt::ExportingListFile;
constexpr TextId kExportCancelled = txt::ExportCancelledNoFile;
constexpr TextId kCancelCaption = txt::Cancel;
constexpr vls::TextId kFrom{616};         // "От"
constexpr vls::TextId kTo{615};           // " По"
constexpr vls::TextId kPeriod{708};       // "За период"
constexpr vls::TextId kOrders{418};       // "Заказы"
constexpr vls::TextId kReset{953};        // "Сброс фильтра"
constexpr vls::TextId kResetShort{1991};  // "Сброс"
constexpr int kStatusBoxes[5] = {832, 835, 833, 834, 836};
constexpr TextId kExecCaption = txt::ExportOfficeProgram;  // "Экспортировать в офисную программу"
// The language pass gives the export dialog the common button captions.
constexpr TextId kOk = txt::OK;          // "OK"
constexpr TextId kCancel = txt::Cancel;  // "Отмена"

// Column bands of the grid.
const QColor kBandA(254, 250, 249);
const QColor kBandB(250, 255, 249);

// Paints a cell as the list wants it: the column's band, the text in the
// row's status colour 3 pixels from the left edge (the defect area right
// aligned), the selected row in the selection's colours. The style's own
// item painting lays every cell's text out anew and took a third of a
// keystroke's time over a screenful of rows.
class StateCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QVariant band = index.data(Qt::BackgroundRole);
    const QVariant ink = index.data(Qt::ForegroundRole);
    painter->save();
    if (selected)
      painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (band.canConvert<QColor>())
      painter->fillRect(option.rect, band.value<QColor>());
    painter->setPen(selected                   ? option.palette.color(group, QPalette::HighlightedText)
                    : ink.canConvert<QColor>() ? ink.value<QColor>()
                                               : option.palette.color(group, QPalette::Text));
    painter->setFont(option.font);
    const QRect area = option.rect.adjusted(3, 0, -3, 0);
    const QFontMetrics& metrics = option.fontMetrics;
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const bool right = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    const QString text = index.data(Qt::DisplayRole).toString();
    const Laid* laid = Layout(text, option.font);
    if (laid && laid->width <= area.width()) {
      // The text fits: drawn from its kept layout, its baseline where a
      // drawn line of it would stand.
      const int x = right ? area.right() + 1 - qRound(laid->width) : area.left();
      painter->drawStaticText(QPointF(x, baseline - laid->ascent), laid->text);
    } else {
      // One line at a point: drawing into a rectangle lays the text out again.
      const QString elided = metrics.elidedText(text, Qt::ElideRight, area.width());
      const int x = right ? area.right() + 1 - metrics.horizontalAdvance(elided) : area.left();
      painter->drawText(QPoint(x, baseline), elided);
    }
    painter->restore();
  }

  // Lets go of the laid texts (the window closing).
  void Forget() { QHash<QString, Laid>().swap(m_laid); }

 private:
  struct Laid {
    QStaticText text;
    qreal width = 0;   // as eliding measures the text
    qreal ascent = 0;  // from the layout's top to its baseline
  };

  // The cells' texts laid out once: a keystroke repaints a screenful of
  // rows whose cities, dates, managers and statuses mostly repeat, and
  // shaping each cell's text anew, once to measure and once to draw, took
  // most of the repaint. A text that would break into lines or has tabs is
  // drawn as a single line, as before, not from a layout.
  const Laid* Layout(const QString& text, const QFont& font) const {
    for (const QChar c : text)
      if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return nullptr;
    if (font != m_font || m_laid.size() >= kLaidTexts) {
      m_laid.clear();
      m_font = font;
    }
    auto it = m_laid.find(text);
    if (it == m_laid.end()) {
      Laid laid;
      laid.text.setText(text);
      laid.text.setTextFormat(Qt::PlainText);
      laid.text.prepare(QTransform(), font);
      const QFontMetricsF metrics(font);
      laid.width = metrics.horizontalAdvance(text);
      laid.ascent = metrics.ascent();
      it = m_laid.insert(text, std::move(laid));
    }
    return &*it;
  }

  static constexpr qsizetype kLaidTexts = 4096;
  mutable QFont m_font;
  mutable QHash<QString, Laid> m_laid;
};

}  // namespace

StateListModel::StateListModel(const StateListConfig& config, const TextNumber& text, QObject* parent)
    : QAbstractTableModel(parent), m_config(config), m_text(text) {}

void StateListModel::SetRows(QList<StateListRow> rows) { SetList(std::move(rows), 0, {}, {}); }

void StateListModel::SetList(QList<StateListRow> first, int total, KeyReader keys, RowReader rows) {
  beginResetModel();
  m_rows = std::move(first);
  m_total = std::max(total, int(m_rows.size()));
  m_keyReader = std::move(keys);
  m_keys.clear();
  m_next = 0;
  m_reader = std::move(rows);
  endResetModel();
}

void StateListModel::Clear() {
  beginResetModel();
  // Swapped out, so the memory goes now, not at the next list.
  QList<StateListRow>().swap(m_rows);
  QList<int>().swap(m_keys);
  m_total = 0;
  m_keyReader = {};
  m_next = 0;
  m_reader = {};
  endResetModel();
}

bool StateListModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !m_reader) return false;
  return m_keyReader ? m_rows.size() < m_total : m_next < m_keys.size();
}

void StateListModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  if (m_keyReader) {
    std::optional<QList<int>> keys = m_keyReader();
    m_keyReader = {};
    if (!keys) {
      m_reader = {};  // a failed read ends the list where it is
      return;
    }
    m_keys = std::move(*keys);
    // On after the last row shown, wherever it is now.
    m_next = m_rows.isEmpty() ? 0 : m_keys.indexOf(m_rows.last().orderId) + 1;
    if (m_next <= 0) m_next = std::min(m_rows.size(), m_keys.size());
  }
  const QList<int> keys = m_keys.mid(m_next, PageRows);
  std::optional<QList<StateListRow>> page = m_reader(keys);
  if (!page) {
    m_reader = {};  // a failed read ends the list where it is
    return;
  }
  m_next += keys.size();
  if (page->isEmpty()) return;
  beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page->size() - 1));
  for (StateListRow& r : *page) m_rows.append(std::move(r));
  endInsertRows();
}

int StateListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int StateListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_config.columns.size());
}

QVariant StateListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size()) return {};
  const StateListRow& row = m_rows[index.row()];
  const StateListColumn& column = m_config.columns[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      return StateCellText(row.values.value(index.column()), column.format, m_currency,
                           column.format == StateCellFormat::Money ? m_text(txt::NotCalculated) : QString());
    case Qt::ForegroundRole:
      if (row.step >= 1 && row.step <= 5) return m_colors[row.step - 1];
      // The order and defect dates are green where no status colour applies.
      if (column.field == QLatin1String("zakdate") || column.field == QLatin1String("brakdate"))
        return QColor(Qt::darkGreen);
      return {};
    case Qt::BackgroundRole: {
      const int c = index.column();
      if (m_config.kind == StateListKind::Defects) return c <= 4 ? kBandA : kBandB;
      if (c >= 19) return {};
      return c >= 6 && c <= 10 ? kBandB : kBandA;
    }
    case Qt::TextAlignmentRole:
      // Every cell reads from the left but the defect list's written-off area.
      if (m_config.kind == StateListKind::Defects && column.field == QLatin1String("Sspisan"))
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant StateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_config.columns.size())
    return QAbstractTableModel::headerData(section, orientation, role);
  return m_text(vls::TextId::FromNumber(m_config.columns[section].title));
}

TExecDlg::TExecDlg(const TextNumber& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ExecDlg"));
  setWindowTitle(text(kExecCaption));
  auto* layout = new QVBoxLayout(this);
  CheckListBoxColumns = new QListWidget(this);
  CheckListBoxColumns->setObjectName(QStringLiteral("CheckListBox1"));
  layout->addWidget(CheckListBoxColumns);
  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(text(kOk), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = buttons->addButton(text(kCancel), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(320, 480);
}

void TExecDlg::SetItems(const QStringList& titles) {
  CheckListBoxColumns->clear();
  for (const QString& t : titles) {
    auto* item = new QListWidgetItem(t, CheckListBoxColumns);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
}

QList<int> TExecDlg::Ticked() const {
  QList<int> out;
  for (int i = 0; i < CheckListBoxColumns->count(); ++i)
    if (CheckListBoxColumns->item(i)->checkState() == Qt::Checked) out << i;
  return out;
}

bool StateListDesktop::OpenDocument(const QString& path) {
  return vls::documents::SystemDocumentDesktop().OpenDocument(path);
}

TStateListForm::TStateListForm(StateListKind kind, StateListFilter& filter, StateListEnvironment env, QWidget* parent)
    : QDialog(parent), m_config(StateListConfigOf(kind)), m_filter(filter), m_env(std::move(env)) {
  setObjectName(m_config.windowClass.mid(1));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  m_changed = new QTimer(this);
  m_changed->setSingleShot(true);
  m_changed->setInterval(0);
  connect(m_changed, &QTimer::timeout, this, [this] { ReadList(false); });
  m_periodChanged = new QTimer(this);
  m_periodChanged->setSingleShot(true);
  m_periodChanged->setInterval(400);
  connect(m_periodChanged, &QTimer::timeout, this, &TStateListForm::BuildStatusFilter);
  if (m_env.db) m_aside = new vls::ui::AsideReads(*m_env.db, this);
  auto* layout = new QVBoxLayout(this);

  // The typed filters, each labelled with its column's title.
  if (m_config.statusBoxes) {
    auto* filters = new QGridLayout;
    int i = 0;
    for (const StateListFilterControl& f : m_config.filters) {
      auto* label = new QLabel(this);
      m_labels.insert(f.name, label);
      QWidget* control = nullptr;
      if (f.match == StateFilterMatch::Equals) {
        auto* combo = new QComboBox(this);
        m_combos.insert(f.name, combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, name = f.name, combo](int index) {
          FilterChanged(name, index < 0 ? QString() : combo->itemText(index));
        });
        control = combo;
      } else {
        auto* edit = new QLineEdit(this);
        m_edits.insert(f.name, edit);
        connect(edit, &QLineEdit::textChanged, this,
                [this, name = f.name](const QString& t) { FilterChanged(name, t); });
        control = edit;
      }
      control->setObjectName(f.name);
      label->setBuddy(control);
      const int row = (i / 8) * 2;
      filters->addWidget(label, row, i % 8);
      filters->addWidget(control, row + 1, i % 8);
      ++i;
    }
    layout->addLayout(filters);
  }

  auto* status = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    Checks[i] = new QCheckBox(this);
    Checks[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
    Checks[i]->setVisible(m_config.statusBoxes);
    connect(Checks[i], &QCheckBox::clicked, this, [this] { BuildStatusFilter(); });
    status->addWidget(Checks[i]);
  }
  CheckBoxDateSol = new QCheckBox(this);
  CheckBoxDateSol->setObjectName(QStringLiteral("CheckBoxDateSol"));
  connect(CheckBoxDateSol, &QCheckBox::clicked, this, [this] { BuildStatusFilter(); });
  m_fromLabel = new QLabel(this);
  DateBeg = vls::ui::DayPicker(this, "DateBeg");
  m_toLabel = new QLabel(this);
  DateEnd = vls::ui::DayPicker(this, "DateEnd");
  for (QDateEdit* date : {DateBeg, DateEnd})
    connect(date, &QDateEdit::dateChanged, this, [this] {
      if (m_requery) m_periodChanged->start();
    });
  // The period goes on a row of its own when the status boxes are shown:
  // beside them it would need more than a 1366-pixel screen in Russian.
  QHBoxLayout* period = status;
  if (m_config.statusBoxes) {
    status->addStretch();
    layout->addLayout(status);
    period = new QHBoxLayout;
    // The order lists' heading stands at the left of the row above the grid,
    // where the period leaves room, so the window grows neither way.
    LabelHeading = new QLabel(this);
    LabelHeading->setObjectName(QStringLiteral("Label1"));
    QFont heading = LabelHeading->font();
    heading.setBold(true);
    LabelHeading->setFont(heading);
    period->addWidget(LabelHeading);
  }
  period->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxDateSol, m_fromLabel, DateBeg, m_toLabel, DateEnd})
    period->addWidget(w);
  layout->addLayout(period);

  GridOrders = new QTableView(this);
  GridOrders->setObjectName(QStringLiteral("DBGrid1"));
  m_model = new StateListModel(m_config, m_env.text, this);
  m_model->SetStatusColors(m_env.statusColors);
  m_model->SetCurrency(m_env.currency);
  GridOrders->setModel(m_model);
  GridOrders->setItemDelegate(new StateCellDelegate(GridOrders));
  GridOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrders->setSelectionMode(QAbstractItemView::SingleSelection);
  GridOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridOrders->verticalHeader()->setDefaultSectionSize(20);
  GridOrders->verticalHeader()->hide();
  QFont bold = GridOrders->horizontalHeader()->font();
  bold.setBold(true);
  GridOrders->horizontalHeader()->setFont(bold);
  GridOrders->horizontalHeader()->setSectionsClickable(true);
  GridOrders->horizontalHeader()->setSortIndicatorShown(true);
  GridOrders->horizontalHeader()->setResizeContentsPrecision(50);
  connect(GridOrders->horizontalHeader(), &QHeaderView::sectionClicked, this, &TStateListForm::TitleClicked);
  layout->addWidget(GridOrders, 1);

  auto* bottom = new QHBoxLayout;
  // The count reads as a label. A label's new text lays the whole window out
  // again at every keystroke; a line's does not, and it takes the room it
  // is given instead of widening the window beyond a 1366-pixel screen
  // beside the totals.
  LabelCount = new QLineEdit(this);
  LabelCount->setObjectName(QStringLiteral("Label23"));
  LabelCount->setReadOnly(true);
  LabelCount->setFrame(false);
  LabelCount->setFocusPolicy(Qt::NoFocus);
  QPalette plain = LabelCount->palette();
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    plain.setColor(g, QPalette::Base, plain.color(g, QPalette::Window));
  LabelCount->setPalette(plain);
  LabelCount->setMinimumWidth(0);
  bottom->addWidget(LabelCount, 1);
  bottom->addStretch();
  QLineEdit** totals[4] = {&EditTotalArea, &EditTotalPerimeter, &EditTotalCorners, &EditTotalSum};
  const char* names[4] = {"Edit4", "Edit5", "Edit9", "Edit10"};
  for (int i = 0; i < 4; ++i) {
    m_totalLabels[i] = new QLabel(this);
    *totals[i] = new QLineEdit(this);
    (*totals[i])->setObjectName(QString::fromLatin1(names[i]));
    (*totals[i])->setReadOnly(true);
    (*totals[i])->setMaximumWidth(110);
    // The defect list totals only its area.
    const bool shown = m_config.statusBoxes || i == 0;
    m_totalLabels[i]->setVisible(shown);
    (*totals[i])->setVisible(shown);
    bottom->addWidget(m_totalLabels[i]);
    bottom->addWidget(*totals[i]);
  }
  ButtonReset = new QPushButton(this);
  ButtonReset->setObjectName(QStringLiteral("Button1"));
  connect(ButtonReset, &QPushButton::clicked, this, &TStateListForm::ResetFilter);
  bottom->addWidget(ButtonReset);
  ToolButtonExport = new QToolButton(this);
  ToolButtonExport->setObjectName(QStringLiteral("SpeedButton1"));
  ToolButtonExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  connect(ToolButtonExport, &QToolButton::clicked, this, &TStateListForm::ExportClicked);
  bottom->addWidget(ToolButtonExport);
  layout->addLayout(bottom);

  resize(1300, 680);
  // The list is read when the window opens (PrepareOpening), not when the
  // program makes it at start-up.
  ApplyTexts();
  ShowFilter();
}

void TStateListForm::ApplyTexts() {
  const TextNumber& t = m_env.text;
  setWindowTitle(t(vls::TextId::FromNumber(m_config.caption)));
  for (const StateListFilterControl& f : m_config.filters) {
    if (QLabel* l = m_labels.value(f.name)) l->setText(t(vls::TextId::FromNumber(f.label)));
    if (QComboBox* c = m_combos.value(f.name)) {
      const QSignalBlocker block(c);
      const int index = c->currentIndex();
      c->clear();
      for (const QString& item : f.items) c->addItem(t(vls::TextId::FromNumber(item.toInt())));
      c->setCurrentIndex(index);
    }
  }
  for (int i = 0; i < 5; ++i) Checks[i]->setText(t(vls::TextId::FromNumber(kStatusBoxes[i])));
  CheckBoxDateSol->setText(t(kPeriod));
  if (LabelHeading) LabelHeading->setText(t(kOrders));
  m_fromLabel->setText(t(kFrom));
  m_toLabel->setText(t(kTo));
  ToolButtonExport->setToolTip(t(kExportHint));
  ButtonReset->setText(t(m_config.statusBoxes ? kReset : kResetShort));
  if (m_config.statusBoxes) {
    m_totalLabels[0]->setText(t(kTotal) + QStringLiteral(" S"));
    m_totalLabels[1]->setText(t(kTotal) + QStringLiteral(" P"));
    m_totalLabels[2]->setText(t(kTotal) + QLatin1Char(' ') + t(kCorners));
    m_totalLabels[3]->setText(t(kSum));
  } else {
    m_totalLabels[0]->setText(t(kTotalS));
  }
  m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
  GridOrders->resizeColumnsToContents();
}

// Puts the filter's values on the controls without running the list.
void TStateListForm::ShowFilter() {
  m_requery = false;
  for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) it.value()->setText(m_filter.Text(it.key()));
  for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it)
    it.value()->setCurrentIndex(it.value()->findText(m_filter.Text(it.key())));
  for (int i = 0; i < 5; ++i) Checks[i]->setChecked(m_filter.statuses[i]);
  CheckBoxDateSol->setChecked(m_filter.period);
  DateBeg->setDate(m_filter.begin);
  DateEnd->setDate(m_filter.end);
  GridOrders->horizontalHeader()->setSortIndicator(
      m_filter.sortColumn, m_filter.descending[m_filter.sortColumn] ? Qt::DescendingOrder : Qt::AscendingOrder);
  m_requery = true;
}

void TStateListForm::PrepareOpening() {
  if (m_config.kind == StateListKind::Defects) {
    const StateListFilter fresh(StateListKind::Defects, m_env.desktop->Today());
    m_filter.begin = fresh.begin;
    m_filter.end = fresh.end;
    m_filter.period = true;
    m_filter.sortColumn = fresh.sortColumn;
    m_filter.descending = fresh.descending;
    m_filter.orderClause = fresh.orderClause;
  }
  ApplyTexts();
  ShowFilter();
  RunListQuery();
}

void TStateListForm::FilterChanged(const QString& control, const QString& text) {
  if (text.isEmpty())
    m_filter.texts.remove(control);
  else
    m_filter.texts.insert(control, text);
  if (m_requery) m_changed->start();
}

void TStateListForm::BuildStatusFilter() {
  if (!m_requery) return;
  m_periodChanged->stop();  // this read serves a date still waiting
  for (int i = 0; i < 5; ++i) m_filter.statuses[i] = Checks[i]->isChecked();
  m_filter.period = CheckBoxDateSol->isChecked();
  m_filter.begin = DateBeg->date();
  m_filter.end = DateEnd->date();
  RunListQuery();
}

void TStateListForm::RunListQuery() { ReadList(true); }

void TStateListForm::ReadList(bool fitColumns) {
  if (!m_requery || !m_env.db) return;
  m_changed->stop();  // this read serves a change still waiting
  // Widths fitted to no rows fit the titles alone.
  fitColumns = fitColumns || m_model->rowCount() == 0;
  // A key typed into the order number over a period shows the first rows at
  // once; the totals, which sum every order the period holds, follow from a
  // connection of their own, and a later key's totals replace them.
  bool follow = !fitColumns && TotalsMayFollow(m_config, m_filter) && m_aside && m_aside->Opened();
  if (m_aside && !follow) m_aside->Drop();
  try {
    // The totals come from the database and the grid shows the first rows;
    // it reads the keys of the list once scrolled past them, and the rows of
    // each further page by their keys, so a whole history shows at once and
    // scrolls whatever its sort.
    std::optional<qint64> narrowedFrom;
    if (follow && m_summed && StateListNarrows(m_config, m_filter, *m_summed)) narrowedFrom = m_totals.count;
    if (!follow) SumTotals();
    const QString prefix = m_env.text(txt::C);
    const StateListFilter filter = m_filter;
    // A new list shows from its first row. A grid left scrolled to the end
    // would stay at the end of the new first rows and read every key of the
    // list at once, at each keystroke.
    GridOrders->verticalScrollBar()->setValue(0);
    QList<StateListRow> first = follow ? ReadStateListFirstRowsOfLongList(*m_env.db, m_config, m_filter, prefix,
                                                                          StateListModel::PageRows, narrowedFrom)
                                       : ReadStateListFirstRows(*m_env.db, m_config, m_filter, prefix,
                                                                StateListModel::PageRows, m_totals.count);
    // Until the count comes, a full page may have more rows after it.
    const int listed = follow ? int(first.size()) + (first.size() >= StateListModel::PageRows ? 1 : 0) : m_totals.count;
    m_model->SetList(
        std::move(first), listed,
        [this, filter]() -> std::optional<QList<int>> {
          try {
            return ReadStateListKeys(*m_env.db, m_config, filter);
          } catch (const vls::DatabaseError& e) {
            if (m_env.prompt) m_env.prompt->failure(e);
            return std::nullopt;
          }
        },
        [this, prefix](const QList<int>& keys) -> std::optional<QList<StateListRow>> {
          try {
            return ReadStateListRows(*m_env.db, m_config, keys, prefix);
          } catch (const vls::DatabaseError& e) {
            if (m_env.prompt) m_env.prompt->failure(e);
            return std::nullopt;
          }
        });
    if (follow) {
      const StateListConfig& config = m_config;  // one of the three kept for the program's run
      m_aside->Read(
          [this, &config, filter](vls::Database& own) -> std::function<void()> {
            const StateListTotals totals = ReadStateListTotals(own, config, filter);
            return [this, totals, filter] {
              m_totals = totals;
              m_summed = filter;
              ShowTotals();
            };
          },
          [this](const vls::DatabaseError& e) {
            m_totals = {};
            m_summed.reset();
            ShowTotals();
            if (m_env.prompt) m_env.prompt->failure(e);
          });
    }
  } catch (const vls::DatabaseError& e) {
    if (m_aside) m_aside->Drop();
    follow = false;
    m_model->SetRows({});
    m_totals = {};
    m_summed.reset();
    if (m_env.prompt) m_env.prompt->failure(e);
  }
  // Each column as wide as its title and the texts of the first rows. A
  // typed filter keeps the widths: the columns stand still while the user
  // types, and measuring every shown cell again would take a third of a
  // keystroke's time.
  if (fitColumns) GridOrders->resizeColumnsToContents();
  // The totals of the list before stay until those of this one come.
  if (!follow) ShowTotals();
}

void TStateListForm::SumTotals() {
  m_summed.reset();
  m_totals = ReadStateListTotals(*m_env.db, m_config, m_filter);
  m_summed = m_filter;
}

bool TStateListForm::TotalsWaiting() const { return m_aside && m_aside->Waiting(); }

void TStateListForm::ShowTotals() {
  const TextNumber& t = m_env.text;
  const StateListTotalTexts shown = TotalTexts(m_totals);
  EditTotalArea->setText(shown.area);
  EditTotalPerimeter->setText(shown.perimeter);
  EditTotalCorners->setText(shown.corners);
  EditTotalSum->setText(shown.sum);
  const int count = m_totals.count;
  // "Всего по запросу : 5 заказов", the noun in the form the count asks for.
  LabelCount->setText(t(kCountPrefix) + QLatin1Char(' ') + vls::CountWithNoun(count, vls::OrderFormsText, t));
}

void TStateListForm::TitleClicked(int column) {
  m_filter.ClickTitle(column);
  GridOrders->horizontalHeader()->setSortIndicator(
      m_filter.sortColumn, m_filter.descending[m_filter.sortColumn] ? Qt::DescendingOrder : Qt::AscendingOrder);
  RunListQuery();
}

void TStateListForm::ResetFilter() {
  m_filter.Reset();
  ShowFilter();
  RunListQuery();
}

QString TStateListForm::Export() {
  // A change still waiting is read first: the totals go into the workbook.
  if (m_periodChanged->isActive())
    BuildStatusFilter();
  else if (m_changed->isActive())
    RunListQuery();
  if (TotalsWaiting()) {
    m_aside->Drop();
    try {
      SumTotals();
    } catch (const vls::DatabaseError& e) {
      m_totals = {};
      if (m_env.prompt) m_env.prompt->failure(e);
    }
    ShowTotals();
  }
  QList<int> chosen;
  if (m_config.chooseColumns) {
    QStringList titles;
    for (const StateListColumn& c : m_config.columns) titles << m_env.text(vls::TextId::FromNumber(c.title));
    std::optional<QList<int>> choice;
    if (m_env.desktop->ChoosesColumns()) {
      choice = m_env.desktop->ChooseColumns(titles);
    } else {
      TExecDlg dialog(m_env.text, this);
      dialog.SetItems(titles);
      if (dialog.exec() == QDialog::Accepted) choice = dialog.Ticked();
    }
    if (!choice) return {};
    chosen = *choice;
  }
  vls::documents::DocumentServices services;
  services.text = m_env.text;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  services.userTemplates = QDir(m_env.dataFolder).filePath(QStringLiteral("templates"));
  StateListExportInput input;
  input.config = &m_config;
  input.chosenColumns = chosen;
  input.langIndex = m_env.langIndex;
  input.dataFolder = m_env.dataFolder;
  input.currency = m_env.currency;
  input.totals = m_totals;
  // A whole history takes a while: it is written under the progress window
  // with Cancel, on a worker with a connection of its own to the same file or
  // server, so the window stays responsive.
  QString openError;
  if (!vls::ui::WorkerConnectionOpens(*m_env.db, &openError)) {
    if (m_env.prompt) m_env.prompt->warning(QString(), openError);
    return {};
  }
  QProgressDialog progress(m_env.text(kExportProgress), m_env.text(kCancelCaption), 0, 100, this);
  progress.setObjectName(QStringLiteral("ExportProgress"));
  progress.setWindowTitle(m_env.text(kExportHint));
  progress.setMinimumWidth(std::max(360, vls::ui::TitleWidth(&progress)));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  progress.setAutoReset(false);
  progress.setValue(0);
  QString path;
  QString failure;  // the worker's connection did not open
  std::exception_ptr failed;
  bool cancelled = false;
  const QString prefix = m_env.text(txt::C);
  const auto work = [&](const vls::ui::ProgressRunControl& run) {
    // The rows afresh, as the window lists them now, each written as it is
    // read: a whole history is never held twice.
    class ListedAfresh final : public StateListRowStream {
     public:
      ListedAfresh(const vls::ui::ProgressRunControl& run, const StateListConfig& config, const StateListFilter& filter,
                   const QString& prefix)
          : m_run(run), m_config(config), m_filter(filter), m_prefix(prefix) {}
      void EachRow(const std::function<void(const StateListRow&)>& take) override {
        ForEachStateListRow(m_run.connection(), m_config, m_filter, m_prefix, take);
      }
      bool Cancelled() override { return m_run.cancelled(); }
      void Progress(int percent) override { m_run.progress(percent); }

     private:
      const vls::ui::ProgressRunControl& m_run;
      const StateListConfig& m_config;
      const StateListFilter& m_filter;
      const QString& m_prefix;
    } rows(run, m_config, m_filter, prefix);
    StateListExportInput own = input;
    own.stream = &rows;
    try {
      path = WriteStateListExport(own, services);
      cancelled = path.isEmpty();
    } catch (const vls::documents::DocumentError&) {
      failed = std::current_exception();
    } catch (const vls::DatabaseError&) {
      // A statement stopped by Cancel ends with an error of its own.
      if (run.interrupted())
        cancelled = true;
      else
        failed = std::current_exception();
    } catch (const std::exception&) {
      // The work may run on a worker thread, where nothing else would catch
      // it (a thread the workbook writer could not start, memory run out).
      failed = std::current_exception();
    }
  };
  const bool closing =
      vls::ui::RunUnderProgress(*m_env.db, progress, work, &failure) == vls::ui::ProgressRunEnd::Closing;
  progress.close();
  vls::ReturnFreedMemory();
  if (closing) return {};
  if (failed) {
    // Told here, on the window's thread, once the progress window has gone.
    try {
      std::rethrow_exception(failed);
    } catch (const std::exception& e) {
      if (m_env.prompt) m_env.prompt->failure(e);
    }
    return {};
  }
  if (!failure.isEmpty()) {
    if (m_env.prompt) m_env.prompt->warning(QString(), failure);
    return {};
  }
  if (cancelled) {
    if (m_env.prompt) m_env.prompt->information(QString(), m_env.text(kExportCancelled));
    return {};
  }
  const vls::documents::OpenFile open = [desktop = m_env.desktop](const QString& p) {
    return desktop->OpenDocument(p);
  };
  if (!m_env.prompt) {
    open(path);
  } else if (vls::documents::OpenOrOfferFolder(open, *m_env.prompt, m_env.text, path)) {
    vls::documents::TellWritten(*m_env.prompt, m_env.text, QFileInfo(path).absolutePath(),
                                {QFileInfo(path).fileName()});
  }
  return path;
}

void TStateListForm::ExportClicked() { Export(); }

void TStateListForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The window stays for its next opening, which reads its list afresh: its
  // rows go now, and the memory of a large list goes back to the system
  // instead of staying with the program.
  if (event->spontaneous()) return;
  m_periodChanged->stop();
  m_changed->stop();
  // The totals' own connection goes until the next opening.
  if (m_aside) m_aside->Close();
  m_model->Clear();
  if (auto* cells = dynamic_cast<StateCellDelegate*>(GridOrders->itemDelegate())) cells->Forget();
  // The pages the list read stay in the connection's cache and mapping,
  // hundreds of megabytes over a large office's years.
  if (m_env.db) m_env.db->releaseCachedPages();
  vls::ReturnFreedMemory();
}

}  // namespace vls::orders::ui

#include "moc_statelistwindow.cpp"
