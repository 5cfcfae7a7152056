#include "orders/orderscontroller.h"

#include "orders/ceilingparts.h"
#include "orders/flagscope.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "orders/skippedstep.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "platform/schema/searchindex.h"
#include "platform/settings.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "texts/texttable.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"

#include <algorithm>
#include <cmath>

namespace zakaz = vls::records::zakaz;

namespace vls::orders {

using records::Set;

OrdersController::OrdersController(OrdersContext& ctx, Prompt& prompt, const TextTable* texts, QObject* parent,
                                   CurrentOrder* current, OrderTabHooks* hooks)
    : QObject(parent),
      m_ownCurrent(current ? nullptr : std::make_unique<CurrentOrder>()),
      m_ownHooks(hooks ? nullptr : std::make_unique<OrderTabHooks>()),
      Hooks(hooks ? *hooks : *m_ownHooks),
      m_current(current ? *current : *m_ownCurrent),
      m_ctx(ctx),
      m_prompt(prompt),
      m_texts(texts),
      m_rows(ctx.db) {
  m_current.Attach(&ctx, this, &prompt, texts);
  m_rows.SetAddressMode(ctx.settings.adres_serach == 1);
  m_rows.SetOwner(this);
}

// The rest of the list's keys arrives after its head: the views add the
// rows, or start again when the list changed meanwhile; the current order
// stays current either way.
void OrdersController::Growing(int first, int last, const OrderListRows::Change& apply) {
  emit rowsAboutToBeAppended(first, last);
  apply();
  emit rowsAppended();
}

void OrdersController::Replacing(const OrderListRows::Change& apply) {
  const int id = CurrentOrderId();
  {
    FlagScope quiet(OrderListReady, false);
    emit aboutToReopen();
    apply();
    emit reopened();
  }
  if (id < 1) return;
  const int row = m_rows.RowOf(id);
  m_currentRow = row >= 0 ? row : (m_rows.Count() > 0 ? 0 : -1);
  emit currentRowChanged(m_currentRow);
  if (row < 0) RowChanged();
}

OrdersController::~OrdersController() { m_current.Detach(this); }

bool OrdersController::CanFetchMore() const { return m_rows.IsOpen() && !m_rows.Complete(); }

void OrdersController::FetchMore() { m_rows.ReadRemainingKeys(); }

QString OrdersController::Text(vls::TextId id, const QString& fallback) const {
  if (!m_texts) return fallback;
  const QString t = m_texts->text(id);
  return t.isEmpty() ? fallback : t;
}

QString OrdersController::NumberPrefix() const {
  if (m_query.ComponentsMode) return Text(txt::C, QStringLiteral("К-"));
  if (m_query.ReturnMode) return QStringLiteral("B-");
  return {};
}

int OrdersController::CurrentOrderId() const {
  if (m_currentRow < 0 || m_currentRow >= m_rows.Count()) return 0;
  return m_rows.KeyAt(m_currentRow);
}

QVariant OrdersController::Current(const QString& column) const {
  return m_current.Row().isEmpty() ? QVariant() : m_current.Row().value(column);
}

const OrderListRow* OrdersController::RefreshRow(int id) {
  if (id < 1 || !m_rows.IsOpen()) return nullptr;
  const int row = m_rows.Refresh(id);
  if (row >= 0) emit rowRefreshed(row);
  if (id == CurrentOrderId()) {
    // The current row is read whether or not its block was in memory.
    if (row < 0) emit rowRefreshed(m_currentRow);
    return &m_rows.At(m_currentRow);
  }
  return row >= 0 ? &m_rows.At(row) : nullptr;
}

bool OrdersController::Locate(int id) {
  const int row = m_rows.RowOf(id);
  if (row < 0) return false;
  SetCurrentRow(row);
  return CurrentOrderId() == id;
}

SqlStatement OrdersController::SearchKeys() {
  // Whether the database has the search index is read once, at the first
  // search (the tab may be made before the start-up upgrade creates it).
  if (!m_searchIndexChecked && !SearchText.isEmpty()) {
    m_query.SearchIndex = schema::HasSearchIndex(m_ctx.db);
    m_searchIndexChecked = true;
  }
  // A text that many orders hold reads the first screen by the list's walk;
  // a text of few, the orders the index named when asked.
  SearchTextLook look;
  if (m_query.SearchIndex || SearchItem == SearchField::Company)
    look = LookUpSearchText(m_ctx.db, SearchItem, SearchText, m_ctx.settings.type_search, m_rows.HeadSize());
  return m_query.SearchStatement(m_ctx.db.dialect(), SearchItem, SearchText, m_ctx.settings.type_search,
                                 OrderListQuery::Select::Keys, look.common, look.named ? &*look.named : nullptr);
}

void OrdersController::ApplyOrderListMode() {
  m_query.OrderListFilterSQL(m_ctx);
  emit m_current.listModeChanged(!m_query.ComponentsMode && !m_query.ReturnMode);
  Search();
}

void OrdersController::Search() { Reopen(SearchKeys(), 0); }

void OrdersController::SearchCleared() {
  if (SearchText.isEmpty()) return;
  SearchText.clear();
  Search();
}

void OrdersController::DropSearch() {
  if (SearchText.isEmpty()) return;
  SearchText.clear();
  emit searchDropped();
}

void OrdersController::TitleClick(const QString& field) {
  m_query.TitleClick(field);
  DropSearch();
  Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), 0);
}

void OrdersController::ApplyFilterChoice(const OrderFilterChoice& choice) {
  m_query.OrderListFilterSQL(m_ctx);
  m_query.ApplyFilterChoice(choice);
  DropSearch();
  Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), 0);
}

void OrdersController::FilterByClient(int clientServerId) {
  DropSearch();
  if (clientServerId != 0) {
    m_query.OrderListFilterSQL(m_ctx);
    Reopen(m_query.ClientStatement(clientServerId, OrderListQuery::Select::Keys), 0);
  } else {
    Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), 0);
  }
}

void OrdersController::ReloadOrderListKeepPosition() {
  if (OrderCommandBusy) return;
  Reopen(m_listKeys.sql.isEmpty() ? SearchKeys() : m_listKeys, CurrentOrderId());
}

void OrdersController::Reopen(const SqlStatement& keys, int locateId) {
  // While the link to the server is lost the list and the card stay as they
  // are (a read would only empty them); the loss is told.
  m_ctx.db.ensureLink();
  {
    FlagScope quiet(OrderListReady, false);
    emit aboutToReopen();
    m_rows.SetNumberPrefix(NumberPrefix());
    if (keys.sql != m_listKeys.sql) m_kept.clear();
    m_listKeys = keys;
    m_currentRow = -1;  // a row of the list being replaced
    try {
      m_rows.Open(keys);
    } catch (...) {
      // The list shows nothing rather than rows of another statement.
      m_rows.Close();
      m_currentRow = -1;
      emit reopened();
      emit currentRowChanged(-1);
      m_current.Clear();
      throw;
    }
    emit reopened();
  }
  int row = locateId > 0 ? m_rows.RowOf(locateId) : -1;
  if (row < 0) row = m_rows.Count() > 0 ? 0 : -1;
  m_currentRow = row;
  emit currentRowChanged(row);
  RowChanged();
}

void OrdersController::SetCurrentRow(int row) {
  if (row < -1 || row >= m_rows.Count()) row = -1;
  if (row == m_currentRow) return;
  const int was = m_currentRow;
  m_currentRow = row;
  emit currentRowChanged(row);
  try {
    RowChanged();
  } catch (...) {
    // The order could not be read (the link to the server lost): the list
    // goes back to the order the card still shows.
    if (was >= 0 && was < m_rows.Count() && m_rows.KeyAt(was) == m_current.Id()) {
      m_currentRow = was;
      emit currentRowChanged(was);
    }
    throw;
  }
}

void OrdersController::RowChanged() {
  ContractWarningArmed = true;
  if (!m_rows.IsOpen()) return;
  if (m_rows.Count() == 0 || m_currentRow < 0) {
    m_current.Clear();
    return;
  }
  LoadCurrentOrder();
}

void OrdersController::LoadCurrentOrder() {
  if (!m_rows.IsOpen() || m_rows.Count() == 0 || m_currentRow < 0) return;
  const int id = m_rows.KeyAt(m_currentRow);
  if (id < 1) return;
  // Another workstation may have archived the order since the list was read:
  // the list is then read again without it instead of showing an empty card.
  if (!m_current.Load(id, m_rows.At(m_currentRow), OrderListReady, !m_droppingGone) && !m_droppingGone) {
    FlagScope dropping(m_droppingGone, true);
    Reopen(m_listKeys.sql.isEmpty() ? SearchKeys() : m_listKeys, 0);
  }
}

QList<int> OrdersController::ChosenOrders(const QList<int>& selectedRows) const {
  QList<int> out;
  if (selectedRows.size() > 1) {
    for (int row : selectedRows)
      if (row >= 0 && row < m_rows.Count()) out << m_rows.KeyAt(row);
    return out;
  }
  if (CurrentOrderId() > 0) out << CurrentOrderId();
  return out;
}

int OrdersController::CreateOrder(const NewOrderRequest& request) {
  FlagScope busy(OrderCommandBusy, true);
  const NewOrderResult made = CreateNewOrder(m_ctx, request);
  if (made.clientAdded) emit clientAdded();
  ShowNewOrder(made.orderId);
  return made.orderId;
}

bool OrdersController::ShowNewOrder(int id) {
  // A new divided ceiling (a copy, an order file loaded) comes with part
  // orders of its own: they join the list with it.
  QList<int> joined{id};
  for (const PartOrder& part : CeilingPartOrders(m_ctx.db, id, PartState::Live)) joined << part.id;
  // The list keeps the user's chosen ordering; a search in force gives way to
  // the plain list, its text cleared with it.
  if (!JoinNewOrders(joined)) {
    DropSearch();
    Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), id);
  }
  return CurrentOrderId() == id;
}

bool OrdersController::JoinNewOrders(const QList<int>& ids) {
  const SqlStatement plain = m_query.ListStatement(OrderListQuery::Select::Keys);
  if (!m_rows.IsOpen() || m_listKeys.sql != plain.sql || ids.isEmpty()) return false;
  for (int id_zakaz : ids) {
    if (m_rows.RowOf(id_zakaz) >= 0) continue;
    // The order's list row comes with its values of the ordering: the list
    // takes it without reading it again.
    const SqlStatement member = m_query.MemberStatement(id_zakaz, OrderListRows::RowColumns());
    const RowSet values = m_kept.query(m_ctx.db, member.sql, member.params);
    // Not an order of this list (another list mode or filter): left out.
    if (values.isEmpty()) continue;
    QVariantList sortValues;
    for (int i = 0; i < m_query.SortKeys().size(); ++i) sortValues << values.value(i);
    const int row = RowForNewOrder(sortValues);
    FlagScope quiet(OrderListReady, false);
    emit aboutToReopen();
    m_rows.InsertKey(row, id_zakaz, &values);
    emit reopened();
  }
  // The first order becomes the current one; when it is not of this list, the
  // list stays as it is and shows its first row.
  const int row = m_rows.RowOf(ids.first());
  m_currentRow = row >= 0 ? row : (m_rows.Count() > 0 ? 0 : -1);
  emit currentRowChanged(m_currentRow);
  RowChanged();
  return true;
}

int OrdersController::RowForNewOrder(const QVariantList& sortValues) {
  // The rows read are in the list's order, so the rows that come before the
  // new order are a beginning of them: a few rows spread over the part still
  // in question are asked at a time, and how many of them come before it
  // narrows the part to the stretch between two of them. A million rows take
  // three statements of primary-key look-ups instead of a count of the rows.
  //
  // Every round asks as many keys (a short round repeats its last key, which
  // counts once), so the statement stays prepared and each round is one
  // exchange with the server.
  constexpr int kProbes = 128;
  const int asked = std::min(m_rows.Count(), kProbes);
  int first = 0;             // rows before `first` come before the new order
  int end = m_rows.Count();  // rows from `end` on do not
  while (first < end) {
    const int span = end - first;
    const int probes = std::min(span, asked);
    QVector<int> rows, keys;
    for (int i = 0; i < probes; ++i) {
      const int row = first + int(qint64(span) * i / probes);
      rows << row;
      keys << m_rows.KeyAt(row);
    }
    while (keys.size() < asked) keys << keys.last();
    const SqlStatement before = m_query.RowsBeforeStatement(m_ctx.db.dialect(), sortValues, keys);
    const RowSet counted = m_kept.query(m_ctx.db, before.sql, before.params);
    const int count = std::clamp(counted.isEmpty() ? 0 : variantToInt(counted.value(0)), 0, probes);
    if (count > 0) first = rows[count - 1] + 1;
    if (count < probes) end = rows[count];
  }
  // Past the end of a list that has only its head read: beyond the head,
  // where the rest of the keys puts it.
  return first == m_rows.Count() && !m_rows.Complete() ? first + 1 : first;
}

void OrdersController::DeleteCurrentOrder() {
  const int id = CurrentOrderId();
  if (id < 1) return;
  // A divided ceiling goes with its part orders: they are named in the
  // question and deleted with it.
  const QList<PartOrder> parts = CeilingPartOrders(m_ctx.db, id, PartState::NotDeleted);
  {
    FlagScope busy(OrderCommandBusy, true);
    // The question names the order it deletes, as the list shows it (a part
    // order with its place).
    const QString number = ListedOrderNumber(m_ctx.db, id);
    QString question;
    if (!parts.isEmpty())
      question =
          Text(txt::DeleteCeilingWithPartOrders, QStringLiteral("Удалить заказ %1 вместе с заказами его частей %2?"))
              .arg(number, PartNumbers(parts));
    else if (number.isEmpty())
      question = Text(txt::DeleteOrder, QStringLiteral("Удалить заказ?"));
    else
      question = Text(txt::DeleteTheOrder, QStringLiteral("Удалить заказ %1?")).arg(number);
    if (m_prompt.question(Text(txt::Information, QStringLiteral("Информация")), question, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
      return;
  }
  QList<int> deleted{id};
  for (const PartOrder& part : parts) deleted << part.id;
  // One action: the order (and its part orders) leave the list, which keeps
  // its statement and shows its first row.
  if (!m_current.Run([&](int) {
        DeleteOrders(m_ctx.db, deleted);
        return OrderChange::ListRows();
      }))
    return;
  emit m_current.ordersDeleted();
}

void OrdersController::SaveCard(const OrderCardValues& card) {
  if (!m_ctx.db.isOpen()) {
    m_prompt.warning(QString(), Text(txt::UnableRefreshDataEditor,
                                     QStringLiteral("Невозможно обновить заказ: отсутствует доступ к базе")));
    return;
  }
  if (!ListHasRows()) {
    m_prompt.information(QString(), Text(txt::CreateOrder, QStringLiteral("Создайте заказ")));
    return;
  }
  // One action on the order: the card's fields and the totals they give in
  // one transaction, then the list read again on it. A failure is told and
  // shows what the database holds.
  const bool saved = m_current.Run([&](int orderId) {
    SaveOrderCard(orderId, card);
    {
      FlagScope quiet(OrderListReady, false);
      if (zakaz::compdata.in(m_current.Row()).size() > 4) RunHook(Hooks.RecalcOrderTotals, "RecalcOrderTotals");
    }
    OrderChange change = OrderChange::OrderRow(orderId);
    change.list = true;
    return change;
  });
  if (!saved || card.nik.compare(QLatin1String(" ")) <= 0) return;
  const QString nik = zakaz::nik.in(m_current.Row());
  m_ctx.settings.nikdealer = nik;
  emit dealerNickStored(nik);
}

void OrdersController::SaveOrderCard(int orderId, const OrderCardValues& card) {
  const RowSet row = ReadOrderRow(m_ctx.db, orderId);
  records::Assignments<zakaz::Table> sets;
  sets.push_back(Set(zakaz::spayk, card.multiTexture));
  if (card.multiTexture) sets.push_back(Set(zakaz::fmirror, true));
  if (std::floor(zakaz::datenew.in(row)) == 0) sets.push_back(Set(zakaz::datenew, toDayNumber(m_ctx.now())));
  const int steps = zakaz::steps.in(row);
  // An order without stages beyond the material gets the material and the vertex count.
  const int wanted =
      steps < OrderSteps::VertexCountGiven ? OrderSteps::MaterialChosen | OrderSteps::VertexCountGiven : steps;
  if (wanted != steps) sets.push_back(Set(zakaz::steps, wanted));
  // Texts are compared exactly; a changed text is stored as typed, an empty
  // one as the empty text.
  auto text = [&](const records::TableColumn<zakaz::Table, QString>& column, const QString& value) {
    if (value != column.in(row)) sets.push_back(Set(column, value.isNull() ? QStringLiteral("") : value));
  };
  text(zakaz::prim, card.prim);
  const int numzak = LeadingInt(card.number);
  if (numzak != zakaz::numzak.in(row)) sets.push_back(Set(zakaz::numzak, numzak));
  const int proizvnum = LeadingInt(card.productionNumber);
  if (proizvnum != zakaz::proizvnum.in(row)) sets.push_back(Set(zakaz::proizvnum, proizvnum));
  text(zakaz::ndogovor, card.ndogovor);
  text(zakaz::dvers, card.dvers);
  text(zakaz::nik, card.nik);
  text(zakaz::company, card.company);
  text(zakaz::name, card.name);
  text(zakaz::gorod, card.gorod);
  text(zakaz::zakulica, card.zakulica);
  text(zakaz::tel, card.tel);
  text(zakaz::email, card.email);
  OrderStore(m_ctx.db).SetFields(orderId, sets, true);
}

}  // namespace vls::orders

#include "moc_orderscontroller.cpp"
