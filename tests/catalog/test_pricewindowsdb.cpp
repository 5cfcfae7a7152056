// The price list pages, wholesale levels, price export rows, technology links,
// interchangeable-texture lists and the shipped sample catalogue, on SQLite and
// PostgreSQL.
#include "catalog/catalogcache.h"
#include "catalog/exchangeimport.h"
#include "catalog/priceexport.h"
#include "catalog/priceitems.h"
#include "catalog/pricelist.h"
#include "catalog/pricepages.h"
#include "catalog/techlinks.h"
#include "catalog/texturelists.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/numtext.h"
#include "tests/support/rowtexts.h"
#include "tests/support/schematest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using catalog::LinkResult;

// Fixture shared by the tests below, each of which fills the tables with its own rows through
// db(), calls the catalog code on the same connection and reads the result back. Ids are given
// explicitly in the inserts wherever an expectation names them.
class PriceDb : public vls::test::SchemaTest {
 protected:
  // Turns a query into one string per row so a whole result compares in one expectation: columns
  // are joined by a bar and NULL shows as a dash, as in "2|-|1". A query that can return several
  // rows needs ORDER BY, since the lists are compared in order.
  QStringList PriceRows(const QString& sql, const QVariantList& params = {}) {
    return vls::test::RowTexts(db(), sql, params);
  }

  // Names listed by a page.
  QStringList PageNames(int page, const QString& search = QString(), int type = 0, bool fromSearch = false) {
    // Built afresh for each call, so no search text or filter carries over from one case to the
    // next.
    catalog::PageQuery q;
    q.page = page;
    q.search = search;
    q.fromSearch = fromSearch;
    q.componentType = type;
    q.filmUnit = " м2";
    vls::RowSet rs = catalog::LoadPricePage(db(), q);
    QStringList names;
    // Names are kept in the order the page delivers them, so the expected lists check sorting as
    // well as membership.
    for (rs.first(); !rs.eof(); rs.next()) names.append(rs.asString("namecomp"));
    return names;
  }

  qint64 KeyOf(int idComp) {
    return db().scalar("SELECT id_index FROM components WHERE id_comp=?", {idComp}).toLongLong();
  }
};

TEST_P(PriceDb, PagesListTheirKindAndSearchesBindTheirText) {
  // The rows differ in kind (typecomp), component type (typecompl) and status, so each filter has
  // something to leave out. Old lamp has status 1 and must not appear even though its name matches
  // the lamp search. The markups go in as two, none, one, so insertion order alone cannot give the
  // expected none, one, two.
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status, typecompl, numord, sprice4) VALUES "
      "(1, 2, 'Harpoon lamp rail', 5, 0, NULL, NULL), (2, 3, 'Lamp GX53', 5, 2, NULL, NULL), "
      "(3, 3, 'baguette', 5, 1, NULL, NULL), (4, 3, 'Old lamp', 1, 2, NULL, NULL), "
      "(5, 11, 'Lamp insert', 5, 0, NULL, NULL), (6, 9, 'Mount A', 0, 0, NULL, 20), "
      "(7, 9, 'Mount B', 3, 0, NULL, 21), (8, 5, 'Markup two', 0, 0, '2', 1), "
      "(9, 5, 'Markup none', 0, 0, NULL, 1), (10, 5, 'Markup one', 0, 0, '1', 1), "
      "(11, 3, '100% cotton', 5, 0, NULL, NULL)");
  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status) VALUES (1, 'Gloss 320', 320, 0), "
      "(2, 'Matt 320', 320, 0), (3, 'Gone 320', 320, 1)");

  // With no search the components page lists typecomp 3 only, while a search there also reaches
  // the harpoon (typecomp 2) and the material (typecomp 11). "  LAMP " shows that the text is
  // trimmed and case ignored; adding type 2 narrows three hits to Lamp GX53. "%" finds only "100%
  // cotton", so it must be matched as a plain character and not as a LIKE wildcard. Mount B has
  // status 3 and appears only when the request comes from the search box or carries a text.
  const struct {
    int page;
    const char* search;
    int type;
    QStringList names;
    bool fromSearch = false;  // asked for by a search box rather than a page change
  } cases[] = {
      {catalog::kComponentsPage, "", 0, {"100% cotton", "baguette", "Lamp GX53"}},
      {catalog::kComponentsPage, "  LAMP ", 0, {"Harpoon lamp rail", "Lamp GX53", "Lamp insert"}},
      {catalog::kComponentsPage, "lamp", 2, {"Lamp GX53"}},
      {catalog::kComponentsPage, "", 1, {"baguette"}},
      {catalog::kComponentsPage, "100%", 0, {"100% cotton"}},
      {catalog::kComponentsPage, "%", 0, {"100% cotton"}},
      {catalog::kComponentsPage, "x' OR '1'='1", 0, {}},
      {catalog::kMountingPage, "", 0, {"Mount A"}},
      {catalog::kMountingPage, "mount", 0, {"Mount A", "Mount B"}},
      // A mounting works search typed and cleared again lists every row that is not deleted.
      {catalog::kMountingPage, "", 0, {"Mount A", "Mount B"}, true},
      {catalog::kMountingPage, "  ", 0, {"Mount A", "Mount B"}, true},
      {catalog::kMaterialsPage, "", 0, {"Lamp insert"}, true},
      {catalog::kMarkupsPage, "", 0, {"Markup none", "Markup one", "Markup two"}},
      {catalog::kMaterialsPage, "", 0, {"Lamp insert"}},
      {catalog::kFilmPage, "", 0, {"Gloss 320", "Matt 320"}},
      {catalog::kFilmPage, "MATT", 0, {"Matt 320"}},
  };
  // The message repeats page, search, type and flag, because all cases share this one expectation
  // and a failure would otherwise not tell which one broke.
  for (const auto& c : cases)
    EXPECT_EQ(PageNames(c.page, c.search, c.type, c.fromSearch), c.names)
        << c.page << " '" << c.search << "' " << c.type << " " << c.fromSearch;
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM components").toInt(), 11) << "the search text never ran as SQL";
}

TEST_P(PriceDb, WholesaleLevelsComeFromTheRetailPriceOfTheWholeGroup) {
  // One row for each reason to be passed over: another kind (3), status 1 (4) and the extra works
  // (5 and 6). Row 2 is a live component without a retail price. canupdate starts at 0 so that a
  // touched row can be told from an untouched one.
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status, sprice, canupdate) VALUES "
      "(1, 3, 'Lamp', 5, 1234.5, 0), (2, 3, 'No price', 5, NULL, 0), (3, 2, 'Harpoon', 5, 100, 0), "
      "(4, 3, 'Deleted', 1, 100, 0), (5, 4, 'Work', 0, 200, 0), (6, 4, 'Work off', 2, 200, 0)");
  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status, price, canupdate) VALUES "
      "(10, 'Gloss 320', 320, 0, 1234.5, 0), (11, 'Gone 320', 320, 1, 100, 0)");

  // Retail 1234.5 less 10 % is 1111.05; to hundreds it is 1100.
  EXPECT_EQ(catalog::ApplyWholesaleLevel(db(), catalog::kComponentsPage, 0, 10, -2), 2);
  // Level 0 is stored in sprice1 here. Row 2 counts among the two updated rows and gets canupdate
  // 1, although a NULL retail price leaves its wholesale price NULL. The harpoon in row 3 keeps
  // canupdate 0, because it belongs to another page.
  EXPECT_EQ(PriceRows("SELECT id_comp, sprice1, canupdate FROM components ORDER BY id_comp"),
            (QStringList{"1|1100|1", "2|-|1", "3|-|0", "4|-|0", "5|-|0", "6|-|0"}))
      << "only live component articles, whatever the page shows";

  EXPECT_EQ(catalog::ApplyWholesaleLevel(db(), catalog::kFilmPage, 0, 0, 0), 1);
  // For film, level 0 goes to priced and level 3 to sprice13. 1234.5 less 12.5 % is 1080.1875,
  // which two decimals turn into 1080.19. The count is 1 because the texture with status 1 is
  // skipped.
  EXPECT_EQ(catalog::ApplyWholesaleLevel(db(), catalog::kFilmPage, 3, catalog::TypedNumber("12,5"), 2), 1);
  EXPECT_EQ(PriceRows("SELECT id_server, priced, sprice13, canupdate FROM faktura ORDER BY id_server"),
            (QStringList{"10|1234|1080.19|1", "11|-|-|0"}))
      << "0 % rounded to whole units, an exact half to the even one; 12,5 % as typed with a comma";

  // Level 5 is stored in sprice15. 200 less -10 % is 220; row 6 has status 2 and stays NULL.
  EXPECT_EQ(catalog::ApplyWholesaleLevel(db(), catalog::kExtraWorksPage, 5, -10, 1), 1);
  EXPECT_EQ(PriceRows("SELECT id_comp, sprice15 FROM components WHERE typecomp=4 ORDER BY id_comp"),
            (QStringList{"5|220", "6|-"}))
      << "a negative percentage raises the price; only live works";

  // A page without wholesale levels is refused with an exception rather than reported as zero rows
  // changed, so a caller must not offer the action there.
  EXPECT_THROW(catalog::ApplyWholesaleLevel(db(), catalog::kHarpoonPage, 0, 10, 0), std::invalid_argument);
}

TEST_P(PriceDb, ExportRowsStartWithTheHeadingOfEachPageThatHasRows) {
  // The heading text carries the page number, so the expectations below can tell which page a
  // heading belongs to.
  const auto title = [](int page) { return QString("page %1").arg(page); };
  CDataCatalog data;
  EXPECT_TRUE(catalog::CollectPriceExport(db(), data, title).isEmpty()) << "nothing to write below row 4";

  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status, sprice, sprice1) VALUES "
      "(1, 3, 'Lamp', 5, 250, NULL), (2, 3, 'Baguette', 5, 90, 75)");
  QList<catalog::PriceExportRow> rows = catalog::CollectPriceExport(db(), data, title);
  // Two articles and their heading. ASSERT rather than EXPECT, since the lines below index into
  // the list and must not run on a shorter one.
  ASSERT_EQ(rows.size(), 3);
  // Row 5 of the sheet is the components heading; its rows follow from row 6.
  EXPECT_EQ(rows[0][0].toString(), "page 2");
  EXPECT_EQ(rows[0][1].toString(), "  ");
  // Baguette was inserted second but comes first, so the rows follow the name. In each row cell 1
  // is the name, cell 2 the retail price and cell 3 the first wholesale price.
  EXPECT_EQ(rows[1][1].toString(), "Baguette");
  EXPECT_DOUBLE_EQ(rows[1][2].toDouble(), 90);
  EXPECT_EQ(rows[2][1].toString(), "Lamp");
  EXPECT_TRUE(rows[2][3].isNull()) << "an empty price leaves its cell empty";

  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status, price, priced) VALUES (10, 'Gloss', 320, 0, 500, 400)");
  // The texture is put both in the table and in the in-memory catalogue, under the same id 10,
  // because CollectPriceExport is given both.
  data.AddFactura(1, 10, 0, 320, 7, 500, 400, 0, "Gloss");
  rows = catalog::CollectPriceExport(db(), data, title);
  // The film heading and one film row now stand before the three component rows, which moves the
  // components heading from index 0 to index 2.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0][0].toString(), "page 0");
  EXPECT_EQ(rows[1][1].toString(), "Gloss (320)") << "film rows by their display name";
}

TEST_P(PriceDb, ItemDialogValuesFollowTheKind) {
  // The same field set is reused for all three saves, so values typed for one kind are still
  // present when the next kind is saved. That is what shows which fields a page takes and which it
  // drops.
  catalog::ItemFields f;
  f.name = "Rate";
  f.retail = "5";
  f.workshopRate = "12,5";
  f.unit = "шт.";
  catalog::PriceList list(db());
  const qint64 rate = list.Insert(catalog::kMaterial, catalog::ItemValues(catalog::kMaterialsPage, f));
  // The row is inserted as a material and turned into a rate by hand, so that the update below
  // works on an existing rate row.
  db().exec("UPDATE components SET typecomp=10, status=0 WHERE id_index=?", {rate});
  // The rate dialog's retail price and code boxes are open like on every page.
  f.retail = "7";
  f.codok = "796";
  // On the rates page the typed "12,5" is stored as 12.5 in sprice2, next to the new retail price
  // 7 and code 796.
  list.Update(rate, catalog::ItemValues(catalog::kRatesPage, f));
  EXPECT_EQ(
      PriceRows("SELECT namecomp, sprice, sprice2, edizmer, codok, kritost FROM components WHERE id_index=?", {rate}),
      QStringList{"Rate|7|12.5|шт.|796|0"});

  f.harpoonKind = -1;
  // workshopRate still holds "12,5" here, yet sprice2 must come out NULL for a harpoon. The kind
  // -1 is stored as it is in id_faktura.
  const qint64 harpoon = list.Insert(catalog::kHarpoon, catalog::ItemValues(catalog::kHarpoonPage, f));
  EXPECT_EQ(PriceRows("SELECT id_faktura, sprice2 FROM components WHERE id_index=?", {harpoon}), QStringList{"-1|-"})
      << "no kind chosen; a harpoon keeps no workshop rate";
}

TEST_P(PriceDb, LinksRefuseDuplicatesCyclesAndMissingQuantities) {
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, edizmer, status) VALUES "
      "(20, 3, 'Lamp', 'pc', 5), (21, 3, 'Ring', 'pc', 5), (22, 4, 'Corner', '', 0)");
  catalog::TechLinks links(db());
  const catalog::LinkItem lamp{20, "Lamp", "pc"}, ring{21, "Ring", "pc"}, corner{22, "Corner", ""};

  // AddBase hands back the head row's id_index here. Members are filed under the head's id_comp,
  // which is read into key below; the two are equal, but DeleteLink takes both.
  qint64 head = 0;
  ASSERT_EQ(links.AddBase(catalog::kCalcLink, lamp, &head), LinkResult::Done);
  // The duplicate check works per link kind: the lamp is refused a second time as a calculation
  // link but accepted as a statement link.
  EXPECT_EQ(links.AddBase(catalog::kCalcLink, lamp), LinkResult::AlreadyListed);
  EXPECT_EQ(links.AddBase(catalog::kStatementLink, lamp), LinkResult::Done) << "the other kind is another link";
  const int key = db().scalar("SELECT id_comp FROM components WHERE id_index=?", {head}).toInt();
  EXPECT_EQ(key, head) << "the link key is the head's own key";
  // The head copies the element's name and unit and keeps the element's id_comp, 20, in sprice. So
  // sprice is not a price in these rows; in member rows the same column holds the quantity and
  // sprice1 the places.
  EXPECT_EQ(PriceRows("SELECT namecomp, edizmer, codok, sprice, sprice1, status, canupdate FROM components "
                      "WHERE id_index=?",
                      {head}),
            QStringList{"Lamp|pc| |20|0|6|1"});

  // A quantity must start with a number above zero: "2 pcs" is read as 2, while "0,5" is refused
  // because the comma ends the number after 0. Places are never a reason to refuse in these cases:
  // empty, negative or unreadable text becomes 0. A null stored text marks the cases that must not
  // save a member.
  const struct {
    const char* quantity;
    const char* places;
    LinkResult result;
    const char* stored;  // quantity|places
  } entries[] = {
      {"", "", LinkResult::NoQuantity, nullptr},    {"0", "", LinkResult::NoQuantity, nullptr},
      {"-1", "", LinkResult::NoQuantity, nullptr},  {"abc", "", LinkResult::NoQuantity, nullptr},
      {"0,5", "", LinkResult::NoQuantity, nullptr}, {"0.5", "", LinkResult::Done, "0.5|0"},
      {"2 pcs", "2", LinkResult::Done, "2|2"},      {"1", "-3", LinkResult::Done, "1|0"},
      {"1", "x", LinkResult::Done, "1|0"},
  };
  for (const auto& e : entries) {
    qint64 member = 0;
    // The same ring is added each time, and four of the nine cases succeed, so a link may list one
    // element more than once.
    EXPECT_EQ(links.AddMember(catalog::kCalcLink, key, ring, e.quantity, e.places, &member), e.result)
        << e.quantity << " / " << e.places;
    if (e.stored) {
      EXPECT_EQ(PriceRows("SELECT sprice, sprice1 FROM components WHERE id_index=?", {member}), QStringList{e.stored});
    }
  }
  // A link may hold its own base element, but not itself.
  EXPECT_EQ(links.AddMember(catalog::kCalcLink, key, lamp, "1", ""), LinkResult::Done);
  // The item's own id is the link key here, which is what makes it a cycle. The lamp above passes
  // because its id is 20 and not the key of the link built on it.
  EXPECT_EQ(links.AddMember(catalog::kCalcLink, key, {key, "Itself", ""}, "1", ""), LinkResult::Cycle);
  EXPECT_EQ(links.AddMember(catalog::kCalcLink, 0, corner, "1", ""), LinkResult::NoKey);
  // Four rings from the table and the lamp make five. The refused quantities, the cycle and the
  // call without a key have left no row behind.
  EXPECT_EQ(links.Members(catalog::kCalcLink, key).recordCount(), 5);

  // Another link whose member is the lamp stays when the lamp's link goes.
  qint64 cornerHead = 0;
  ASSERT_EQ(links.AddBase(catalog::kCalcLink, corner, &cornerHead), LinkResult::Done);
  const int cornerKey = db().scalar("SELECT id_comp FROM components WHERE id_index=?", {cornerHead}).toInt();
  ASSERT_EQ(links.AddMember(catalog::kCalcLink, cornerKey, lamp, "3", "1"), LinkResult::Done);
  // Deleting clears the members but only marks the head with status 1; the row itself stays in the
  // table. The lamp inside the corner link is a separate member row, so that link keeps its one
  // member.
  links.DeleteLink(head, key);
  EXPECT_EQ(links.Members(catalog::kCalcLink, key).recordCount(), 0);
  EXPECT_EQ(db().scalar("SELECT status FROM components WHERE id_index=?", {head}).toInt(), 1);
  EXPECT_EQ(links.Members(catalog::kCalcLink, cornerKey).recordCount(), 1);
  // Only the corner link is left. The lamp's statement link still exists but is of the other kind
  // and is not counted here.
  EXPECT_EQ(links.Heads(catalog::kCalcLink).recordCount(), 1);

  // Read once, before the edits, and used below only for the member's id_index; the new values are
  // checked by a fresh query.
  vls::RowSet members = links.Members(catalog::kCalcLink, cornerKey);
  // Editing a member follows the same quantity rule as adding one.
  EXPECT_EQ(links.Accept(members.asInt64("id_index"), "", "1"), LinkResult::NoQuantity);
  EXPECT_EQ(links.Accept(members.asInt64("id_index"), "4.25", "2"), LinkResult::Done);
  EXPECT_EQ(PriceRows("SELECT sprice, sprice1 FROM components WHERE id_index=?", {members.asInt64("id_index")}),
            QStringList{"4.25|2"});
  links.RemoveMember(members.asInt64("id_index"));
  EXPECT_EQ(links.Members(catalog::kCalcLink, cornerKey).recordCount(), 0);
  EXPECT_EQ(links.Heads(catalog::kCalcLink).recordCount(), 1) << "the emptied link stays";
}

TEST_P(PriceDb, InterchangeableListsNumberOnwardsAndKeepTheirLinks) {
  catalog::TextureLists lists(db());
  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status) VALUES (1, 'Gloss', 320, 0), "
      "(2, 'Matt', 320, 0), (3, 'Gone', 320, 1)");
  db().exec("INSERT INTO mcolor (id_server, name, status) VALUES (10, 'White', 0), (11, 'Black', 0)");
  // typechange holds the number of the list a link belongs to, and 0 or NULL means none. Link 104
  // is deleted but still carries 7, link 103 points to a deleted texture, and link 101 has NULL to
  // show that it counts as free just like 0.
  db().exec(
      "INSERT INTO faktwc (id_server, id_faktura, id_color, status, typechange, canupdate) VALUES "
      "(100, 1, 10, 0, 0, 0), (101, 2, 10, 0, NULL, 0), (102, 2, 11, 0, 0, 0), (103, 3, 10, 0, 0, 0), "
      "(104, 1, 11, 1, 7, 0)");
  // The list calls take a link's id_num, not the id_server used in the inserts, so it is looked up
  // here.
  const auto num = [&](int idServer) {
    return db().scalar("SELECT id_num FROM faktwc WHERE id_server=?", {idServer}).toInt();
  };
  const auto available = [&](const QString& search = QString()) {
    QList<int> ids;
    vls::RowSet rs = lists.Available(search);
    // Packs texture and colour into one number to compare: texture 2 with colour 11 gives 2 * 100
    // + 11 = 211. This needs colour ids below 100.
    for (rs.first(); !rs.eof(); rs.next()) ids.append(rs.asInt("id_faktura") * 100 + rs.asInt("id_color"));
    return ids;
  };

  EXPECT_EQ(lists.Lists(), QList<int>{7}) << "a deleted link still holds its list";
  EXPECT_TRUE(lists.Links(7).isEmpty());
  // 211 stands before 210 because colours sort by name, Black before White, and not by id.
  EXPECT_EQ(available(), (QList<int>{110, 211, 210})) << "by texture, then colour; not the deleted texture";
  // The search runs over texture and colour together and ignores case: "matt-wh" finds Matt in
  // White but not in Black.
  EXPECT_EQ(available("matt-wh"), QList<int>{210});
  EXPECT_EQ(available("Matt'White"), QList<int>{}) << "an apostrophe stands for a blank";

  // The new number is one above the highest in use, 7 + 1 = 8. The 7 counts although only a
  // deleted link holds it, so its number is not given out again. The call also puts the first link
  // into the list.
  EXPECT_EQ(lists.CreateList(num(100)), 8);
  lists.AddToList(8, num(101));
  EXPECT_EQ(lists.Lists(), (QList<int>{7, 8}));
  EXPECT_EQ(lists.Links(8).recordCount(), 2);
  // Links 100 and 101 are now in list 8 and no longer on offer, which leaves only Matt in Black.
  EXPECT_EQ(available(), QList<int>{211});
  EXPECT_EQ(db().scalar("SELECT canupdate FROM faktwc WHERE id_server=101").toInt(), 1);

  db().exec("UPDATE faktura SET status=1 WHERE id_server=2");
  EXPECT_EQ(lists.Links(8).recordCount(), 2) << "a link in a list stays shown after its texture is deleted";

  lists.RemoveFromList(num(100));
  EXPECT_EQ(lists.Links(8).recordCount(), 1);
  // Link 101 was the last one in list 8; once it is released the number is gone from Lists, since
  // a list exists only through the links that carry its number.
  lists.DeleteList(8);
  EXPECT_EQ(lists.Lists(), QList<int>{7});
  db().exec("UPDATE faktwc SET typechange=0");
  EXPECT_TRUE(lists.Lists().isEmpty());
  EXPECT_EQ(lists.CreateList(num(100)), 1) << "the first list of a table without lists";
}

TEST_P(PriceDb, SampleCatalogueImportsCleanly) {
  // The file is imported into the database first and the cache is then loaded from it, so the
  // checks on data below cover both steps. A failed import stops the test, because nothing after
  // it would mean anything.
  const catalog::CatalogImportResult result = catalog::ImportCatalogExchangeFile(db(), VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_TRUE(result.badLines.isEmpty());
  ASSERT_TRUE(result.offcut.has_value());

  CDataCatalog data;
  const catalog::PickerItems catalogs = catalog::LoadCatalogCache(db(), data, "По всем каталогам");
  EXPECT_EQ(catalogs.size(), 4);
  EXPECT_EQ(data.CheckReport(), "") << "every texture has a colour and its width in its name";
  // Guards the loops below, which would pass without checking anything on an empty catalogue.
  ASSERT_GE(data.FacturaCount(), 3);
  for (int i = 0; i < data.FacturaCount(); ++i) {
    EXPECT_GE(data.Factura(i).sfakt, 100) << i;
    EXPECT_FALSE(data.LiveJointsOfFactura(data.Factura(i).id_server).isEmpty()) << i;
  }
  // At least one texture must have a shrink above zero; otherwise the range check that follows
  // would skip every texture and prove nothing.
  bool shrink = false;
  for (int i = 0; i < data.FacturaCount(); ++i) shrink = shrink || data.Factura(i).kpr > 0;
  EXPECT_TRUE(shrink);
  // The shrink is a fraction: a film shrinks by a few percent, and the
  // cutting tab's question fires outside 5 % to 15 %.
  for (int i = 0; i < data.FacturaCount(); ++i)
    if (data.Factura(i).kpr > 0) {
      // kpr is a fraction, so 0.07 stands for 7 %. A value stored as 7 would fail here.
      EXPECT_TRUE(data.Factura(i).kpr >= 0.05 && data.Factura(i).kpr < 0.15)
          << data.Factura(i).name.toStdString() << " " << data.Factura(i).kpr;
    }
  EXPECT_FALSE(PageNames(catalog::kHarpoonPage).isEmpty());
  EXPECT_GE(PageNames(catalog::kComponentsPage).size(), 2);
  EXPECT_GE(PageNames(catalog::kExtraWorksPage).size(), 2);
  EXPECT_FALSE(PageNames(catalog::kMountingPage).isEmpty());
}

TEST_P(PriceDb, PriceExportWithOnlyComponentsPutsTheirHeadingInRowFive) {
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status, sprice, sprice1) VALUES "
      "(1, 3, 'Lamp', 5, 250, NULL), (2, 3, 'Baguette', 5, 90, 75)");
  CDataCatalog data;
  catalog::PriceExportRequest request;
  // Any page other than 2 gets "?", so a wrong page number would show up in the heading cell.
  request.rows = catalog::CollectPriceExport(db(), data, [](int page) { return page == 2 ? "Комплектующие" : "?"; });
  request.dateLine = catalog::PriceDateLine("от ", QDate(2026, 12, 17));
  request.headings = {"", "Наименование", "Розница", "Опт"};
  QTemporaryDir dir;
  request.outputPath = dir.filePath("prices.xlsx");
  QString error;
  // No template path is set for this first export, so the workbook is written without one.
  ASSERT_TRUE(catalog::WritePriceExport(request, &error)) << error.toStdString();

  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(request.outputPath, &error)) << error.toStdString();
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  // Cells are addressed by row and column, both counted from 1, so cell 3 of an export row lands
  // in column 4.
  EXPECT_EQ(sheet.Cell(2, 1).text, "от 17.12.2026");
  EXPECT_EQ(sheet.Cell(5, 1).text, "Комплектующие");
  EXPECT_TRUE(sheet.Cell(5, 1).border);
  EXPECT_EQ(sheet.Cell(6, 2).text, "Baguette");
  // The kind is checked as well as the value, so that a price written as text does not pass.
  EXPECT_EQ(sheet.Cell(6, 3).kind, vls::documents::XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(sheet.Cell(6, 4).number, 75);
  EXPECT_EQ(sheet.Cell(7, 4).kind, vls::documents::XlsxCell::Kind::Empty) << "no wholesale price, no value";
  // The heading in row 5 and two articles end at row 7, so nothing is written below the last
  // article.
  EXPECT_EQ(sheet.LastRow(), 7);

  // A template that cannot be read is not copied: nothing is written.
  request.templatePath = dir.filePath("broken.xlsx");
  {
    // The inner block closes the file, and so flushes it, before the export tries to read it.
    QFile f(request.templatePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
  }
  // A new name is needed here: prices.xlsx already exists from the first export and would make the
  // check for a missing file fail.
  request.outputPath = dir.filePath("second.xlsx");
  EXPECT_FALSE(catalog::WritePriceExport(request, &error));
  EXPECT_FALSE(QFileInfo::exists(request.outputPath));
  // The leading backslash is dropped and the old .xls ending becomes .xlsx.
  EXPECT_EQ(catalog::PriceTemplateName("\\цены.xls"), "цены.xlsx");
}

// Parameterised tests run only when instantiated, so the TEST_P bodies above depend on this line
// to run on the backends. It stays inside the unnamed namespace, where PriceDb is declared.
VLS_INSTANTIATE_BACKEND_TEST(PriceDb);

}  // namespace
