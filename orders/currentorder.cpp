#include "orders/currentorder.h"

#include "orders/orderlookups.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderwriter.h"
#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "texts/languagefill.h"
#include "orders/textids.h"
#include "texts/texttable.h"
#include "platform/records/zakaz.h"

#include <QScopeGuard>

#include <algorithm>
#include <tuple>
#include <utility>

namespace zakaz = vls::records::zakaz;

namespace vls::orders {

namespace {

constexpr TextId kTextNotSaved = txt::ChangeNotSavedCard;  // "Изменение поля «%1» не сохранено: %2 ..."
constexpr TextId kTextActionNotSaved = txt::ChangeNotSavedCardShows;  // "Изменение не сохранено: %1 ..."
constexpr TextId kTextShownNotFollowed =
    txt::ChangeSavedButOrder;                                // the write was stored, the card could not read it back
constexpr TextId kTextListNotRead = txt::OrderListCouldNot;  // the order list could not be read
constexpr TextId kTextWriteOffByOrder = txt::WriteOffOrder;  // "Списание по заказу"

// Orders in production or beyond keep their card as it is.
constexpr int kLastEditableStep = 2;

}  // namespace

OrderNotAsShown::OrderNotAsShown(Why why, std::optional<vls::TextId> caption, const char* russian)
    : std::runtime_error(why == Why::Deleted ? "the order was deleted at another workstation"
                                             : "the order was changed at another workstation"),
      m_why(why),
      m_caption(caption),
      m_russian(russian) {}

bool DeletedSinceShown(const RowSet& shown, const RowSet& stored) {
  // Deleted (1) or being archived (2); archived, the row is gone.
  const auto gone = [](const RowSet& row) {
    const int status = zakaz::status.in(row);
    return status == 1 || status == 2;
  };
  if (shown.isEmpty() || gone(shown)) return false;
  return stored.isEmpty() || gone(stored);
}

OrderChange OrderChange::OrderRow(int id, QStringList columns) {
  OrderChange change;
  change.table = QStringLiteral("zakaz");
  change.keys = {id};
  change.columns = std::move(columns);
  return change;
}

OrderChange OrderChange::ListRows() {
  OrderChange change;
  change.list = true;
  return change;
}

OrderChange OrderChange::OrderValues(int id, const QVariantMap& values) {
  OrderChange change = OrderRow(id, values.keys());
  change.values = values;
  return change;
}

bool OrderChange::writesOrder(int id) const {
  return id > 0 && table.compare(QLatin1String("zakaz"), Qt::CaseInsensitive) == 0 && keys.contains(id);
}

OrderChange& OrderChange::operator+=(const OrderChange& other) {
  if (table.isEmpty()) table = other.table;
  for (int key : other.keys)
    if (!keys.contains(key)) keys << key;
  // An empty column list means the whole row: it stays whole.
  if (!columns.isEmpty() && !other.columns.isEmpty()) {
    for (const QString& c : other.columns)
      if (!columns.contains(c)) columns << c;
  } else if (!other.table.isEmpty()) {
    columns.clear();
  }
  list = list || other.list;
  drawing = drawing || other.drawing;
  client = client || other.client;
  if (other.clientRows) clientRows = other.clientRows;
  loaded = loaded || other.loaded;
  restored = restored || other.restored;
  texts = texts || other.texts;
  values.insert(other.values);
  return *this;
}

CurrentOrder::CurrentOrder(QObject* parent) : QObject(parent) {}

CurrentOrder::~CurrentOrder() = default;

void CurrentOrder::Attach(OrdersContext* ctx, OrderList* list, Prompt* prompt, const TextTable* texts) {
  m_ctx = ctx;
  m_list = list;
  m_prompt = prompt;
  m_texts = texts;
}

void CurrentOrder::Detach(const OrderList* list) {
  if (!list || m_list != list) return;
  m_ctx = nullptr;
  m_list = nullptr;
  m_prompt = nullptr;
  m_id = 0;
  m_row = RowSet();
  m_client.reset();
  m_clientRead = false;
  m_listRow = OrderListRow();
  m_caption.clear();
  m_editable = false;
  m_loaded = false;
}

QString CurrentOrder::Text(vls::TextId id, const QString& fallback) const {
  if (!m_texts) return fallback;
  const QString t = m_texts->text(id);
  return t.isEmpty() ? fallback : t;
}

QString CurrentOrder::NumberText() const {
  if (m_row.isEmpty()) return {};
  return OrderNumberText(NumberPrefix(), zakaz::numzaks.in(m_row), zakaz::dvers.in(m_row));
}

std::optional<QString> CurrentOrder::WriteOffHeading() const {
  if (m_row.isEmpty() || m_id < 1) return std::nullopt;
  static const char* const stepDates[] = {"zakdate", "dateobr", "dateproiz", "dateizg", "dateotgr"};
  const int step = zakaz::nsatzak.in(m_row);
  if (step < 1 || step > 5) return std::nullopt;
  const QString column = QLatin1String(stepDates[step - 1]);
  const QString date = m_row.isNull(column) || m_row.asDouble(column) < 1
                           ? QString()
                           : vls::DayText(fromDayNumber(m_row.asDouble(column)).date());
  // The order as the list shows it, set off by a blank: text 1636 ends in a
  // dash that read the number as a negative one ("-1").
  return Text(kTextWriteOffByOrder, QStringLiteral("Списание по заказу")) + QLatin1Char(' ') + m_listRow.Verszak +
         QStringLiteral(" - ") + m_listRow.statuszak + QLatin1Char(' ') + date;
}

void CurrentOrder::ReloadList() {
  if (m_list) m_list->Reload();
}

bool CurrentOrder::Locate(int orderId) { return m_list && orderId > 0 && m_list->Locate(orderId); }

void CurrentOrder::ApplyListMode() {
  if (m_list) m_list->ApplyMode();
}

void CurrentOrder::FilterByClient(int clientServerId) {
  if (m_list) m_list->FilterByClient(clientServerId);
}

void CurrentOrder::FollowLanguage() {
  if (!Attached() || !m_texts || m_captionSlot < 0 || m_captionSlot == m_texts->slot()) return;
  FollowListRow(m_listRow);
  OrderChange notice;
  notice.texts = true;
  emit changed(notice);
}

void CurrentOrder::FollowListRow(const OrderListRow& row) {
  m_listRow = row;
  if (m_texts) m_captionSlot = m_texts->slot();
  const QString colon = (m_texts ? CaptionColon(m_texts->slot()) : QStringLiteral(":")) + QLatin1Char(' ');
  m_caption = Text(txt::ClientClients, QStringLiteral("Клиент")) + colon + ListedClient(row) + QLatin1Char(' ') +
              Text(txt::Number, QStringLiteral("Номер")) + colon + row.Verszak;
}

bool CurrentOrder::Load(int id, const OrderListRow& row, bool readRow, bool quietWhenGone) {
  // Read first: a read that fails leaves the order that was current (and
  // shown) current, so no write meant for it goes to the other one.
  RowSet read;
  if (readRow && m_ctx && id > 0) read = ReadOrderRow(m_ctx->db, id);
  // An order the list read live and another workstation deleted since is
  // gone as an archived one is: the list is read again without it.
  if (!read.isEmpty() && row.status != 1 && row.status != 2) {
    const int status = zakaz::status.in(read);
    if (status == 1 || status == 2) read = RowSet();
  }
  std::pair<std::optional<RowSet>, bool> client;
  if (readRow) client = ClientOf(read);
  m_id = id;
  FollowListRow(row);
  m_loaded = false;
  if (readRow) {
    m_row = std::move(read);
    std::tie(m_client, m_clientRead) = std::move(client);
    m_loaded = !m_row.isEmpty();
  } else {
    m_clientRead = false;
  }
  const int step = m_row.isEmpty() ? 0 : zakaz::nsatzak.in(m_row);
  m_editable = !m_row.isEmpty() && step <= kLastEditableStep;
  const bool found = !readRow || m_loaded;
  if (!found && quietWhenGone) return false;
  OrderChange notice;
  notice.loaded = true;
  notice.drawing = true;
  emit changed(notice);
  return found;
}

void CurrentOrder::Clear() {
  m_id = 0;
  m_row = RowSet();
  m_client.reset();
  m_clientRead = false;
  m_listRow = OrderListRow();
  m_caption.clear();
  m_editable = false;
  m_loaded = false;
  OrderChange notice;
  notice.loaded = true;
  emit changed(notice);
}

bool CurrentOrder::KnownValues(const OrderChange& change) const {
  return !change.list && !m_row.isEmpty() && change.keys == QList<int>{m_id} && !change.columns.isEmpty() &&
         std::all_of(change.columns.cbegin(), change.columns.cend(),
                     [&change](const QString& c) { return change.values.contains(c); });
}

void CurrentOrder::Apply(const OrderChange& change) {
  if (change.isEmpty() || !Attached()) return;
  if (change.list) {
    // The list read again loads the current order anew: that is the notice.
    const int before = m_id;
    bool notified = false;
    const QMetaObject::Connection seen = connect(this, &CurrentOrder::changed, this, [&] { notified = true; });
    m_list->Reload();
    disconnect(seen);
    if (notified || m_id != before) return;
  }
  if (m_id > 0 && (change.writesOrder(m_id) || change.list)) {
    // Values the action computed and wrote stand in the row as they are;
    // anything else is read as the database holds it.
    const QVariant client = m_row.isEmpty() ? QVariant() : zakaz::id_client.value(m_row);
    if (KnownValues(change))
      for (auto it = change.values.cbegin(); it != change.values.cend(); ++it) m_row.setValue(it.key(), it.value());
    else {
      m_row = m_readInAction ? std::move(*m_readInAction) : ReadOrderRow(m_ctx->db, m_id);
      m_readInAction.reset();
    }
    const bool otherClient =
        change.client || !m_clientRead || m_row.isEmpty() || zakaz::id_client.value(m_row) != client;
    if (change.clientRows && !m_row.isEmpty() && !m_ctx->networked()) {
      // The client the action read with its choice, as a read would give it.
      m_client = *change.clientRows;
      m_clientRead = true;
    } else if (!KnownValues(change) && otherClient) {
      // The client is read again when it is another one or its row was written.
      ReadClient();
    }
    m_loaded = !m_row.isEmpty();
    const int step = m_row.isEmpty() ? 0 : zakaz::nsatzak.in(m_row);
    m_editable = m_loaded && step <= kLastEditableStep;
    if (const OrderListRow* row = m_list->RefreshRow(m_id)) FollowListRow(*row);
  }
  // Other orders written with it (the children of a base order) show in the list too.
  if (change.table.compare(QLatin1String("zakaz"), Qt::CaseInsensitive) == 0)
    for (int key : change.keys)
      if (key != m_id) m_list->RefreshRow(key);
  emit changed(change);
}

void CurrentOrder::ReadClient() { std::tie(m_client, m_clientRead) = ClientOf(m_row); }

std::pair<std::optional<RowSet>, bool> CurrentOrder::ClientOf(const RowSet& row) const {
  if (!m_ctx || m_ctx->networked() || row.isEmpty()) return {std::nullopt, false};
  try {
    return {ReadCardClient(*m_ctx, row), true};
  } catch (const DatabaseError&) {
    // Told by the program once; the client's fields stay as shown.
    if (!m_ctx->db.linkLost()) throw;
  }
  return {std::nullopt, true};
}

const std::optional<vls::RowSet>& CurrentOrder::Client() {
  if (m_ctx && m_ctx->networked()) {
    m_client = m_row;
    m_clientRead = false;
  } else if (!m_clientRead) {
    // The mode changed since the row was read, or the link came back.
    ReadClient();
  }
  return m_client;
}

void CurrentOrder::Restore() {
  OrderChange notice;
  notice.restored = true;
  emit changed(notice);
}

void CurrentOrder::Tell(const QString& what, const std::exception& error) {
  if (!m_prompt) return;
  const QString reason = m_prompt->describe(error);
  const QString message =
      what.isEmpty() ? Text(kTextActionNotSaved, QStringLiteral("Изменение не сохранено: %1")).arg(reason)
                     : Text(kTextNotSaved, QStringLiteral("Изменение поля «%1» не сохранено: %2")).arg(what, reason);
  // A lost link is told once by the program, not again at every keystroke.
  m_prompt->failureText(error, message);
}

void CurrentOrder::AfterAction(std::function<void()> work) {
  if (!work) return;
  if (m_running > 0)
    m_afterAction << std::move(work);
  else
    work();
}

bool CurrentOrder::Run(const QString& what, const Action& action, const std::function<void()>& committed) {
  return m_id > 0 && RunAction(what, action, committed);
}

bool CurrentOrder::RunOnList(const QString& what, const Action& action) { return RunAction(what, action, {}); }

bool CurrentOrder::RunAction(const QString& what, const Action& action, const std::function<void()>& committed) {
  const int id = m_id;
  if (!Attached() || !action) return false;
  ++m_running;
  // What waited for the action's end runs once the outermost one is through.
  auto after = qScopeGuard([this] {
    if (--m_running > 0) return;
    for (const std::function<void()>& work : std::exchange(m_afterAction, {})) work();
  });
  OrderChange change;
  // The order's number as shown, for a message about it.
  const QString shownNumber = NumberText();
  std::optional<RowSet> stored;
  try {
    Transaction tx(m_ctx->db);
    change = action(id);
    // What the action wrote into the current order is read back before it
    // is stored: an order another workstation deleted meanwhile takes none
    // of it. The refresh that follows shows the row read here.
    if (id > 0 && id == m_id && change.writesOrder(id) && !KnownValues(change)) {
      stored = ReadOrderRow(m_ctx->db, id);
      if (DeletedSinceShown(m_row, *stored)) throw OrderNotAsShown(OrderNotAsShown::Why::Deleted);
    }
    tx.commit();
  } catch (const OrderNotAsShown& found) {
    FollowNotAsShown(found, shownNumber);
    return false;
  } catch (const std::exception& e) {
    // Nothing of the action was stored: the displays go back to the row as
    // last read, not what was typed, and the user is told.
    try {
      Restore();
    } catch (const std::exception&) {
      // A display that cannot read its lookups now shows what it had; the
      // failure itself is told below.
    }
    Tell(what, e);
    return false;
  }
  if (committed) committed();
  if (stored && !change.list) m_readInAction = std::move(stored);
  Follow(change);
  m_readInAction.reset();
  return true;
}

void CurrentOrder::FollowNotAsShown(const OrderNotAsShown& found, const QString& number) {
  // Nothing of the action was stored. A deleted order leaves the list, and
  // the card goes over to the order the list shows then; a changed one is
  // read again and shown as stored, the text typed over it too.
  if (found.why() == OrderNotAsShown::Why::Deleted) {
    FollowList();
  } else {
    OrderChange change = OrderChange::OrderRow(m_id);
    change.restored = true;
    Follow(change);
  }
  if (!m_prompt) return;
  const QString message =
      found.why() == OrderNotAsShown::Why::Deleted
          ? Text(txt::OrderDeletedElsewhere,
                 QStringLiteral("Заказ %1 удалён на другом рабочем месте, пока он был открыт здесь: изменение не "
                                "сохранено. Карточка показывает следующий заказ списка."))
                .arg(number)
          : Text(txt::OrderChangedElsewhere,
                 QStringLiteral("Заказ %1 изменён на другом рабочем месте: поле «%2» там сохранено иначе. Карточка "
                                "показывает сохранённое значение; ваше изменение не сохранено — при необходимости "
                                "внесите его снова."))
                .arg(number, found.caption() ? Text(*found.caption(), QString::fromUtf8(found.russian()))
                                             : QString::fromUtf8(found.russian()));
  // Told once the refresh is through: no box waits while the list is read.
  m_prompt->warning(QString(), message);
}

bool CurrentOrder::Follow(const OrderChange& change) {
  try {
    Apply(change);
    return true;
  } catch (const DatabaseError& e) {
    TellUnread(e, true);
    return false;
  }
}

bool CurrentOrder::FollowList() {
  try {
    ReloadList();
    return true;
  } catch (const DatabaseError& e) {
    TellUnread(e, false);
    return false;
  }
}

bool CurrentOrder::Open(int orderId, bool newOrder) {
  if (!m_list || orderId < 1) return false;
  try {
    return newOrder ? m_list->ShowNewOrder(orderId) : m_list->Locate(orderId);
  } catch (const DatabaseError& e) {
    TellUnread(e, false);
    return false;
  }
}

void CurrentOrder::TellUnread(const DatabaseError& error, bool afterWrite) {
  if (!m_prompt) return;
  const QString message =
      afterWrite
          ? Text(kTextShownNotFollowed, QStringLiteral("Изменение сохранено, но заказ не удалось прочитать заново: %1"))
          : Text(kTextListNotRead, QStringLiteral("Не удалось прочитать список заказов: %1"));
  // Worded by the failure teller, and kept off a box while the lost link is
  // already told on the status bar.
  m_prompt->failureText(error, message.arg(m_prompt->describe(error)));
}

}  // namespace vls::orders

#include "moc_currentorder.cpp"
