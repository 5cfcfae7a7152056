#include "orders/orderlistquery.h"

#include "orders/orderscontext.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"

namespace vls::orders {

const QString OrderListColumns = QStringLiteral(
    "zakaz.id_group, Zakaz.id_zakaz, Zakaz.id_server, Zakaz.Nik,Zakaz.name, Zakaz.Numzak, "
    "Zakaz.ZakDate,Statuszak.statuszak, Zakaz.status,Zakaz.dvers,zakaz.Company,zakaz.nsatzak, "
    "zakaz.dateproiz,  zakaz.dateizg,zakaz.stateopl,zakaz.numschet,zakaz.id_man,zakaz.canupdate,"
    "zakaz.statezak,zakaz.lotxod,zakaz.lobrez,zakaz.id_garpun,zakaz.flotgr,zakaz.steps,"
    "zakaz.numzaks,zakaz.prim,zakaz.id_client,zakaz.parent,zakaz.id_fabrik,zakaz.id_group ");

const QString DefaultOrderListOrderBy =
    QStringLiteral(" order by zakdate DESC,parent ASC,nsatzak DESC");

const QString OrderListFrom = QStringLiteral(
    "  FROM Zakaz INNER JOIN Statuszak ON Zakaz.NSatzak = Statuszak.id_statzak  ");

bool OrdersContext::networked() const { return settings.NetDealerMode == 1; }

QString SearchPattern(const QString& text, int matchMode) {
  const QString literal = SqlDialect::escapeLike(text);
  switch (matchMode) {
    case 1: return literal + QLatin1Char('%');
    case 2: return literal;
    default: return QLatin1Char('%') + literal + QLatin1Char('%');
  }
}

void OrderListQuery::OrderListFilterSQL(const OrdersContext& ctx) {
  const QString user = QStringLiteral("((id_man=%1))").arg(ctx.session.UserId);
  QString filter;
  if (ComponentsMode) {
    filter = AllGroups ? QStringLiteral("(zakaz.status=0)and(fmultfakt=1)")
                       : QStringLiteral("(zakaz.status=0)and%1and(fmultfakt=1)").arg(user);
  } else if (ReturnMode) {
    filter = AllGroups ? QStringLiteral("(zakaz.status=4)")
                       : QStringLiteral("(zakaz.status=4)and%1").arg(user);
  } else {
    // The networked dealer also sees the orders queued for upload.
    const QString live = ctx.networked() ? QStringLiteral("(zakaz.status=0 or zakaz.status=7)")
                                         : QStringLiteral("(zakaz.status=0)");
    filter = AllGroups ? live + QStringLiteral("and(fmultfakt=0)")
                       : live + QStringLiteral("and%1and(fmultfakt=0)").arg(user);
  }
  if (ctx.settings.flDayR) {
    const qint64 bound = qint64(toDayNumber(ctx.today())) - ctx.settings.n_day -
                         ctx.db.dialect().sqlDateShift();
    filter += QStringLiteral(" and (Zakaz.ZakDate >= (%1)) ").arg(bound);
  }
  OrderListFilter = filter;
}

void OrderListQuery::ApplyFilterChoice(const OrderFilterChoice& choice) {
  QString steps;
  for (int i = 0; i < 5; ++i) {
    if (!choice.steps[size_t(i)]) continue;
    steps += (steps.isEmpty() ? QStringLiteral("(nsatzak=%1)") : QStringLiteral("or(nsatzak=%1)"))
                 .arg(i + 1);
  }
  QString states = QStringLiteral("(statezak=0)or(statezak is null)");
  if (choice.postponed) states += QStringLiteral("or(statezak=1)");
  if (choice.refused) states += QStringLiteral("or(statezak=2)");
  if (steps.isEmpty())
    OrderListFilter += QStringLiteral("and(") + states + QStringLiteral(")");
  else
    OrderListFilter += QStringLiteral("and((") + steps + QStringLiteral(")and(") + states +
                       QStringLiteral("))");
}

int OrderListQuery::SortPosition(const QString& field) {
  if (field.compare(QLatin1String("ordersdata"), Qt::CaseInsensitive) == 0) return 3;
  if (field.compare(QLatin1String("Verszak"), Qt::CaseInsensitive) == 0) return 2;
  if (field.compare(QLatin1String("Nik"), Qt::CaseInsensitive) == 0) return 1;
  return 0;
}

void OrderListQuery::TitleClick(const QString& field) {
  SortColumnMarks.fill(false);
  const int p = SortPosition(field);
  SortColumnMarks[size_t(p)] = true;
  SortDirections[size_t(p)] = !SortDirections[size_t(p)];
  const bool desc = SortDirections[size_t(p)];
  const QString dir = desc ? QStringLiteral("DESC") : QStringLiteral("ASC");
  switch (p) {
    case 1: OrderListOrderBy = QStringLiteral("order by zakaz.nik ") + dir; break;
    case 2: OrderListOrderBy = QStringLiteral("order by zakaz.numzaks ") + dir; break;
    case 3: OrderListOrderBy = QStringLiteral("order by zakaz.prim ") + dir; break;
    default:
      OrderListOrderBy = QStringLiteral("order by zakaz.zakdate %1,parent ASC,zakaz.nsatzak ASC").arg(dir);
  }
}

namespace {

QString SelectPart(OrderListQuery::Select select) {
  return select == OrderListQuery::Select::Keys ? QStringLiteral("SELECT zakaz.id_zakaz ")
                                                : QStringLiteral("SELECT ") + OrderListColumns;
}

// The condition that a search adds after the list's own, with its pattern bound.
QString SearchCondition(const SqlDialect& d, SearchField field) {
  const QString p = QStringLiteral("?");
  auto like = [&](const QString& expr) { return QStringLiteral("and") + d.likeNoCase(expr, p); };
  // Dates are searched in the day.month.year form they are shown in.
  auto dateLike = [&](const QString& column) {
    return QStringLiteral("and(%1and not(%2 is null))")
        .arg(d.likeNoCase(d.dateToText(column, QStringLiteral("dd.mm.yyyy")), p), column);
  };
  switch (field) {
    case SearchField::Number: {
      // The local database matches the client's name before the number (as its
      // list shows it), the server database the dealer's nick.
      const QString who = d.isPostgres() ? QStringLiteral("Zakaz.Nik") : QStringLiteral("Zakaz.Name");
      return QStringLiteral("and%1and(not(Zakaz.Numzaks is null))")
          .arg(d.likeNoCase(d.concat({who, QStringLiteral("'-'"), QStringLiteral("Zakaz.Numzaks")}), p));
    }
    case SearchField::Note: return like(QStringLiteral("Zakaz.prim"));
    case SearchField::Version: return like(QStringLiteral("Zakaz.dvers"));
    case SearchField::Company: return like(QStringLiteral("client.company"));
    case SearchField::Street: return like(QStringLiteral("Zakaz.ulica"));
    case SearchField::Name: return like(QStringLiteral("Zakaz.name"));
    case SearchField::ProductionNo:
      return QStringLiteral("and(( not(Zakaz.proizvnum is null))and%1)")
          .arg(d.likeNoCase(d.cstr(QStringLiteral("Zakaz.proizvnum")), p));
    case SearchField::ShipDate: return dateLike(QStringLiteral("Zakaz.dateotgr"));
    case SearchField::PlanDate: return dateLike(QStringLiteral("Zakaz.dateplan"));
    case SearchField::OrderDate: return dateLike(QStringLiteral("Zakaz.zakdate"));
    case SearchField::Invoice: return like(QStringLiteral("Zakaz.numschet"));
    case SearchField::Phone: return like(QStringLiteral("Zakaz.tel"));
    case SearchField::MountAddress: return like(QStringLiteral("Zakaz.zakulica"));
  }
  return {};
}

}  // namespace

SqlStatement OrderListQuery::ListStatement(Select select) const {
  return {SelectPart(select) + OrderListFrom + QStringLiteral(" where ") + OrderListFilter +
              QLatin1Char(' ') + OrderListOrderBy,
          {}};
}

SqlStatement OrderListQuery::SearchStatement(const SqlDialect& dialect, SearchField field,
                                             const QString& text, int matchMode,
                                             Select select) const {
  if (text.isEmpty()) return ListStatement(select);
  QString from = OrderListFrom;
  if (field == SearchField::Company)
    from += QStringLiteral("inner join client on zakaz.id_client=client.id_server ");
  return {SelectPart(select) + from + QStringLiteral(" WHERE ") + OrderListFilter +
              SearchCondition(dialect, field) + QLatin1Char(' ') + OrderListOrderBy,
          {SearchPattern(text, matchMode)}};
}

QVector<int> LoadOrderKeys(Database& db, const SqlStatement& keys) {
  QVector<int> out;
  for (RowReader r = db.read(keys.sql, keys.params); r.next();) out.append(r.value(0).toInt());
  return out;
}

}  // namespace vls::orders
