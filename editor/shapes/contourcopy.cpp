#include "editor/shapes/contourcopy.h"

#include "orders/ordercopy.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderwriter.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace vls::editor::shapes {

namespace zakaz = vls::records::zakaz;

namespace {

// The columns the new order takes over from the current one, in the order of
// the insert; the others are given or take their defaults.
const char* const CopiedBefore[] = {"id_fabrik",  "numzaks",   "numzak",  "id_client", "id_art",
                                    "id_faktura", "id_garpun", "zakdate", "id_color"};
const char* const CopiedAfter[] = {
    "status",  "kusad", "mshov", "prim",   "id_man",    "id_group", "pdiag",   "cod",       "nik",    "name",
    "company", "ulica", "dom",   "gorod",  "postind",   "strana",   "email",   "tel",       "telmob", "faks",
    "primcl",  "spayk", "splen", "splenm", "namezamer", "namesost", "nameizg", "shovshift", "kusady"};

}  // namespace

QString ContourMeasurementText(const std::vector<double>& x, const std::vector<double>& y) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 3) return QString();
  auto record = [&](int a, int b) {
    const double d = std::sqrt((x[a] - x[b]) * (x[a] - x[b]) + (y[a] - y[b]) * (y[a] - y[b]));
    return QStringLiteral("%1_%2=%3;").arg(a).arg(b).arg(vls::FloatToSqlTextF(d, 5));
  };
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int t = 0; t < n; ++t) {
    text += record(t, t + 1 == n ? 0 : t + 1);
    if (t != 0 || n <= 3) continue;
    const int fans = n <= 5 ? 2 : 3;
    for (int a = 0; a < fans; ++a)
      for (int b = a + 2; b < n; ++b) text += record(a, b);
  }
  return text;
}

qint64 CopyContourIntoNewOrder(vls::orders::OrdersContext& ctx, qint64 sourceId, const QString& bform,
                               const QString& version) {
  using vls::orders::OrderColumn;
  vls::Database& db = ctx.db;
  vls::Transaction tx(db);
  vls::orders::LockNumbering(db);
  const vls::RowSet src = vls::orders::ReadOrderRow(db, int(sourceId));
  if (src.isEmpty()) throw vls::DatabaseError(QStringLiteral("The order to copy no longer exists."));

  QStringList columns, values;
  QVariantList params;
  auto own = [&](const char* column) {
    columns << OrderColumn(QString::fromLatin1(column));
    values << OrderColumn(QString::fromLatin1(column));
  };
  auto bound = [&](const char* column, const QVariant& value) {
    columns << OrderColumn(QString::fromLatin1(column));
    values << QStringLiteral("?");
    params << value;
  };
  for (const char* c : CopiedBefore) own(c);
  bound("nsatzak", 1);
  bound("bform", bform);
  own("datenew");
  bound("steps", OrderSteps::NewDrawing);
  for (const char* c : CopiedAfter) own(c);
  // The parts go with their shapes, not with the source's part orders: the
  // new order is no ceiling of theirs.
  const std::optional<QString> parts = vls::orders::CopyPartText(zakaz::fpoint.in(src));
  bound("fpoint", parts ? QVariant(*parts) : QVariant(QMetaType(QMetaType::QString)));
  bound("repcode", ctx.session.DealerCode);
  params << sourceId;
  const qint64 id = db.insertReturningKey(QStringLiteral("insert into zakaz(%1) select %2 from zakaz where id_zakaz=?")
                                              .arg(columns.join(u','), values.join(u',')),
                                          params, QStringLiteral("id_zakaz"));

  const int sourceNumber = zakaz::numzak.in(src);
  QString vers = version;
  vers.replace(u'\'', u' ');
  vls::orders::OrderStore store(db);
  store.StartCopiedOrder(id, vls::orders::DayValue(ctx.now()), sourceNumber);
  if (!vers.trimmed().isEmpty()) store.SetVersion(id, vers);

  const vls::orders::OrderNumber taken = vls::orders::NumberOrder(ctx, vls::orders::CopyNumbering(ctx, src, int(id)));
  const QString& text = taken.text;
  const QVariant maker = vls::orders::TextValue(variantToString(
      db.scalar(QStringLiteral("select name from movusers where id_man=? and status=0 order by id_index"),
                {ctx.session.UserId})));
  // A database that numbers its own rows gives the new row its server key at
  // once; a networked dealer's and a replicated server leave it for the exchange.
  if (ctx.numbersOwnRows()) {
    store.SetCopyNumberWithOwnServerId(id, vls::orders::TextValue(text), taken.number, maker);
  } else {
    store.SetCopyNumberForUpload(id, taken.number, vls::orders::TextValue(text), maker);
  }
  tx.commit();
  return id;
}

}  // namespace vls::editor::shapes
