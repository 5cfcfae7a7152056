/*
 * Gives the finance tabs a common way to the database, texts, prompts and order list, and sets up
 * their grids. Database work comes in as a function: Attempt turns a database error into a shown
 * failure and false, while RunOnOrders sends the work through the order list when one is attached.
 * Without texts, prompt, settings, services or order a default or empty result is given, but a
 * builder needs the database pointer set. FillGrid sizes the columns first, and KeepColumnsInSight
 * then works from those widths.
 */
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
#include "platform/ui/titlefit.h"
#include "platform/ui/wholelines.h"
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
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>

#include <algorithm>

namespace vls::finance::ui {

int FinanceHost::CurrentOrderServerId() const {
  return !order || order->Row().isEmpty() ? 0 : vls::records::zakaz::id_server.in(order->Row());
}

int FinanceHost::CurrentOrderClient() const {
  return !order || order->Row().isEmpty() ? 0 : vls::records::zakaz::id_client.in(order->Row());
}

int FinanceHost::CurrentOrderId() const { return !order || order->Row().isEmpty() ? 0 : order->Id(); }

bool FinanceHost::RunOnOrders(const std::function<bool()>& work) const {
  // Without an attached list the answer of `work` is dropped: true then means only that no
  // database error came. With one, true becomes a ListRows change and false an empty change.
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
  // The entry handed out points into the cache, so the cache must outlive the builder's use of it.
  // No cache, or an index below zero, gives null.
  auto lookup = [cache](int id, int col, int kind) -> const comp_data* {
    if (!cache) return nullptr;
    const int index = cache->IndexOfCompData(id, col, kind);
    return index < 0 ? nullptr : &cache->at(index);
  };
  return ContentsBuilder(
      *db, options, lookup, [this](vls::TextId n) { return T(n); }, currency);
}

// Only DatabaseError becomes false; another exception passes on to the caller. Without a prompt
// nothing is shown, but false still comes back, so callers must test it.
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
  // No prompt counts as No, so a deletion waiting for this answer does not go ahead.
  return prompt &&
         prompt->question(T(vls::txt::Information), text, vls::PromptButtons::YesNo) == vls::PromptAnswer::Yes;
}

QTableWidget* RowListGrid(QWidget* parent, const char* name) {
  auto* g = NamedWidget(new QTableWidget(parent), name);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  vls::ui::ShowCutLinesOnHover(g);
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
  // Clearing leaves the row and column counts, so both are set anew. The current cell can change
  // on the way and send signals, which a listening caller has to hold off.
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

namespace {

// Moves the handle of the splitter `widget` stands in so that it grows by
// `more`, as far as the panels beside it can spare above their least width;
// the window never grows for it (a language of long titles then scrolls).
void WidenInSplitter(QWidget* widget, int more) {
  if (more <= 0) return;
  // `child` trails `parent` by one step, so at the splitter it is the panel directly inside it,
  // which indexOf needs; the grid itself may lie deeper.
  for (QWidget *child = widget, *parent = widget->parentWidget(); parent;
       child = parent, parent = parent->parentWidget()) {
    auto* split = qobject_cast<QSplitter*>(parent);
    if (!split || split->orientation() != Qt::Horizontal) continue;
    const int at = split->indexOf(child);
    QList<int> sizes = split->sizes();
    if (at < 0 || sizes.value(at) <= 0) return;  // not laid out yet
    // Neighbours give in turn, and the sum of the sizes stays the same. With 60 wanted and one
    // neighbour of 300 whose least is 260, 40 moves over and 20 stays unmet. Stopping at zero also
    // keeps the clamp's bounds in order.
    for (int i = 0; i < sizes.size() && more > 0; ++i) {
      if (i == at) continue;
      const int spare = sizes[i] - split->widget(i)->minimumSizeHint().width();
      const int take = std::clamp(spare, 0, more);
      sizes[i] -= take;
      sizes[at] += take;
      more -= take;
    }
    split->setSizes(sizes);
    return;
  }
}

}  // namespace

void KeepColumnsInSight(QTableWidget* grid, int name, int company) {
  constexpr int kNameChars = 10, kCompanyChars = 14;
  QHeaderView& header = *grid->horizontalHeader();
  if (name >= header.count() || company >= header.count()) return;
  const int letter = header.fontMetrics().averageCharWidth();
  // A long title lifts the limit: at 7 pixels a letter it is 98, but a title of 120 makes it 120.
  const int companyAtMost = std::max(letter * kCompanyChars, vls::ui::ColumnTitleWidth(header, company));
  if (header.sectionSize(company) > companyAtMost) header.resizeSection(company, companyAtMost);
  vls::ui::KeepColumnWide(header, name, kNameChars);
  // The company column must be trimmed by now, since its current width enters the sum. The name
  // column counts only with its least width, so long names do not widen the panel.
  int least = std::max(vls::ui::ColumnTitleWidth(header, name), letter * kNameChars);
  for (int c = 0; c < header.count(); ++c)
    if (c != name && !header.isSectionHidden(c)) least += header.sectionSize(c);
  // The frames and a vertical scroll bar, which a longer list shows.
  WidenInSplitter(grid, least + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() - grid->width());
}

QString MoneyText(double value, const QString& currency) { return vls::FloatToSqlText(value) + currency; }

QString FixedMoney(double value, const QString& currency) { return vls::FloatToSqlTextF(value, 2) + currency; }

QString DayText(const QVariant& day) {
  // Zero and negative numbers count as no day, just like null.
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
