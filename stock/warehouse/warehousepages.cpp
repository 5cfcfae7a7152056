#include "stock/warehouse/warehousepages.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/schema/tablecolumn.h"
#include "platform/sqldialect.h"
#include "stock/quantitytext.h"

namespace vls::stock {

namespace {

const QString kFilmSource = QStringLiteral(
    "(components inner join faktura on faktura.id_server=components.id_faktura) "
    "inner join mcolor on mcolor.id_server=components.id_color");

// The stored balances come with every batch row: the receipts pages show
// them as they are (the balance rule keeps them).
const QString kBatchColumns = QStringLiteral(
    "components.id_index, components.id_comp, components.typecomp, components.numord, components.postav, "
    "components.id_faktura, components.id_color, components.datepost, components.datespis, components.LAll, "
    "components.Lbrak, components.Lrezerv, components.Lprezerv, components.Lisp, components.Lspisan, "
    "components.LOst, components.status, components.canupdate, components.sprice, components.sprice1, "
    "components.sprice2, components.sprice3, components.id_sclad");

// A LIKE pattern for bound text: the text as typed (its % and _ keep their
// meaning), the escape character made literal.
QString Pattern(const QString& text, bool anywhere) {
  QString escaped = text;
  escaped.replace(SqlDialect::likeEscape(), QString(2, SqlDialect::likeEscape()));
  return (anywhere ? QStringLiteral("%") : QString()) + escaped + QLatin1Char('%');
}

bool Active(const QString& text) { return !text.trimmed().isEmpty(); }

class ConditionBuilder {
 public:
  explicit ConditionBuilder(const SqlDialect& dialect) : m_dialect(dialect) {}
  void Add(const QString& part) { m_parts << part; }
  void AddInt(const QString& column, int value) {
    m_parts << QStringLiteral("(%1=?)").arg(column);
    m_params << value;
  }
  void AddLike(const QString& expr, const QString& text, bool anywhere = false) {
    m_parts << m_dialect.likeNoCase(expr, QStringLiteral("?"));
    m_params << Pattern(text, anywhere);
  }
  Condition Build() const { return {m_parts.join(QStringLiteral("and")), m_params}; }

 private:
  const SqlDialect& m_dialect;
  QStringList m_parts;
  QVariantList m_params;
};

// The texture's display name as the lists show it: name, " (", the width
// without a trailing ".0", ")".
QString TextureDisplayName(const SqlDialect& dialect) {
  const QString width = QStringLiteral("replace(replace(%1 || '#', '.0#', ''), '#', '')")
                            .arg(dialect.sqlCStr() + QStringLiteral("(faktura.sfakt)"));
  return dialect.concat({QStringLiteral("faktura.name"), QStringLiteral("' ('"), width, QStringLiteral("')'")});
}

PageQuery FilmPage(const SqlDialect& dialect, const PageRequest& r) {
  ConditionBuilder where(dialect);
  where.Add(QStringLiteral("(typecomp=1)"));
  if (r.store > 0) where.AddInt(QStringLiteral("id_sclad"), r.store);
  where.AddInt(QStringLiteral("components.status"), r.receipts && r.writtenOff ? 2 : 0);
  const bool texture = Active(r.texture);
  const bool colour = Active(r.colour);
  switch (r.search) {
    case PageSearch::Texture:
      if (texture) where.AddLike(TextureDisplayName(dialect), r.texture);
      break;
    case PageSearch::Colour:
      if (colour) {
        if (texture) where.AddLike(TextureDisplayName(dialect), r.texture);
        where.AddLike(QStringLiteral("mcolor.name"), r.colour);
      }
      break;
    case PageSearch::Number:
      if (r.receipts && Active(r.text)) where.AddLike(QStringLiteral("numord"), r.text);
      break;
    case PageSearch::Date:
      // A delivery date is searched once it can be a whole date.
      if (r.receipts && r.text.trimmed().size() > 7) {
        where.AddLike(dialect.dateToText(QStringLiteral("components.datepost"), QStringLiteral("dd.mm.yyyy")), r.text);
        where.Add(QStringLiteral("(components.datepost is not null)"));
      }
      break;
    default:
      break;
  }
  const Condition c = where.Build();
  const QString order = QStringLiteral(" order by faktura.name,mcolor.name");
  PageQuery q;
  if (r.receipts)
    q.sql = QStringLiteral("select %1, faktura.Name as Name, mcolor.Name as Name_1 from %2 where %3")
                .arg(kBatchColumns, kFilmSource, c.sql) +
            order;
  else
    q.sql = QStringLiteral(
                "select distinct components.id_faktura, components.id_color, faktura.Name as Name, "
                "mcolor.Name as Name_1 from %1 where %2")
                .arg(kFilmSource, c.sql) +
            order;
  q.params = c.params;
  q.totals = c;
  return q;
}

PageQuery ArticlePage(const SqlDialect& dialect, const PageRequest& r) {
  const int kind = int(r.kind);
  const bool component = r.kind == StockKind::Component;
  PageQuery q;
  if (!r.receipts) {
    ConditionBuilder rows(dialect);
    rows.AddInt(QStringLiteral("typecomp"), kind);
    rows.Add(QStringLiteral("(components.status=5)"));
    ConditionBuilder batches(dialect);
    batches.AddInt(QStringLiteral("typecomp"), kind);
    batches.Add(QStringLiteral("(components.status=0)"));
    if (r.store > 0) batches.AddInt(QStringLiteral("id_sclad"), r.store);
    if (r.search == PageSearch::Name && Active(r.text)) {
      rows.AddLike(QStringLiteral("namecomp"), r.text);
      batches.AddLike(QStringLiteral("namecomp"), r.text);
    }
    const Condition c = rows.Build();
    q.sql = QStringLiteral(
                "select components.id_faktura, components.namecomp, components.id_comp from components "
                "where %1 order by namecomp")
                .arg(c.sql);
    q.params = c.params;
    q.totals = batches.Build();
    return q;
  }
  ConditionBuilder where(dialect);
  where.AddInt(QStringLiteral("typecomp"), kind);
  if (r.store > 0) where.AddInt(QStringLiteral("id_sclad"), r.store);
  where.AddInt(QStringLiteral("components.status"), r.writtenOff ? 2 : 0);
  bool searched = false;
  if (r.search == PageSearch::Name && Active(r.text)) {
    where.AddLike(QStringLiteral("namecomp"), r.text, component);
    searched = true;
  } else if (r.search == PageSearch::Date && component && Active(r.text)) {
    // One store: the date text begins with what was typed; all stores: it
    // holds it anywhere (a year finds every delivery of that year).
    where.AddLike(dialect.dateToText(QStringLiteral("components.datepost"), QStringLiteral("dd.mm.yyyy")), r.text,
                  r.store <= 0);
    where.Add(QStringLiteral("(components.datepost is not null)"));
    if (r.store <= 0) where.Add(QStringLiteral("(components.datepost>10000)"));
    searched = true;
  }
  const Condition c = where.Build();
  // The component receipts list the newest deliveries first, except after
  // the written-off toggle, which lists them by number as the other pages do.
  // A receipt without a date comes last on both backends, as SQLite sorts it.
  QString order = component && r.search != PageSearch::WrittenOff
                      ? QStringLiteral(" order by datepost desc nulls last,numord")
                      : QStringLiteral(" order by numord");
  if (searched) order = QStringLiteral(" order by namecomp");
  q.sql = QStringLiteral(
              "select %1, components.namecomp, components.edizmer, components.id_compname from components "
              "where %2")
              .arg(kBatchColumns, c.sql) +
          order;
  q.params = c.params;
  q.totals = c;
  return q;
}

}  // namespace

PageQuery BuildPageQuery(const SqlDialect& dialect, const PageRequest& request) {
  return request.kind == StockKind::Film ? FilmPage(dialect, request) : ArticlePage(dialect, request);
}

// The sums the totals of a page and of a remnant read, by the names their
// statements give them.
namespace stocksum {
constexpr records::Column<double> all{u"a"};
constexpr records::Column<double> brak{u"b"};
constexpr records::Column<double> rezerv{u"r"};
constexpr records::Column<double> ost{u"o"};
constexpr records::Column<double> sost{u"so"};
constexpr records::Column<double> prezerv{u"p"};
constexpr records::Column<double> isp{u"i"};
constexpr records::Column<double> otxod{u"x"};
constexpr records::Column<double> spisan{u"s"};
constexpr records::Column<double> obrez{u"ob"};
}  // namespace stocksum

StockTotals SumTotals(Database& db, StockKind kind, const Condition& condition) {
  const bool film = kind == StockKind::Film;
  const QString source = film ? kFilmSource : QStringLiteral("components");
  // The remaining area follows the remaining length and the roll's width, as
  // on the remnant rows; a stored area would lag behind the balance rule.
  const QString area = film ? QStringLiteral("sum(components.LOst*faktura.sfakt*0.01)") : QStringLiteral("0");
  const RowSet r = db.query(
      QStringLiteral("select sum(components.LAll) as a, sum(components.Lbrak) as b, sum(components.Lrezerv) as r, "
                     "sum(components.LOst) as o, %3 as so, sum(components.Lprezerv) as p, "
                     "sum(components.Lisp) as i, sum(components.Lotxod) as x, sum(components.Lspisan) as s, "
                     "sum(components.Lobrez) as ob from %1 where %2")
          .arg(source, condition.sql, area),
      condition.params);
  StockTotals t;
  if (r.isEmpty()) return t;
  t.all = stocksum::all.in(r);
  t.brak = stocksum::brak.in(r);
  t.rezerv = stocksum::rezerv.in(r);
  t.ost = stocksum::ost.in(r);
  t.sost = stocksum::sost.in(r);
  t.prezerv = stocksum::prezerv.in(r);
  t.isp = stocksum::isp.in(r);
  t.otxod = stocksum::otxod.in(r);
  t.spisan = stocksum::spisan.in(r);
  t.obrez = stocksum::obrez.in(r);
  return t;
}

QStringList TotalsTexts(StockKind kind, const StockTotals& t, const QString& metres, const QString& squareMetres) {
  // The figures of the pages themselves: at most two decimals.
  if (kind == StockKind::Film) {
    auto m = [&](double v) { return QuantityText(v) + metres; };
    auto s = [&](double v) { return QuantityText(v) + squareMetres; };
    return {m(t.all),    m(t.brak), m(t.rezerv), m(t.prezerv), m(t.overspend()),
            m(t.spisan), m(t.ost),  s(t.sost),   s(t.otxod),   s(t.obrez)};
  }
  if (kind == StockKind::Harpoon) {
    auto m = [&](double v) { return QuantityText(v) + metres; };
    return {m(t.all), m(t.brak), m(t.rezerv), m(t.prezerv), m(t.spisan), m(t.overspend()), m(t.ost)};
  }
  return {};
}

RemnantBalances SumRemnant(Database& db, StockKind kind, int item, int colour, int store) {
  QString where;
  QVariantList params;
  if (kind == StockKind::Film) {
    where = QStringLiteral("typecomp=1 and status=0 and id_faktura=? and id_color=?");
    params = {item, colour};
  } else {
    where = QStringLiteral("typecomp=? and status=0 and id_compname=?");
    params = {int(kind), item};
  }
  if (store > 0) {
    where += QStringLiteral(" and id_sclad=?");
    params << store;
  }
  const RowSet r =
      db.query(QStringLiteral("select sum(Lprezerv) as p,sum(Lisp) as i,sum(Lotxod) as x,sum(Lspisan) as s,"
                              "sum(Lobrez) as ob,sum(LAll) as a,sum(Lrezerv) as r,sum(LOst) as o,sum(Lbrak) as b "
                              "from components where ") +
                   where,
               params);
  RemnantBalances b;
  if (r.isEmpty()) return b;
  b.prezerv = stocksum::prezerv.in(r);
  b.isp = stocksum::isp.in(r);
  b.otxod = stocksum::otxod.in(r);
  b.spisan = stocksum::spisan.in(r);
  b.obrez = stocksum::obrez.in(r);
  b.all = stocksum::all.in(r);
  b.rezerv = stocksum::rezerv.in(r);
  b.ost = stocksum::ost.in(r);
  b.brak = stocksum::brak.in(r);
  return b;
}

QString HarpoonTypeName(int type, const QStringList& typeNames) {
  return type == 1 || type == 2 ? typeNames.value(type - 1) : QString();
}

}  // namespace vls::stock
