/*
 * Turns the prepared lines of an order file into database rows: an optional new client, the order
 * row, then the order's number and server key. CreateImportClient has to run first, because it
 * rewrites the client lines that OrderColumnValues later pairs with column names.
 * ImportedOrderValues binds those pairs by the schema's column types, and InsertImportedOrder
 * writes them as one row. NumberImportedOrder comes last, since it reads the stored row back by
 * its key. ImportState carries the lines and the client's local key between the steps, and a value
 * that does not fit leaves as an ImportDataError.
 */
#include "files/import/orderinsert.h"

#include "files/import/importstore.h"
#include "orders/clientkeys.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/schematables.h"
#include "platform/schema/valuerange.h"
#include "platform/settings.h"

#include <QStringList>

#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

namespace vls::files::import {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

using ColumnType = vls::SqlDialect::ColumnType;

// The base class text names just the column; the reason and the offending value travel in their
// own members. A value of 41 characters keeps its first 40 and gets "...", while one of exactly 40
// is stored whole.
ImportDataError::ImportDataError(const QString& column, const QString& reason, const QString& value,
                                 bool reasonTellsWhatToDo)
    : std::runtime_error(("no value for column " + column).toStdString()),
      m_column(column),
      m_reason(reason),
      m_tellsWhatToDo(reasonTellsWhatToDo),
      m_value(value.size() > 40 ? value.left(40) + QStringLiteral("...") : value) {}

namespace {

// Text is trimmed before parsing, while a number's text is parsed as it stands. A value that is
// neither gives nothing, which the callers turn into a refusal.
std::optional<double> NumberOf(const ImportValue& value) {
  if (value.isNumber()) return vls::ParseNumberText(value.text());
  if (value.isText()) return vls::ParseNumberText(value.text().trimmed());
  return std::nullopt;
}

// The corner coordinates of a file ("x;y;x;y;..."): each a number within
// the drawing's reach. A "nan" or a 1e308 would store an order no build can
// solve, shown with an empty area.
void CheckCornerCoordinates(const ImportContext& ctx, const ImportValue& coordinates) {
  // A value that is not text has no list to walk and is left to the binding.
  if (!coordinates.isText()) return;
  for (const QString& piece : coordinates.text().split(u';')) {
    const QString value = piece.trimmed();
    // Empty pieces are accepted: a list that ends in ";" splits into one more, empty piece.
    if (value.isEmpty()) continue;
    const std::optional<double> cm = vls::ParseNumberText(value);
    if (!cm || !vls::schema::FitsCoordinate(*cm))
      throw ImportDataError(QStringLiteral("dkoord"),
                            ctx.Text(TextBadCornerCoordinates,
                                     QStringLiteral("Координаты углов в файле недопустимы («%1»): это не число или "
                                                    "точка дальше 10 км от начала чертежа. Заказ не загружен; "
                                                    "попросите прислать файл заново."))
                                .arg(value.left(40)),
                            value, true);
  }
}

// BindValue, for a table and column named either way.
QVariant BoundByName(QStringView table, const QString& column, const ImportValue& value) {
  const vls::schema::Table* t = vls::schema::FindTable(table);
  const vls::schema::Column* c = t ? t->column(column) : nullptr;
  if (!c) throw ImportDataError(column);
  if (!value.isValue()) throw ImportDataError(column, QString(), value.source());
  // Null is settled before the column's type is looked at; in the number branches below NumberOf
  // would find no number and the order would be refused.
  if (value.isNull()) return QVariant();
  switch (c->type) {
    case ColumnType::Varchar: {
      const QString text = value.text();
      // A longer text is cut without an error, and a declared size of 0 or less means no cut.
      return c->size > 0 ? text.left(c->size) : text;
    }
    case ColumnType::Memo:
      return value.text();
    case ColumnType::Float:
    case ColumnType::DateTime: {
      // Within what the column and its use hold (a shrink of 1e308 is no shrink).
      const std::optional<double> n = NumberOf(value);
      if (!n || !vls::schema::Fits(*c, *n)) throw ImportDataError(column, QString(), value.source());
      return *n;
    }
    case ColumnType::Logical: {
      const std::optional<double> n = NumberOf(value);
      if (!n) throw ImportDataError(column, QString(), value.source());
      // Any number but 0 counts as yes, so -1 and 0.5 both bind as 1.
      return *n != 0 ? 1 : 0;
    }
    case ColumnType::Counter:
    case ColumnType::Int:
    case ColumnType::BigInt: {
      const std::optional<double> n = NumberOf(value);
      // BigInt columns share the 32-bit limit here. The finite test is needed beside it because
      // NaN compares false with the limit and would otherwise reach llround.
      if (!n || !std::isfinite(*n) || std::abs(*n) > 2147483647.0)
        throw ImportDataError(column, QString(), value.source());
      // Halves go away from zero: 2.5 binds as 3 and -2.5 as -3.
      return qint64(std::llround(*n));
    }
    // A binary column takes nothing but the null returned above; any other value ends in the throw
    // below.
    case ColumnType::LongBinary:
      break;
  }
  throw ImportDataError(column);
}

// A bound value as an assignment of its typed column.
template <class T, bool Nullable>
records::Assignment<zakaz::Table> Typed(const records::TableColumn<zakaz::Table, T, Nullable>& column,
                                        const QVariant& bound) {
  // A null for a column that is not Nullable falls through to the conversions below, where an
  // empty QVariant reads as 0, false or an empty text.
  if constexpr (Nullable)
    if (bound.isNull()) return records::Set(column, std::nullopt);
  if constexpr (std::is_same_v<T, bool>)
    return records::Set(column, bound.toLongLong() != 0);
  else if constexpr (std::is_same_v<T, int>)
    return records::Set(column, int(bound.toLongLong()));
  else if constexpr (std::is_same_v<T, qint64>)
    return records::Set(column, bound.toLongLong());
  else if constexpr (std::is_same_v<T, double>)
    return records::Set(column, bound.toDouble());
  else if constexpr (std::is_same_v<T, QString>)
    return records::Set(column, bound.toString());
  else
    return records::Set(column, bound.toByteArray());
}

// The assignment of the order column an import names (OrderColumnValues and
// the trailing lines name them by the schema's spelling, letter case aside).
records::Assignment<zakaz::Table> OrderAssignment(const QString& name, const QVariant& bound) {
  std::optional<records::Assignment<zakaz::Table>> out;
  // The columns differ in their C++ types, so each is tried in turn and Typed is instantiated for
  // its own type. Once a name has matched, the remaining columns are passed over.
  const auto take = [&](const auto& column) {
    if (!out && QString::compare(column.name(), name, Qt::CaseInsensitive) == 0) out = Typed(column, bound);
  };
  // A column named by OrderColumnValues or by a trailing line must stand in this list too, or the
  // import ends in the error below.
  std::apply([&](const auto&... column) { (take(column), ...); },
             std::forward_as_tuple(
                 zakaz::numzak, zakaz::id_client, zakaz::id_art, zakaz::id_faktura, zakaz::id_garpun, zakaz::zakdate,
                 zakaz::id_color, zakaz::numschet, zakaz::schetdate, zakaz::nsatzak, zakaz::bform, zakaz::datenew,
                 zakaz::dateproiz, zakaz::dateizg, zakaz::steps, zakaz::status, zakaz::kusad, zakaz::mshov, zakaz::prim,
                 zakaz::id_man, zakaz::id_group, zakaz::dvers, zakaz::dkoord, zakaz::dang, zakaz::dcut, zakaz::dscut,
                 zakaz::qang, zakaz::cod, zakaz::nik, zakaz::company, zakaz::ulica, zakaz::gorod, zakaz::email,
                 zakaz::tel, zakaz::kusady, zakaz::id_server, zakaz::repcode, zakaz::dateplan, zakaz::namezamer,
                 zakaz::namesost, zakaz::nameizg, zakaz::spayk, zakaz::fpoint, zakaz::shovshift, zakaz::angcurv,
                 zakaz::id_fabrik, zakaz::drawturn, zakaz::splen, zakaz::splenm, zakaz::formopl, zakaz::dost,
                 zakaz::datezamer, zakaz::dateobr, zakaz::dateotgr, zakaz::idmanobr, zakaz::nameotgr, zakaz::allprice,
                 zakaz::proizvnum, zakaz::stateopl, zakaz::datedost, zakaz::pform, zakaz::sform, zakaz::Lprezerv,
                 zakaz::Lisp, zakaz::Lotxod, zakaz::Lspisan, zakaz::Lobrez, zakaz::id_comp, zakaz::garpunshift,
                 zakaz::id_comp1, zakaz::compdata, zakaz::fmultfakt, zakaz::fldealer, zakaz::flbrak, zakaz::primbrak,
                 zakaz::brakman, zakaz::brakdate, zakaz::sobr, zakaz::ksobr, zakaz::fmirror, zakaz::partm,
                 zakaz::ndogovor, zakaz::numzaks, zakaz::name, zakaz::id_manproiz, zakaz::primmont, zakaz::primproiz,
                 zakaz::primspis, zakaz::id_manmont, zakaz::id_manzamer, zakaz::datedogovor, zakaz::zakulica));
  if (!out) throw ImportDataError(name);
  return *out;
}

}  // namespace

QVariant BindValue(const QString& table, const QString& column, const ImportValue& value) {
  return BoundByName(table, column, value);
}

// The column name is wrapped without copying its characters, and an ImportDataError thrown from
// here shares them. They must therefore outlive the error as well as the call, as names with
// static storage do.
QVariant BoundForColumn(std::u16string_view table, std::u16string_view column, const ImportValue& value) {
  return BoundByName(QStringView(table.data(), qsizetype(table.size())),
                     QString::fromRawData(reinterpret_cast<const QChar*>(column.data()), qsizetype(column.size())),
                     value);
}

QList<std::pair<QString, ImportValue>> OrderColumnValues(const ImportContext& ctx, const ImportState& state,
                                                         const PreparedOrderValues& prepared) {
  const ImportValueLines& lines = state.lines;
  const bool longInsert = lines.size() > 50;
  const QDateTime now = ctx.now();
  QList<std::pair<QString, ImportValue>> v;
  auto line = [&](const char* column, int index) { v.append({QString::fromLatin1(column), lines.at(index)}); };
  auto value = [&](const char* column, const ImportValue& x) { v.append({QString::fromLatin1(column), x}); };

  // The long insert takes the number the line begins with ("12abc" is 12).
  if (longInsert)
    value("numzak", ImportValue::Integer(lines.at(1).leadingInt()));
  else
    line("numzak", 1);
  line("id_client", 2);
  line("id_art", 3);
  line("id_faktura", 4);
  line("id_garpun", 5);
  // The long insert dates the order now; the short one keeps the file's date.
  if (longInsert)
    value("zakdate", ImportValue::Number(vls::toDayNumber(now)));
  else
    line("zakdate", 6);
  line("id_color", 7);
  line("numschet", 8);
  line("schetdate", 9);
  value("nsatzak", ImportValue::Integer(1));
  line("bform", 11);
  line("datenew", 12);
  line("dateproiz", 13);
  line("dateizg", 14);
  line("steps", 15);
  line("status", 16);
  line("kusad", 17);
  line("mshov", 18);
  value("prim", longInsert ? prepared.prim : lines.at(19));
  // The order is put under the user and group of the importing session, not under ids from the
  // file.
  value("id_man", ImportValue::Integer(ctx.session.UserId));
  value("id_group", ImportValue::Integer(ctx.session.UserGroup));
  line("dvers", 41);
  line("dkoord", 42);
  line("dang", 43);
  line("dcut", 44);
  line("dscut", 45);
  line("qang", 46);
  line("cod", 23);
  line("nik", 22);
  line("company", 21);
  line("ulica", 24);
  line("gorod", 26);
  line("email", 29);
  line("tel", 30);
  value("kusady", prepared.kusady);
  // Holds until NumberImportedOrder writes the server key, which in own-key mode is the row's id
  // and so is not known before the insert.
  value("id_server", ImportValue::Integer(0));
  value("repcode", ImportValue::Integer(ctx.session.RepCode));
  if (!longInsert) {
    // Built from the date alone, unlike the long insert's zakdate, which is built from date and
    // time.
    value("dateplan", ImportValue::Number(vls::toDayNumber(now.date())));
    return v;
  }
  line("namezamer", 48);
  line("namesost", 49);
  line("nameizg", 50);
  value("spayk", state.spayk);
  value("fpoint", state.fpoint);
  value("shovshift", prepared.shovshift);
  value("angcurv", prepared.angcurv);
  for (const auto& t : prepared.trailing) v.append(t);
  value("id_fabrik", ImportValue::Integer(ctx.session.FactoryId));
  value("drawturn", prepared.drawturn);
  return v;
}

// Without a new client nothing is written and the key already in state comes back. newClient stays
// set afterwards, so a second call would insert the client again.
int CreateImportClient(ImportContext& ctx, ImportState& state) {
  if (!state.newClient) return state.clientKey;
  vls::Database& db = ctx.db;
  const ImportClientTexts& t = *state.newClient;
  // An empty field stands for no value; texts are cut to their columns.
  auto orNull = [](const auto& column, const QString& s) {
    return BoundFor(column, s.isEmpty() ? ImportValue() : ImportValue::Text(s));
  };
  const int key = InsertImportClient(
      db, {orNull(client::nik, t.nik), orNull(client::name, t.name), orNull(client::company, t.company),
           orNull(client::gorod, t.gorod), orNull(client::ulica, t.ulica), orNull(client::tel, t.tel),
           orNull(client::email, t.email), ctx.session.RepCode});
  const int serverKey = vls::orders::KeyNewClient(db, key, !ctx.OwnKeyMode());
  state.clientKey = key;
  TakeNewClientLines(state, serverKey);
  return key;
}

void TakeNewClientLines(ImportState& state, int serverKey) {
  const ImportClientTexts& t = *state.newClient;
  state.lines.set(2, ImportValue::Integer(serverKey));
  state.lines.set(1, ImportValue::Integer(1));
  const std::pair<int, QString> copies[] = {{30, t.tel},   {29, t.email},   {26, t.gorod},
                                            {24, t.ulica}, {21, t.company}, {22, t.nik}};
  // An empty text leaves its line as the file had it instead of blanking it.
  for (const auto& [lineIndex, text] : copies) {
    if (!text.isEmpty()) state.lines.set(lineIndex, ImportValue::Text(text));
  }
}

// The values are all bound before InsertOrder is called, so a refused value throws before the
// order row is written.
int InsertImportedOrder(ImportContext& ctx, const ImportState& state, const PreparedOrderValues& prepared) {
  return int(vls::orders::OrderStore(ctx.db).InsertOrder(ImportedOrderValues(ctx, state, prepared)));
}

records::Assignments<zakaz::Table> ImportedOrderValues(const ImportContext& ctx, const ImportState& state,
                                                       const PreparedOrderValues& prepared) {
  const QList<std::pair<QString, ImportValue>> values = OrderColumnValues(ctx, state, prepared);
  // Runs before anything is bound, so a bad corner is reported with its own reason even if another
  // column would be refused too.
  for (const auto& [column, value] : values)
    if (column == QLatin1String("dkoord")) CheckCornerCoordinates(ctx, value);
  // Column names come from the fixed list above, never from the file.
  records::Assignments<zakaz::Table> sets;
  sets.reserve(values.size());
  for (const auto& [column, value] : values)
    sets.push_back(OrderAssignment(column, BoundByName(u"zakaz", column, value)));
  return sets;
}

// The order row must already be inserted, as the name, the file's number and the remark are read
// from it and not from the lines.
OrderNumbering NumberImportedOrder(ImportContext& ctx, const ImportState& state, int orderId) {
  vls::Database& db = ctx.db;
  const vls::RowSet row = ImportedOrderNaming(db, orderId);
  // The order's nick, else its client's name (a client made with a full
  // name alone is named in its number too).
  const QString nik = vls::orders::OrderNumberName(db, zakaz::nik.in(row), zakaz::id_client.in(row),
                                                   zakaz::name.in(row), zakaz::company.in(row));
  const int fileNumber = zakaz::numzak.in(row);

  // The numbering functions take an OrdersContext, so one is built with the importing user, group
  // and clock.
  vls::orders::OrdersContext orders(db, ctx.settings);
  orders.session.UserId = ctx.session.UserId;
  orders.session.UserGroup = ctx.session.UserGroup;
  orders.now = ctx.now;
  OrderNumbering out;
  // In own-key mode the server key equals the local one, so order 57 gets 57; otherwise it stays
  // 0.
  out.serverKey = ctx.OwnKeyMode() ? orderId : 0;
  if (ctx.settings.dis_changenumonload == 1) {
    // The file's own number, as the settings ask.
    out.number = fileNumber;
    out.numberText = vls::orders::KeptNumberText(orders, out.number, nik);
  } else {
    // Numbered as every new order is: the counter of the order's own client,
    // by its local key (a client the import has just written starts it at 1).
    vls::orders::NumberingRequest numbering;
    numbering.countingClient = state.clientKey;
    numbering.name = nik;
    numbering.fmultfakt = variantToInt(zakaz::fmultfakt.value(row));
    numbering.orderId = orderId;
    const vls::orders::OrderNumber taken = vls::orders::NumberOrder(orders, numbering);
    out.number = taken.number;
    out.numberText = taken.text;
  }
  // An empty number text is written as null, not as an empty string.
  const QVariant text = out.numberText.isEmpty() ? QVariant() : QVariant(out.numberText);
  // The remark goes through BoundFor, so it is cut to the size of zakulica where that column has
  // one; an empty remark is passed as an ImportValue without text.
  if (ctx.settings.copy_adres_on_load == 1) {
    const QString prim = zakaz::prim.in(row);
    vls::orders::OrderStore(db).SetImportedKeysAndStreet(
        orderId, text, out.number, out.serverKey,
        BoundFor(zakaz::zakulica, prim.isEmpty() ? ImportValue() : ImportValue::Text(prim)));
  } else {
    vls::orders::OrderStore(db).SetImportedKeys(orderId, text, out.number, out.serverKey);
  }
  return out;
}

}  // namespace vls::files::import
