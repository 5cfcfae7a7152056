#include "orders/ordercopy.h"

#include "catalog/datacatalog.h"
#include "geometry/recordparser.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/orderstore.h"
#include "orders/orderwriter.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/settings.h"
#include "platform/transaction.h"

#include <cmath>
#include <limits>

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

// A drawing text's number cut to an integer field: the fraction dropped, and a
// value beyond the int range (the text is outside input) held at its end
// instead of overflowing the conversion.
int TruncatedInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return value <= lo   ? std::numeric_limits<int>::min()
         : value >= hi ? std::numeric_limits<int>::max()
                       : static_cast<int>(value);
}

}  // namespace

int ClientRowOfServerId(OrdersContext& ctx, int clientServerId) {
  return variantToInt(
      ctx.db.scalar(QStringLiteral("select min(id_client) from client where id_server=?"), {clientServerId}));
}

QString ProposedCopyVersion(OrdersContext& ctx, int sourceId, CopyKind kind) {
  const RowSet src = ReadOrderRow(ctx.db, sourceId);
  const QString dvers = zakaz::dvers.in(src);
  if (kind == CopyKind::Copy) return dvers;
  const int sheets = variantToInt(ctx.db.scalar(
      QStringLiteral("select count(id_zakaz) from zakaz where status=0 and parent=?"), {zakaz::id_server.in(src)}));
  const QString n = QString::number(sheets + 1);
  return dvers.isEmpty() ? n : dvers.section(QLatin1Char('-'), 0, 0) + QLatin1Char('-') + n;
}

QString ProposedCopyNumber(OrdersContext& ctx, int sourceId, CopyKind kind) {
  const RowSet src = ReadOrderRow(ctx.db, sourceId);
  const int sourceNumber = zakaz::numzak.in(src);
  const bool keep = kind == CopyKind::Sheet || ctx.settings.block_copy_numzak == 1;
  const TakenNumber next = TakeOrderNumber(ctx, ClientRowOfServerId(ctx, zakaz::id_client.in(src)), true);
  return MakeOrderNumberText(keep ? sourceNumber : next.number, zakaz::nik.in(src), next.prefix, ctx.settings);
}

QString OrderNumberOf(OrdersContext& ctx, int orderId) {
  const RowSet row = ReadOrderRow(ctx.db, orderId);
  const QString text = zakaz::numzaks.in(row);
  return text.isEmpty() ? variantToString(zakaz::numzak.value(row)) : text;
}

std::optional<QString> CopyPartText(const QString& fpoint) {
  if (fpoint.isEmpty()) return std::nullopt;
  QString out;
  if (fpoint.startsWith(QLatin1String("Form"))) {
    QStringList records;
    SplitBySemicolon(records, fpoint);
    for (const QString& record : records) {
      QStringList tokens;
      vls::geo::ForEachRecordToken(record, [&](int, QStringView token) {
        tokens << token.toString();
        return true;
      });
      // A part contour: number, kind 2, then its values; more than six values
      // carry links to the sides of other parts, which a copy must not keep.
      if (tokens.size() > 8 && LeadingInt(tokens[1]) == 2) {
        out += QStringLiteral("Form%1(2,%2,%3,%4,%5,-1,-1,null);")
                   .arg(tokens[0])
                   .arg(TruncatedInt(LeadingNumber(tokens[2])))
                   .arg(TruncatedInt(LeadingNumber(tokens[3])))
                   .arg(FloatToSqlText(LeadingNumber(tokens[4])), FloatToSqlText(LeadingNumber(tokens[5])));
      } else {
        out += record;
      }
    }
  } else {
    // The older form, read as its reader reads it: an "a" or "b" opens a part
    // section and its field counts as the section's first; fields end with
    // ";". Fields 5 and 6 of a section are the child order and its server id.
    int field = -1;  // before the first section
    QString token;
    for (const QChar c : fpoint) {
      if (c == u'a' || c == u'b') {
        field = 0;
        token += c;
      } else if (c != u';') {
        token += c;
      } else {
        if (field >= 0 && (++field == 5 || field == 6)) token = QStringLiteral("-1");
        out += token + QLatin1Char(';');
        token.clear();
      }
    }
    out += token;
  }
  if (out.isEmpty()) return std::nullopt;
  return out;
}

int CopyOrder(OrdersContext& ctx, int sourceId, CopyKind kind, const QString& version, const CDataCatalog* catalog) {
  Database& db = ctx.db;
  const Settings& s = ctx.settings;
  const bool sheet = kind == CopyKind::Sheet;
  Transaction tx(db);
  LockNumbering(db);
  const RowSet src = ReadOrderRow(db, sourceId);
  if (src.isEmpty()) throw DatabaseError(QStringLiteral("The order to copy no longer exists."));

  // Each column: the source's own value (its name) or a bound value.
  QStringList columns, values;
  QVariantList params;
  auto own = [&](const char* column) {
    columns << QString::fromLatin1(column);
    values << QString::fromLatin1(column);
  };
  auto bound = [&](const char* column, const QVariant& value) {
    columns << QString::fromLatin1(column);
    values << QStringLiteral("?");
    params << value;
  };
  const bool keepTexture = s.copy_texture == 1;
  QVariant shrink;  // a sheet's shrink; the source's own for a copy
  if (sheet) {
    shrink = 0.0;
    if (keepTexture) {
      const int at = catalog ? catalog->IndexOfFactura(zakaz::id_faktura.in(src)) : -1;
      shrink = at >= 0 ? QVariant(catalog->Factura(at).kpr) : QVariant();
    }
  }
  for (const char* c : {"dateplan", "id_fabrik", "numzaks", "numzak", "id_client", "id_art"}) own(c);
  if (sheet && !keepTexture)
    bound("id_faktura", 0);
  else
    own("id_faktura");
  own("id_garpun");
  own("zakdate");
  if (sheet && !keepTexture)
    bound("id_color", 0);
  else
    own("id_color");
  bound("nsatzak", 1);
  if (sheet)
    bound("bform", QStringLiteral("Last=4;"));
  else
    own("bform");
  own("datenew");
  if (sheet)
    bound("steps", int(OrderSteps::NewDrawing));
  else
    own("steps");
  own("status");
  if (sheet && shrink.isValid())
    bound("kusad", shrink);
  else
    own("kusad");
  for (const char* c : {"mshov", "prim", "id_man", "id_group", "pdiag", "cod", "nik", "name", "company", "ulica", "dom",
                        "gorod", "postind", "strana", "email", "tel", "telmob", "faks", "primcl"})
    own(c);
  if (sheet) {
    bound("fpoint", QVariant());
  } else {
    const std::optional<QString> parts = CopyPartText(zakaz::fpoint.in(src));
    bound("fpoint", parts ? QVariant(*parts) : QVariant());
  }
  for (const char* c : {"spayk", "splen", "splenm", "namezamer", "namesost", "nameizg", "shovshift"}) own(c);
  if (sheet && shrink.isValid())
    bound("kusady", shrink);
  else
    own("kusady");
  for (const char* c : {"primproiz", "primspis", "dost"}) own(c);
  if (sheet)
    bound("dkoord", QVariant());
  else
    own("dkoord");
  // The drawing's rotation goes with its drawing; a sheet starts unturned.
  if (sheet)
    bound("drawturn", 0.0);
  else
    own("drawturn");
  for (const char* c : {"angcurv", "fmirror", "sobr", "ksobr"}) own(c);
  bound("partm", 0);
  bound("repcode", ctx.session.DealerCode);
  if (sheet) bound("parent", zakaz::id_server.in(src));
  own("zakulica");
  QStringList quoted;
  for (const QString& c : columns) quoted << OrderColumn(c);
  QStringList selected;
  for (const QString& v : values) selected << (v == QLatin1String("?") ? v : OrderColumn(v));
  params << sourceId;
  const int id = int(db.insertReturningKey(QStringLiteral("insert into zakaz(%1) select %2 from zakaz where id_zakaz=?")
                                               .arg(quoted.join(QLatin1Char(',')), selected.join(QLatin1Char(','))),
                                           params, QStringLiteral("id_zakaz")));

  const int sourceNumber = zakaz::numzak.in(src);
  const QString vers = version.trimmed();
  OrderStore store(db);
  if (sheet) {
    if (vers.isEmpty())
      store.StartCopiedSheet(id, sourceNumber);
    else
      store.StartCopiedSheetVersion(id, sourceNumber, vers);
  } else {
    store.StartCopiedOrder(id, DayValue(ctx.now()), sourceNumber);
    if (!vers.isEmpty()) store.SetVersion(id, vers);
  }

  const bool keepNumber = s.block_copy_numzak == 1;
  const TakenNumber taken = TakeOrderNumber(ctx, ClientRowOfServerId(ctx, zakaz::id_client.in(src)), keepNumber);
  const int number = (keepNumber || sheet) ? sourceNumber : taken.number;
  const QString text = MakeOrderNumberText(number, zakaz::nik.in(src), taken.prefix, s);
  const QVariant maker = TextValue(variantToString(db.scalar(
      QStringLiteral("select name from movusers where id_man=? and status=0 order by name"), {ctx.session.UserId})));
  if (db.dialect().isPostgres() && s.mssql_replication == 0) {
    store.SetCopyNumber(id, number, TextValue(text), maker);
    store.FillMissingServerIds();
  } else {
    store.SetCopyNumberForUpload(id, number, TextValue(text), maker);
  }
  tx.commit();
  return id;
}

}  // namespace vls::orders
