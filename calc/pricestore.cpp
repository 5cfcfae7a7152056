/*
 * Builds and runs the select statements that supply prices, stock sums and catalogue lists, mostly
 * from `components`, with films taken from `faktura`, `mcolor` and `faktwc`. One `components`
 * table serves several roles: typecomp tells the kind of row, and status tells, for kinds 2 and 3,
 * a listed article (5) from a stock batch (0), whose id_compname points to the article's id_comp.
 * Fixed statements go straight to the database handle, while the filtered lists are assembled from
 * fragments together with a parameter list that must grow in the same order as the question marks.
 * Nothing is written or kept between calls; the one chain is LinkHead, whose result LinkMembers
 * takes.
 */
#include "calc/pricestore.h"

#include "platform/database.h"
#include "platform/sqldialect.h"

namespace vls::calc {

namespace {

// The harpoon articles the film list adds to its films.
QString HarpoonPart(const SqlDialect& d) {
  // The second half of a union, so its eight columns must match the first half in number and
  // order. The space put before namecomp matches the one FilmName puts before a film, so both
  // kinds sort together by name. The text ends inside an open WHERE, which lets StockedFilms
  // append further conditions.
  return QStringLiteral(
             " UNION ALL SELECT components.id_compname, components.id_index, components.id_comp, components.typecomp, "
             "components.id_faktura, components.id_color, ") +
         d.concat({QStringLiteral("' '"), QStringLiteral("components.namecomp")}) +
         QStringLiteral(
             " AS namecomp, 0 AS rolllost FROM components WHERE (components.typecomp=2) AND "
             "(components.status=5)");
}

// A film's shown name: its texture and colour.
QString FilmName(const SqlDialect& d) {
  return d.concat(
      {QStringLiteral("' '"), QStringLiteral("faktura.name"), QStringLiteral("' - '"), QStringLiteral("mcolor.name")});
}

// A condition that `expr` is like the bound pattern, case aside.
QString Like(const SqlDialect& d, const QString& expr) {
  // The fragment starts with "and" and no space, so it can only follow a closed condition. It adds
  // one question mark, and the caller must append the pattern to its parameters at that same
  // point.
  return QStringLiteral("and(") + d.likeNoCase(expr, QStringLiteral("?")) + QLatin1Char(')');
}

}  // namespace

// Both branches give the same column names, p0 and p1 followed by sprice11 to sprice15, so a
// caller reads the levels without knowing the source. The id is a texture's id_server for a film
// and an id_comp otherwise.
RowSet PriceStore::LevelPrices(int id, bool film) {
  return m_db.query(film ? QStringLiteral("select price as p0,priced as p1,sprice11,sprice12,sprice13,"
                                          "sprice14,sprice15 from faktura where id_server=? order by id_faktura")
                         : QStringLiteral("select sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,"
                                          "sprice14,sprice15 from components where id_comp=? order by id_index"),
                    {id});
}

std::optional<double> PriceStore::ClientReduction(int typecomp, int id, int client) {
  const QVariant reduction = m_db.scalar(
      QStringLiteral("select sprice from clientprice where typecomp=? and id_comp=? and id_client=? order by id_index"),
      {typecomp, id, client});
  // A null result means no reduction is set, which is kept apart from a stored reduction of 0.
  if (reduction.isNull()) return std::nullopt;
  return reduction.toDouble();
}

RowSet PriceStore::ClientReductions(int typecomp, int client) {
  return m_db.query(
      QStringLiteral("select id_comp,sprice from clientprice where typecomp=? and id_client=? order by id_index"),
      {typecomp, client});
}

bool PriceStore::HasClientPrices(int client) {
  return !m_db.query(QStringLiteral("select id_index from clientprice where id_client=? order by id_index"), {client})
              .isEmpty();
}

RowSet PriceStore::WorkshopRates() {
  return m_db.query(
      QStringLiteral("select sprice2,sprice4 from components where typecomp=10 and status=0 order by id_index"));
}

// The prices come from the texture alone, so each colour of a texture carries the same ones. They
// are renamed sprice and sprice1 to match PricedEntries. The inner joins drop a pair whose texture
// or colour is missing or not at status 0.
RowSet PriceStore::FilmEntries() {
  return m_db.query(QStringLiteral(
      "select faktwc.id_faktura as id_comp,faktwc.id_color as id_col,faktura.price as sprice,faktura.priced as sprice1 "
      "from (faktwc inner join faktura on faktwc.id_faktura=faktura.id_server) "
      "inner join mcolor on mcolor.id_server=faktwc.id_color "
      "where faktwc.status=0 and faktura.status=0 and mcolor.status=0 order by faktwc.id_num"));
}

// Listed articles come before the works and markups, whatever their keys: a status 5 row with
// id_index 90 precedes a status 0 row with id_index 3.
RowSet PriceStore::PricedEntries() {
  return m_db.query(
      QStringLiteral("select id_comp,typecomp,namecomp,edizmer,sprice,sprice1,sprice2,sprice3,sprice4 from components "
                     "where (status=5 and typecomp in (2,3,17)) or (status=0 and typecomp in (4,5,6,9)) "
                     "order by case when status=5 then 0 else 1 end,id_index"));
}

RowSet PriceStore::ListedArticles(int componentType, std::optional<int> stockedIn,
                                  const std::optional<QString>& namePattern) {
  // The text stops after "where" because the fixed typecomp and status test further down is always
  // added, so an optional test before it can end in "and".
  QString sql = QStringLiteral("SELECT * FROM components where ");
  QVariantList params;
  if (componentType > 0) {
    sql += QStringLiteral("(typecompl=?)and");
    params << componentType;
  }
  sql += QStringLiteral("(typecomp=3)and(status=5)");
  if (stockedIn) {
    // Stock is held by the batches, not by the article row, so the article is kept when at least
    // one batch with a remainder in the store names it through id_compname.
    sql += QStringLiteral(
        "and(id_comp in (select distinct(id_compname) from components where "
        "(typecomp=3)and(status=0)and(Lost>0)and(id_sclad=?)))");
    params << *stockedIn;
  }
  if (namePattern) {
    sql += Like(m_db.dialect(), QStringLiteral("namecomp"));
    params << *namePattern;
  }
  sql += stockedIn && !namePattern ? QStringLiteral(" order by namecomp, Lost desc")
                                   : QStringLiteral(" order by namecomp");
  return m_db.query(sql, params);
}

// Sums the batches per article. An article without a status 0 batch in the store has no row at
// all, rather than a row with 0.
RowSet PriceStore::ArticleStock(int store) {
  return m_db.query(QStringLiteral("select id_compname,sum(LOst) as s from components where status=0 and "
                                   "typecomp=3 and id_sclad=? group by id_compname"),
                    {store});
}

// Films get typecomp 1 and zeros for the keys and the remainder, since a texture and colour pair
// is not a `components` row. The closing order applies to the whole union, mixing films and
// harpoon articles by name.
RowSet PriceStore::CatalogueFilms() {
  const SqlDialect& d = m_db.dialect();
  return m_db.query(
      QStringLiteral("SELECT 0 as id_compname, 0 as id_index, 0 as id_comp, 1 as typecomp, faktura.id_server as "
                     "id_faktura, mcolor.id_server as id_color, ") +
      FilmName(d) +
      QStringLiteral(" AS namecomp, 0 AS rolllost FROM ((faktwc INNER JOIN faktura ON "
                     "((faktwc.id_faktura = faktura.id_server)and(faktura.status=0))) INNER JOIN mcolor ON "
                     "faktwc.id_color = mcolor.id_server) WHERE (faktwc.status=0)") +
      HarpoonPart(d) + QStringLiteral(" order by namecomp"));
}

// With both patterns the bound values run name, colour, store, store, name: three for the film
// half and two for the harpoon half. Moving a fragment means moving its parameter as well.
RowSet PriceStore::StockedFilms(int store, const std::optional<QString>& namePattern,
                                const std::optional<QString>& colourPattern) {
  const SqlDialect& d = m_db.dialect();
  QVariantList params;
  QString sql = QStringLiteral(
                    "SELECT components.id_compname, components.id_index, components.id_comp, "
                    "components.typecomp, components.id_faktura, components.id_color, ") +
                FilmName(d) +
                QStringLiteral(
                    " AS namecomp, components.LOst AS rolllost FROM ((components INNER JOIN faktura ON "
                    "((components.id_faktura = faktura.id_server)and(faktura.status=0)");
  // The ON clause is still open here, so the name test becomes part of the join; the two brackets
  // that close it are added with the next fragment.
  if (namePattern) {
    sql += Like(d, QStringLiteral("faktura.name"));
    params << *namePattern;
  }
  sql += QStringLiteral(")) INNER JOIN mcolor ON ((components.id_color = mcolor.id_server)and(mcolor.status=0)");
  if (colourPattern) {
    sql += Like(d, QStringLiteral("mcolor.name"));
    params << *colourPattern;
  }
  sql += QStringLiteral(
      ")) WHERE (components.status=0)and(components.typecomp=1)and(components.LOst>0.01)and("
      "components.id_sclad=?)");
  params << store;
  // Harpoon articles are narrowed to those with a batch left in the same store. The colour pattern
  // is not applied to them, so they stay in the list whichever colour is searched.
  sql += HarpoonPart(d) + QStringLiteral(
                              " and(components.id_comp in (select distinct(id_compname) from components where "
                              "(typecomp=2)and(status=0)and(Lost>0)and(id_sclad=?)))");
  params << store;
  if (namePattern) {
    sql += Like(d, QStringLiteral("components.namecomp"));
    params << *namePattern;
  }
  return m_db.query(sql + QStringLiteral(" order by namecomp"), params);
}

// One query covers both kinds: film rows are told apart by texture and colour, harpoon rows by
// id_compname. Rolls that differ in any of the four grouped columns are summed separately.
RowSet PriceStore::FilmAndHarpoonStock(int store) {
  return m_db.query(
      QStringLiteral("select typecomp,id_faktura,id_color,id_compname,sum(LOst) as s from components where "
                     "status=0 and (typecomp=1 or typecomp=2) and id_sclad=? "
                     "group by typecomp,id_faktura,id_color,id_compname"),
      {store});
}

// The whole-table form of LevelPrices for films, with id_server added as the key to look a texture
// up by; the price columns keep the same names.
RowSet PriceStore::TextureLevelPrices() {
  return m_db.query(
      QStringLiteral("select id_server,price as p0,priced as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "faktura order by id_faktura"));
}

// The counterpart for harpoon, keyed by id_comp. Status is not tested, so batches appear beside
// the listed articles.
RowSet PriceStore::HarpoonLevelPrices() {
  return m_db.query(
      QStringLiteral("select id_comp,sprice as p0,sprice1 as p1,sprice11,sprice12,sprice13,sprice14,sprice15 from "
                     "components where typecomp=2 order by id_index"));
}

// Takes any status but 1, unlike Markups, which takes status 0 alone. A row with a null status is
// left out, because the negated comparison is then null too.
RowSet PriceStore::ExtraWorks() {
  return m_db.query(QStringLiteral("SELECT * FROM components where (typecomp=4)and(not(status=1)) order by numord"));
}

RowSet PriceStore::Markups() {
  return m_db.query(
      QStringLiteral("SELECT * FROM components where ((typecomp=5)or(typecomp=6)) and(status=0) order by numord"));
}

RowSet PriceStore::MountingWorks(const std::optional<QString>& containing) {
  QString sql = QStringLiteral("SELECT * FROM components where (typecomp=9)and(not(status=1))");
  QVariantList params;
  if (containing) {
    sql += Like(m_db.dialect(), QStringLiteral("namecomp"));
    // The plain search text is turned into a contains pattern here, whereas ListedArticles and
    // StockedFilms bind the pattern exactly as the caller gives it.
    params << SqlDialect::likeContains(*containing);
  }
  return m_db.query(sql + QStringLiteral(" order by namecomp"), params);
}

RowSet PriceStore::ComponentTypes() {
  return m_db.query(QStringLiteral("select id_typecompl,nametype from typecompl where (status=0) order by id_index"));
}

int PriceStore::HarpoonArticleOfKind(int kind) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=5 and typecomp=2 "
                                                 "and id_faktura=? order by id_index"),
                                  {kind}));
}

// Gives back the same id when it belongs to a listed harpoon article, so it serves as a check on a
// stored choice.
int PriceStore::ListedHarpoon(int id) {
  return variantToInt(m_db.scalar(
      QStringLiteral("select id_comp from components where status=5 and typecomp=2 and id_comp=? order by id_index"),
      {id}));
}

// Status is not tested, so an article can still be named after it has left the list;
// IsListedArticle is the stricter test.
RowSet PriceStore::Article(int id) {
  return m_db.query(
      QStringLiteral("select id_comp,namecomp from components where typecomp=3 and id_comp=? order by id_index"), {id});
}

QVariant PriceStore::ArticleName(int id) {
  return m_db.scalar(QStringLiteral("select namecomp from components where typecomp=3 and id_comp=? order by id_index"),
                     {id});
}

bool PriceStore::IsListedArticle(int id) {
  return !m_db.query(QStringLiteral("select id_comp from components where typecomp=3 and status=5 and id_comp=?"), {id})
              .isEmpty();
}

int PriceStore::NumberedEntry(int typecomp, const QString& number) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from components where status=0 and typecomp=? and "
                                                 "numord=? order by id_index"),
                                  {typecomp, number}));
}

// The brackets around the two alternatives make the id test apply to both; without them, each
// listed article would match.
RowSet PriceStore::DefaultEntry(int id) {
  return m_db.query(QStringLiteral("select id_comp,typecomp from components where ((typecomp=3 and status=5) or "
                                   "(status=0 and typecomp=4)) and id_comp=? order by id_index"),
                    {id});
}

// For mounting works the code is kept in sprice4, a column that WorkshopRates reads as a rate on
// typecomp 10 rows.
RowSet PriceStore::MountingWorkOfCode(int code) {
  return m_db.query(QStringLiteral("select id_comp,edizmer from components where status=0 and typecomp=9 "
                                   "and sprice4=? order by id_index"),
                    {code});
}

bool PriceStore::EntryExists(int id) {
  return !m_db.query(QStringLiteral("select id_comp from components where id_comp=?"), {id}).isEmpty();
}

RowSet PriceStore::LinkedEntry(int id) {
  return m_db.query(QStringLiteral("select id_comp,typecomp,edizmer from components where id_comp=? order by id_index"),
                    {id});
}

RowSet PriceStore::MarkupEntry(int id) {
  return m_db.query(
      QStringLiteral(
          "select id_comp,typecomp,edizmer,sprice,sprice1 from components where id_comp=? order by id_index"),
      {id});
}

// Link rows reuse price columns as references: the head (status 6) keeps its owner in sprice, and
// the members (status 7) keep the head in sprice3. For owner 40, a head with sprice 40 and id_comp
// 7 is found, and LinkMembers(7) then reads the rows whose sprice3 is 7.
QVariant PriceStore::LinkHead(int owner) {
  return m_db.scalar(
      QStringLiteral("select id_comp from components where typecomp=15 and status=6 and sprice=? order by id_index"),
      {owner});
}

RowSet PriceStore::LinkMembers(int head) {
  return m_db.query(QStringLiteral("select sprice,sprice1,sprice4 from components "
                                   "where typecomp=15 and status=7 and sprice3=? order by id_index"),
                    {head});
}

// The client is matched by id_server, not by the id_client that only orders the rows. A null value
// becomes an empty string.
QString PriceStore::ClientParams(int client) {
  return m_db.scalar(QStringLiteral("select params from client where id_server=? order by id_client"), {client})
      .toString();
}

}  // namespace vls::calc
