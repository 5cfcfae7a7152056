/*
 * Turns a contour's coordinates into a text of point-to-point distances, and writes a new order
 * row that carries such a text. The text builder is pure arithmetic on its two vectors and touches
 * no database. The order copy takes the finished text as given, without parsing it, and does its
 * work inside one transaction: lock, read the source, insert the copy, number it, commit. The
 * steps depend on each other, since numbering needs both the source row and the key of the row
 * just inserted.
 */
#include "editor/shapes/contourcopy.h"

#include "editor/editorstore.h"
#include "orders/ordercopy.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/store/orderwriter.h"
#include "orders/store/orderstore.h"
#include "platform/databaseerror.h"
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

namespace {}  // namespace

QString ContourMeasurementText(const std::vector<double>& x, const std::vector<double>& y) {
  // If the vectors differ in length, the surplus coordinates of the longer one are ignored.
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 3) return QString();
  auto record = [&](int a, int b) {
    // Plain straight-line distance: points 0 at (0, 0) and 1 at (3, 4) give "0_1=5.00000;".
    const double d = std::sqrt((x[a] - x[b]) * (x[a] - x[b]) + (y[a] - y[b]) * (y[a] - y[b]));
    return QStringLiteral("%1_%2=%3;").arg(a).arg(b).arg(vls::FloatToSqlTextF(d, 5));
  };
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int t = 0; t < n; ++t) {
    text += record(t, t + 1 == n ? 0 : t + 1);
    // The diagonals go in once, straight after side 0_1; a triangle is fixed by its sides and
    // needs none.
    if (t != 0 || n <= 3) continue;
    // For n = 4 the order is 0_1, 0_2, 0_3, 1_3, 1_2, 2_3, 3_0, so the closing side appears from
    // both ends.
    const int fans = n <= 5 ? 2 : 3;
    for (int a = 0; a < fans; ++a)
      for (int b = a + 2; b < n; ++b) text += record(a, b);
  }
  return text;
}

qint64 CopyContourIntoNewOrder(vls::orders::OrdersContext& ctx, qint64 sourceId, const QString& bform,
                               const QString& version) {
  vls::Database& db = ctx.db;
  vls::Transaction tx(db);
  // Taken inside the transaction and ahead of the read and of NumberOrder; moved below them, it
  // would no longer cover the choice of number.
  vls::orders::LockNumbering(db);
  const vls::RowSet src = vls::orders::ReadOrderRow(db, int(sourceId));
  if (src.isEmpty()) throw vls::DatabaseError(QStringLiteral("The order to copy no longer exists."));

  // The parts go with their shapes, not with the source's part orders: the
  // new order is no ceiling of theirs.
  const std::optional<QString> parts = vls::orders::CopyPartText(zakaz::fpoint.in(src));
  using vls::records::Set;
  // These columns are absent from the copied list below, so each gets its value from one place
  // only.
  const vls::records::Assignments<zakaz::Table> given{
      Set(zakaz::nsatzak, 1), Set(zakaz::bform, bform), Set(zakaz::steps, int(OrderSteps::NewDrawing)),
      Set(zakaz::fpoint, parts), Set(zakaz::repcode, ctx.session.DealerCode)};
  vls::orders::OrderStore store(db);
  // The columns the new order takes over from the current one; the others
  // are given or take their defaults.
  const qint64 id = store.InsertCopyOf(
      sourceId,
      {zakaz::id_fabrik, zakaz::numzaks,   zakaz::numzak,   zakaz::id_client, zakaz::id_art,    zakaz::id_faktura,
       zakaz::id_garpun, zakaz::zakdate,   zakaz::id_color, zakaz::datenew,   zakaz::status,    zakaz::kusad,
       zakaz::mshov,     zakaz::prim,      zakaz::id_man,   zakaz::id_group,  zakaz::pdiag,     zakaz::cod,
       zakaz::nik,       zakaz::name,      zakaz::company,  zakaz::ulica,     zakaz::dom,       zakaz::gorod,
       zakaz::postind,   zakaz::strana,    zakaz::email,    zakaz::tel,       zakaz::telmob,    zakaz::faks,
       zakaz::primcl,    zakaz::spayk,     zakaz::splen,    zakaz::splenm,    zakaz::namezamer, zakaz::namesost,
       zakaz::nameizg,   zakaz::shovshift, zakaz::kusady},
      given);

  // The copied columns include numzak, so the source's number comes along first; the new order's
  // own number is handed over only after NumberOrder.
  const int sourceNumber = zakaz::numzak.in(src);
  QString vers = version;
  vers.replace(u'\'', u' ');
  store.StartCopiedOrder(id, vls::orders::DayValue(ctx.now()), sourceNumber);
  // Tested after the replacement: a version of nothing but apostrophes is blank by now and is
  // skipped. Other text keeps its outer blanks.
  if (!vers.trimmed().isEmpty()) store.SetVersion(id, vers);

  const vls::orders::OrderNumber taken = vls::orders::NumberOrder(ctx, vls::orders::CopyNumbering(ctx, src, int(id)));
  const QString& text = taken.text;
  const QVariant maker =
      vls::orders::TextValue(variantToString(vls::editor::EditorStore(db).LiveUserName(ctx.session.UserId)));
  // A database that numbers its own rows gives the new row its server key at
  // once; a networked dealer's and a replicated server leave it for the exchange.
  if (ctx.numbersOwnRows()) {
    store.SetCopyNumberWithOwnServerId(id, vls::orders::TextValue(text), taken.number, maker);
  } else {
    // Number and text stand in the opposite order to the call above.
    store.SetCopyNumberForUpload(id, taken.number, vls::orders::TextValue(text), maker);
  }
  tx.commit();
  return id;
}

}  // namespace vls::editor::shapes
