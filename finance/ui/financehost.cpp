#include "finance/ui/financehost.h"

#include "texts/languagefill.h"
#include "images/textids.h"
#include "calc/componentcache.h"
#include "orders/currentorder.h"
#include "platform/daynumber.h"
#include "platform/databaseerror.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace vls::finance::ui {

int FinanceHost::CurrentOrderServerId() const {
  return !order || order->Row().isEmpty() ? 0 : vls::records::zakaz::id_server.in(order->Row());
}

int FinanceHost::CurrentOrderClient() const {
  return !order || order->Row().isEmpty() ? 0 : vls::records::zakaz::id_client.in(order->Row());
}

int FinanceHost::CurrentOrderId() const { return !order || order->Row().isEmpty() ? 0 : order->Id(); }

bool FinanceHost::RunOnOrders(const std::function<bool()>& work) const {
  if (!order || !order->Attached()) return Attempt([&] { work(); });
  return order->RunOnList(
      QString(), [&](int) { return work() ? vls::orders::OrderChange::ListRows() : vls::orders::OrderChange(); });
}

void FinanceHost::FilterOrdersByClient(int clientServerId) const {
  if (order) Attempt([&] { order->FilterByClient(clientServerId); });
}

QString FinanceHost::T(vls::TextId id) const { return texts ? texts->text(id) : QString(); }

QString FinanceHost::Colon() const { return vls::CaptionColon(texts ? texts->slot() : vls::SlotRussian) + u' '; }

ContentsBuilder FinanceHost::Builder() const { return Builder(services ? services->Components() : nullptr); }

ContentsBuilder FinanceHost::Builder(const vls::calc::ComponentCache* cache) const {
  ContentsOptions options;
  options.simplified = simplified && *simplified;
  if (settings) {
    options.viewHarpoon = settings->view_harpoon == 1;
    options.addressInInvoice = settings->adres_mont_in_schet == 1;
  }
  auto lookup = [cache](int id, int col, int kind) -> const comp_data* {
    if (!cache) return nullptr;
    const int index = cache->IndexOfCompData(id, col, kind);
    return index < 0 ? nullptr : &cache->at(index);
  };
  return ContentsBuilder(
      *db, options, lookup, [this](vls::TextId n) { return T(n); }, currency);
}

bool FinanceHost::Attempt(const std::function<void()>& work) const {
  try {
    work();
    return true;
  } catch (const vls::DatabaseError& e) {
    if (prompt) prompt->failure(e);
    return false;
  }
}

bool FinanceHost::Ask(const QString& text) const {
  return prompt &&
         prompt->question(T(vls::txt::Information), text, vls::PromptButtons::YesNo) == vls::PromptAnswer::Yes;
}

QTableWidget* RowListGrid(QWidget* parent, const char* name) {
  auto* g = NamedWidget(new QTableWidget(parent), name);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  return g;
}

ListFilter FilterOf(const QLineEdit* search, const QComboBox* kind, const QCheckBox* fromOn, const QDateEdit* from,
                    const QCheckBox* toOn, const QDateEdit* to) {
  ListFilter filter;
  filter.searchText = search->text();
  filter.searchKind = kind->currentIndex();
  if (fromOn->isChecked()) filter.from = from->date();
  if (toOn->isChecked()) filter.to = to->date();
  return filter;
}

void FillGrid(QTableWidget* grid, const QStringList& titles, const QList<QStringList>& rows) {
  grid->clear();
  grid->setColumnCount(int(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  grid->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size() && c < titles.size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      grid->setItem(r, c, item);
    }
  // Each column as wide as its title and its texts.
  grid->resizeColumnsToContents();
}

QString MoneyText(double value, const QString& currency) { return vls::FloatToSqlText(value) + currency; }

QString FixedMoney(double value, const QString& currency) { return vls::FloatToSqlTextF(value, 2) + currency; }

QString DayText(const QVariant& day) {
  if (day.isNull() || vls::variantToDouble(day) <= 0) return QString();
  return vls::DayText(vls::dateFromDayNumber(vls::variantToDouble(day)));
}

QIcon MarkIcon() {
  QPixmap dot(12, 12);
  dot.fill(Qt::transparent);
  QPainter p(&dot);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 180, 180));
  p.drawEllipse(QRectF(1.5, 2.5, 8, 8));
  return QIcon(dot);
}

}  // namespace vls::finance::ui
