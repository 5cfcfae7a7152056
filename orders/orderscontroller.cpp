#include "orders/orderscontroller.h"

#include "orders/flagscope.h"
#include "orders/orderscontext.h"
#include "orders/orderwriter.h"
#include "orders/skippedstep.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "platform/schema/searchindex.h"
#include "platform/settings.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::orders {

OrdersController::OrdersController(OrdersContext& ctx, Prompt& prompt, const TextTable* texts, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_prompt(prompt), m_texts(texts), m_rows(ctx.db) {
  m_rows.SetAddressMode(ctx.settings.adres_serach == 1);
  // The rest of the list's keys arrives after its head: the views add the
  // rows, or start again when the list changed meanwhile; the current order
  // stays current either way.
  m_rows.Growing = [this](int first, int last, const OrderListRows::Change& apply) {
    emit rowsAboutToBeAppended(first, last);
    apply();
    emit rowsAppended();
  };
  m_rows.Replacing = [this](const OrderListRows::Change& apply) {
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
  };
}

bool OrdersController::CanFetchMore() const { return m_rows.IsOpen() && !m_rows.Complete(); }

void OrdersController::FetchMore() { m_rows.ReadRemainingKeys(); }

QString OrdersController::Text(int number, const QString& fallback) const {
  if (!m_texts) return fallback;
  const QString t = m_texts->text(number);
  return t.isEmpty() ? fallback : t;
}

QString OrdersController::NumberPrefix() const {
  if (m_query.ComponentsMode) return Text(1217, QStringLiteral("К-"));
  if (m_query.ReturnMode) return QStringLiteral("B-");
  return {};
}

int OrdersController::CurrentOrderId() const {
  if (m_currentRow < 0 || m_currentRow >= m_rows.Count()) return 0;
  return m_rows.KeyAt(m_currentRow);
}

QVariant OrdersController::Current(const QString& column) const {
  return m_tableZakaz.isEmpty() ? QVariant() : m_tableZakaz.value(column);
}

SqlStatement OrdersController::SearchKeys() {
  // Whether the database has the search index is read once, at the first
  // search (the tab may be made before the start-up upgrade creates it).
  if (!m_searchIndexChecked && !SearchText.isEmpty()) {
    m_query.SearchIndex = schema::HasSearchIndex(m_ctx.db);
    m_searchIndexChecked = true;
  }
  return m_query.SearchStatement(m_ctx.db.dialect(), SearchItem, SearchText, m_ctx.settings.type_search,
                                 OrderListQuery::Select::Keys);
}

void OrdersController::ApplyOrderListMode() {
  m_query.OrderListFilterSQL(m_ctx);
  emit listModeChanged(!m_query.ComponentsMode && !m_query.ReturnMode);
  Search();
}

void OrdersController::Search() { Reopen(SearchKeys(), 0); }

void OrdersController::TitleClick(const QString& field) {
  m_query.TitleClick(field);
  Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), 0);
}

void OrdersController::ApplyFilterChoice(const OrderFilterChoice& choice) {
  m_query.OrderListFilterSQL(m_ctx);
  m_query.ApplyFilterChoice(choice);
  Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), 0);
}

void OrdersController::FilterByClient(int clientServerId) {
  if (clientServerId > 0) {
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
      m_tableZakaz = RowSet();
      emit reopened();
      emit currentRowChanged(-1);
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
  m_currentRow = row;
  emit currentRowChanged(row);
  RowChanged();
}

void OrdersController::RowChanged() {
  ContractWarningArmed = true;
  if (!m_rows.IsOpen()) return;
  if (m_rows.Count() == 0 || m_currentRow < 0) {
    m_tableZakaz = RowSet();
    m_cardEditable = false;
    m_caption.clear();
    OrderLoaded = false;
    emit currentOrderLoaded();
    return;
  }
  const OrderListRow& r = m_rows.At(m_currentRow);
  m_caption = Text(427, QStringLiteral("Клиент")) + QStringLiteral(": ") + ListedClient(r) + QLatin1Char(' ') +
              Text(457, QStringLiteral("Номер")) + QLatin1Char(':') + r.Verszak;
  LoadCurrentOrder();
}

namespace {
constexpr int kTextWriteOffByOrder = 2160;  // "Списание по заказу"
}  // namespace

std::optional<QString> OrdersController::WriteOffHeading() {
  if (m_tableZakaz.isEmpty() || m_currentRow < 0 || m_currentRow >= m_rows.Count()) return std::nullopt;
  static const char* const stepDates[] = {"zakdate", "dateobr", "dateproiz", "dateizg", "dateotgr"};
  const int step = m_tableZakaz.asInt(QStringLiteral("nsatzak"));
  if (step < 1 || step > 5) return std::nullopt;
  const QString column = QLatin1String(stepDates[step - 1]);
  const QString date = m_tableZakaz.isNull(column) || m_tableZakaz.asDouble(column) < 1
                           ? QString()
                           : fromDayNumber(m_tableZakaz.asDouble(column)).toString(QStringLiteral("dd.MM.yyyy"));
  const OrderListRow& r = m_rows.At(m_currentRow);
  // The order as the list shows it, set off by a blank: text 1636 ends in a
  // dash that read the number as a negative one ("-1").
  return Text(kTextWriteOffByOrder, QStringLiteral("Списание по заказу")) + QLatin1Char(' ') + r.Verszak +
         QStringLiteral(" - ") + r.statuszak + QLatin1Char(' ') + date;
}

void OrdersController::LoadCurrentOrder() {
  if (!m_rows.IsOpen() || m_rows.Count() == 0 || m_currentRow < 0) return;
  const int id = m_rows.KeyAt(m_currentRow);
  if (id < 1) {
    m_tableZakaz = RowSet();
    return;
  }
  OrderLoaded = false;
  if (OrderListReady) {
    m_tableZakaz = ReadOrder(id);
    OrderLoaded = !m_tableZakaz.isEmpty();
    if (!OrderLoaded && !m_droppingGone) {
      // Another workstation archived the order since the list was read: the
      // list is read again without it instead of showing an empty card.
      FlagScope dropping(m_droppingGone, true);
      Reopen(m_listKeys.sql.isEmpty() ? SearchKeys() : m_listKeys, 0);
      return;
    }
  }
  // Orders in production or beyond keep their card as it is.
  const int step = m_tableZakaz.isEmpty() ? 0 : m_tableZakaz.asInt(QStringLiteral("nsatzak"));
  m_cardEditable = !m_tableZakaz.isEmpty() && step <= 2;
  emit currentOrderLoaded();
  RunHook(Hooks.LoadOrderDrawing, "LoadOrderDrawing");
}

RowSet OrdersController::ReadOrder(int id_zakaz) { return m_kept.query(m_ctx.db, OrderRowSql(), {id_zakaz}); }

void OrdersController::ReloadCurrentOrder(bool showCard) {
  const int id = CurrentOrderId();
  if (id < 1) return;
  m_rows.Refresh(id);
  emit rowRefreshed(m_currentRow);
  m_tableZakaz = ReadOrder(id);
  OrderLoaded = !m_tableZakaz.isEmpty();
  if (showCard) emit currentOrderLoaded();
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
  if (made.clientAdded) RunHook(Hooks.LoadClientCache, "LoadClientCache");
  // The list keeps the user's chosen ordering; a search in force gives way to
  // the plain list.
  if (!JoinNewOrder(made.orderId)) Reopen(m_query.ListStatement(OrderListQuery::Select::Keys), made.orderId);
  return made.orderId;
}

bool OrdersController::JoinNewOrder(int id_zakaz) {
  const SqlStatement plain = m_query.ListStatement(OrderListQuery::Select::Keys);
  if (!m_rows.IsOpen() || m_listKeys.sql != plain.sql) return false;
  // The order's list row comes with its values of the ordering: the list
  // takes it without reading it again.
  const SqlStatement member = m_query.MemberStatement(id_zakaz, OrderListRows::RowColumns());
  const RowSet values = m_kept.query(m_ctx.db, member.sql, member.params);
  if (values.isEmpty()) {
    // Not an order of this list (another list mode or filter): the list
    // stays as it is and shows its first row.
    const int row = m_rows.Count() > 0 ? 0 : -1;
    m_currentRow = row;
    emit currentRowChanged(row);
    RowChanged();
    return true;
  }
  QVariantList sortValues;
  for (int i = 0; i < m_query.SortKeys().size(); ++i) sortValues << values.value(i);
  const int row = RowForNewOrder(sortValues);
  {
    FlagScope quiet(OrderListReady, false);
    emit aboutToReopen();
    m_rows.InsertKey(row, id_zakaz, &values);
    emit reopened();
  }
  m_currentRow = m_rows.RowOf(id_zakaz);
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
  FlagScope busy(OrderCommandBusy, true);
  // The question names the order it deletes.
  QString number = m_tableZakaz.asString(QStringLiteral("numzaks"));
  if (number.isEmpty()) number = m_tableZakaz.asString(QStringLiteral("numzak"));
  const QString question = number.isEmpty() ? Text(53, QStringLiteral("Удалить заказ?"))
                                            : Text(1824, QStringLiteral("Удалить заказ %1?")).arg(number);
  if (m_prompt.question(Text(52, QStringLiteral("Информация")), question, PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  DeleteOrders(m_ctx.db, {id});
  // The list keeps its statement and shows its first row.
  Reopen(m_listKeys.sql.isEmpty() ? SearchKeys() : m_listKeys, 0);
  emit ordersDeleted();
}

void OrdersController::SaveCard(const OrderCardValues& card) {
  if (!m_ctx.db.isOpen()) {
    m_prompt.warning(QString(), Text(909, QStringLiteral("Невозможно обновить заказ: отсутствует доступ к базе")));
    return;
  }
  if (!ListHasRows()) {
    m_prompt.information(QString(), Text(1292, QStringLiteral("Создайте заказ")));
    return;
  }
  const int id = CurrentOrderId();
  try {
    SaveOrderCard(id, card);
    {
      FlagScope quiet(OrderListReady, false);
      if (m_tableZakaz.asString(QStringLiteral("compdata")).size() > 4)
        RunHook(Hooks.RecalcOrderTotals, "RecalcOrderTotals");
    }
    Reopen(m_listKeys, id);
    if (card.nik.compare(QLatin1String(" ")) > 0) {
      const QString nik = m_tableZakaz.asString(QStringLiteral("nik"));
      m_ctx.settings.nikdealer = nik;
      RunHook(Hooks.StoreDealerNick ? std::function<void()>([&] { Hooks.StoreDealerNick(nik); }) : nullptr,
              "StoreDealerNick");
    }
  } catch (const DatabaseError&) {
    m_prompt.warning(QString(),
                     Text(908, QStringLiteral("Невозможно обновить заказ: возможно, совместный доступ заказу")));
    // Show what the database holds.
    try {
      Reopen(m_listKeys, id);
    } catch (const DatabaseError&) {
    }
  }
}

void OrdersController::SaveOrderCard(int orderId, const OrderCardValues& card) {
  const RowSet row = ReadOrderRow(m_ctx.db, orderId);
  QList<QPair<QString, QVariant>> sets;
  if (card.multiTexture)
    sets << qMakePair(QStringLiteral("spayk"), QVariant(1)) << qMakePair(QStringLiteral("fmirror"), QVariant(1));
  else
    sets << qMakePair(QStringLiteral("spayk"), QVariant(0));
  if (std::floor(row.asDouble(QStringLiteral("datenew"))) == 0)
    sets << qMakePair(QStringLiteral("datenew"), DayValue(m_ctx.now()));
  const int steps = row.asInt(QStringLiteral("steps"));
  // An order without stages beyond the material gets the material and the vertex count.
  const int wanted =
      steps < OrderSteps::VertexCountGiven ? OrderSteps::MaterialChosen | OrderSteps::VertexCountGiven : steps;
  if (wanted != steps) sets << qMakePair(QStringLiteral("steps"), QVariant(wanted));
  // Texts are compared exactly; a changed text is stored as typed, an empty
  // one as the empty text.
  auto text = [&](const QString& column, const QString& value) {
    if (value != row.asString(column)) sets << qMakePair(column, QVariant(value));
  };
  text(QStringLiteral("prim"), card.prim);
  const int numzak = LeadingInt(card.number);
  if (numzak != row.asInt(QStringLiteral("numzak"))) sets << qMakePair(QStringLiteral("numzak"), QVariant(numzak));
  const int proizvnum = LeadingInt(card.productionNumber);
  if (proizvnum != row.asInt(QStringLiteral("proizvnum")))
    sets << qMakePair(QStringLiteral("proizvnum"), QVariant(proizvnum));
  text(QStringLiteral("ndogovor"), card.ndogovor);
  text(QStringLiteral("dvers"), card.dvers);
  text(QStringLiteral("nik"), card.nik);
  text(QStringLiteral("company"), card.company);
  text(QStringLiteral("name"), card.name);
  text(QStringLiteral("gorod"), card.gorod);
  text(QStringLiteral("zakulica"), card.zakulica);
  text(QStringLiteral("tel"), card.tel);
  text(QStringLiteral("email"), card.email);
  UpdateOrderFields(m_ctx.db, sets, orderId);
  if (orderId == CurrentOrderId()) m_tableZakaz = ReadOrderRow(m_ctx.db, orderId);
}

}  // namespace vls::orders

#include "moc_orderscontroller.cpp"
