/*
 * Serves the order grid from the controller's order list: every count, cell and title is worked
 * out when the view asks, and the model itself holds only the font. The controller's signals are
 * turned into the model's reset, insert and change notices, so the view hears of a change only
 * through them. The sort state is likewise read from the controller's query, and the settings
 * choose whether the last column is the note or the street.
 */
#include "orders/ui/orderlistmodel.h"

#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "platform/daynumber.h"
#include "platform/settings.h"
#include "platform/daytext.h"
#include "orders/textids.h"

namespace vls::orders::ui {

const QColor OrderListModel::BaseColor(252, 252, 252);
const QColor OrderListModel::UploadColor(252, 171, 79);
const QColor OrderListModel::SelectedColor(252, 230, 180);

OrderListModel::OrderListModel(OrdersController& tab, QObject* parent) : QAbstractTableModel(parent), m_tab(tab) {
  m_font = QFont(QStringLiteral("Arial"));
  m_font.setBold(true);
  m_font.setPixelSize(11);
  // The reset stays open from one signal to the other, so the two must come in pairs. The panel
  // receives this model ready-made and connects to the same signals later, so on `reopened` the
  // reset ends before the panel fits its columns.
  connect(&tab, &OrdersController::aboutToReopen, this, [this] { beginResetModel(); });
  connect(&tab, &OrdersController::reopened, this, [this] { endResetModel(); });
  connect(&tab, &OrdersController::rowsAboutToBeAppended, this,
          [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
  connect(&tab, &OrdersController::rowsAppended, this, [this] { endInsertRows(); });
  connect(&tab, &OrdersController::rowRefreshed, this, [this](int row) {
    // A row outside the rows read so far, such as -1, is ignored, as `index` would give an invalid
    // index for it.
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
  });
}

QString OrderListModel::FieldOf(int column) const {
  switch (column) {
    case ColDate:
      return QStringLiteral("ZakDate");
    case ColNik:
      return QStringLiteral("Nik");
    case ColNumber:
      return QStringLiteral("Verszak");
    default:
      return m_tab.Context().settings.adres_serach == 1 ? QStringLiteral("ulica") : QStringLiteral("ordersdata");
  }
}

// The first set mark wins: marks 0 to 3 stand for the date, client, number and last columns, and
// -1 means that none is set.
int OrderListModel::SortedColumn() const {
  const auto& marks = m_tab.Query().SortColumnMarks;
  for (int p = 0; p < 4; ++p)
    if (marks[size_t(p)]) return p == 0 ? int(ColDate) : p == 1 ? int(ColNik) : p == 2 ? int(ColNumber) : int(ColNote);
  return -1;
}

bool OrderListModel::SortedDescending() const {
  const int column = SortedColumn();
  if (column < 0) return true;
  // Directions are kept by the field's sort position, so the column is turned into its field name
  // first.
  return m_tab.Query().SortDirections[size_t(OrderListQuery::SortPosition(FieldOf(column)))];
}

int OrderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_tab.Rows().Count(); }

bool OrderListModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_tab.CanFetchMore(); }

void OrderListModel::fetchMore(const QModelIndex& parent) {
  // No insert notice is given here; it comes from the controller's append signals connected in the
  // constructor.
  if (!parent.isValid()) m_tab.FetchMore();
}

int OrderListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant OrderListModel::Display(int row, int column) const {
  OrderListRows& rows = m_tab.Rows();
  const OrderListRow r = rows.At(row);
  // A day number of 0 shows as an empty cell, not as a date.
  if (column == ColDate) return r.zakdate == 0.0 ? QString() : vls::DayText(dateFromDayNumber(r.zakdate));
  const bool networked = m_tab.Context().networked();
  const bool street = FieldOf(ColNote) == QLatin1String("ulica");
  if (networked) {
    switch (column) {
      case ColNik:
        return r.parent > 0 ? QStringLiteral(">> ") + ListedClient(r) : ListedClient(r);
      case ColNumber:
        return r.Verszak;
      default:
        return street ? r.clientStreet : r.ordersdata;
    }
  }
  // In the local mode the texts come from the display record found by the order's id. Without a
  // record the row's own fields stand in, and the street stays empty.
  const int at = rows.Records().IndexOf(r.id_zakaz);
  if (at < 0) {
    switch (column) {
      case ColNik:
        return r.nik;
      case ColNumber:
        return r.Verszak;
      default:
        return street ? QString() : r.ordersdata;
    }
  }
  const COrder& rec = rows.Records().At(at);
  switch (column) {
    case ColNik:
      return rec.clientName;
    case ColNumber:
      return rec.numberText;
    default:
      return street ? rec.clientStreet : rec.note;
  }
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Display(index.row(), index.column());
    case Qt::FontRole:
      return m_font;
    case Qt::ForegroundRole: {
      if (!m_tab.Context().networked()) return {};
      const int step = m_tab.Rows().At(index.row()).nsatzak;
      // Steps 1 to 4 map to colours 0 to 3, so step 3 takes `StatusColors[2]`. The range check
      // comes first because step 0 would turn into a huge index.
      if (step >= 1 && step <= 4) return m_tab.Context().settings.StatusColors[size_t(step - 1)];
      return {};
    }
    case Qt::BackgroundRole:
      if (m_tab.Context().networked() && m_tab.Rows().At(index.row()).status == 7) return UploadColor;
      return QColor(Qt::white);
    case Qt::UserRole:
      return m_tab.Rows().KeyAt(index.row());
    default:
      return {};
  }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::FontRole) return m_font;
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case ColDate:
      return m_tab.Text(txt::DatePickers, QStringLiteral("Дата"));
    case ColNik:
      return m_tab.Text(txt::ClientClients, QStringLiteral("Клиент"));
    case ColNumber:
      return m_tab.Text(txt::Number, QStringLiteral("Номер"));
    default:
      return FieldOf(ColNote) == QLatin1String("ulica") ? m_tab.Text(txt::Address, QStringLiteral("Адрес"))
                                                        : m_tab.Text(txt::Comment, QStringLiteral("Примечание"));
  }
}

}  // namespace vls::orders::ui

#include "moc_orderlistmodel.cpp"
