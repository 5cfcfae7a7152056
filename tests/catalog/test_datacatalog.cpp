/*
 * Exercises CDataCatalog, the in-memory store of textures, colours, catalogs, links and clients,
 * with no database behind it. Tests fill a fresh object through its Add calls and read it back by
 * position or through the lookups. Positions follow the order of adding, so the expected indexes
 * can be read off the order of the lines. The Check calls append findings to one report text,
 * which ReportLines splits for comparison. The name check and, in its loader, the colour check run
 * ahead of adding the record, because they compare it with what is already held.
 */
#include "catalog/datacatalog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Adds a texture with the fields the lookups and checks read.
void Tex(CDataCatalog& d, int idLocal, int idServer, const QString& name, double width, int status = 0, int base = 0) {
  // The argument order differs from the helper's own: status stands before width here, and the
  // catalog before the name.
  d.AddFactura(idLocal, idServer, status, width, 6.5, 100, 80, base, name);
}

// The report begins with a line break, so the split yields an empty first element, which is
// checked and dropped: "\nA\nB" gives A and B. An empty report splits into one empty string and so
// comes back as an empty list.
QStringList ReportLines(const CDataCatalog& d) {
  QStringList lines = d.CheckReport().split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.value(0).isEmpty()) << "every finding starts with a line break";
  lines.removeFirst();
  return lines;
}

TEST(DataCatalog, DisplayNameShowsWidthInGeneralFormat) {
  CDataCatalog d;
  Tex(d, 1, 10, "Premium", 320);
  Tex(d, 2, 11, "Satin", 320.5);
  // As a double this sum is 0.30000000000000004; the label must not show that rounding noise.
  Tex(d, 3, 12, "Odd", 0.1 + 0.2);
  EXPECT_EQ(d.Factura(0).displayname, "Premium (320)");
  EXPECT_EQ(d.Factura(1).displayname, "Satin (320.5)");
  EXPECT_EQ(d.Factura(2).displayname, "Odd (0.3)");
  EXPECT_EQ(d.Factura(1).name, "Satin");
}

TEST(DataCatalog, LookupsAnswerTheFirstRecordAddedAndIgnoreStatus) {
  CDataCatalog d;
  // Shares identifier 10 with the next texture but is deleted and sits in catalog 3, so the
  // lookups below show whether order, status or catalog decides.
  Tex(d, 1, 10, "Deleted", 320, /*status*/ 1, /*base*/ 3);
  Tex(d, 2, 10, "Later twin", 320, 0, 4);
  Tex(d, 3, 20, "Other", 300, 0, 4);
  EXPECT_EQ(d.IndexOfFactura(10), 0) << "a deleted texture is still named by its identifier";
  EXPECT_EQ(d.IndexOfFactura(99), -1);
  // The catalog filter passes over position 0, which is in catalog 3, and reaches the twin in
  // catalog 4.
  EXPECT_EQ(d.IndexOfFacturaInCatalog(10, 4), 1);
  EXPECT_EQ(d.IndexOfFacturaInCatalog(10, 3), 0);
  EXPECT_EQ(d.IndexOfFacturaInCatalog(10, 0), 0) << "catalog 0 means any catalog";
  EXPECT_EQ(d.IndexOfFacturaInCatalog(10, -1), 0);
  EXPECT_EQ(d.IndexOfFacturaInCatalog(20, 3), -1);
  EXPECT_EQ(d.IndexOfFacturaByLocalId(3), 2);
  EXPECT_EQ(d.IndexOfFacturaByLocalId(4), -1);
  EXPECT_EQ(d.CatalogOfFactura(10), 3);
  EXPECT_EQ(d.CatalogOfFactura(99), 0);

  d.AddColor(1, 7, 1, 0x0000FF, "Red");
  d.AddColor(2, 7, 0, 0x00FF00, "Green");
  EXPECT_EQ(d.IndexOfColor(7), 0);
  EXPECT_EQ(d.IndexOfColor(8), -1);

  // The blank client with identifier 0 takes position 0, so client 42 is expected at 1, and its
  // twin at 2 does not answer.
  d.AddClient(0, 0, 0, " ", " ", " ");
  d.AddClient(5, 42, 0, "Ivanov", "Ivanov Ltd", "Main st");
  d.AddClient(6, 42, 0, "Twin", "", "");
  EXPECT_EQ(d.IndexOfClient(42), 1);
  EXPECT_EQ(d.IndexOfClient(43), -1);
}

// Widths compare as whole thousandths with the rest cut off: 319.9999 gives 319999 and misses
// 320000, -2.5004 gives -2500 like -2.5, and -2.501 gives -2501. A width that is not a number
// matches nothing.
TEST(DataCatalog, FindFacturaMatchesExactNameAndTruncatedWidthOfLiveTextures) {
  CDataCatalog d;
  Tex(d, 1, 1, "Premium", 320, /*status*/ 1);
  Tex(d, 2, 2, "Premium", 320);
  Tex(d, 3, 3, "Matt", -2.5);
  struct Case {
    const char* name;
    double width;
    int expected;
  } cases[] = {
      {"Premium", 320, 1},                              // the deleted twin before it is skipped
      {"Premium", 320.0004, 1},                         // both truncate to 320000
      {"Premium", 319.9999, -1}, {"premium", 320, -1},  // case-sensitive
      {"Premium ", 320, -1},                            // no trimming
      {"Matt", -2.5004, 2},                             // truncation toward zero
      {"Matt", -2.501, -1},      {"Premium", std::nan(""), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(d.FindFactura(c.name, c.width), c.expected) << c.name << " " << c.width;
}

TEST(DataCatalog, LinkTakesTheCatalogOfItsTextureWhenAdded) {
  CDataCatalog d;
  Tex(d, 1, 10, "A 320", 320, 0, 5);
  // The link looks up texture 10 while it is being added and takes over its catalog 5, so textures
  // have to be loaded before links.
  d.AddCatalogJoint(1, 100, 10, 7, 2, 0);
  d.AddCatalogJoint(2, 101, 99, 7, 0, 0);
  EXPECT_EQ(d.Joint(0).catalog, 5);
  EXPECT_EQ(d.Joint(0).typechange, 2);
  EXPECT_EQ(d.Joint(1).catalog, 0) << "texture not in the list";
}

TEST(DataCatalog, ClearKeepsClientsAndClearClientsKeepsTheRest) {
  CDataCatalog d;
  Tex(d, 1, 10, "A", 50);
  d.AddColor(1, 7, 0, 0, "Red");
  d.AddCatalog(0, 0, 0, "All");
  d.AddCatalogJoint(1, 1, 10, 7, 0, 0);
  d.AddClient(1, 2, 0, "C", "", "");
  // Texture A is 50 wide, under the limit of 100, and its name lacks the width, so the report
  // surely holds text before Clear is tried.
  d.CheckFacturaData();
  ASSERT_FALSE(d.CheckReport().isEmpty());

  d.Clear();
  EXPECT_EQ(d.FacturaCount() + d.ColorCount() + d.CatalogCount() + d.JointCount(), 0);
  EXPECT_TRUE(d.CheckReport().isEmpty());
  EXPECT_EQ(d.IndexOfFactura(10), -1);
  EXPECT_EQ(d.IndexOfColor(7), -1);
  EXPECT_TRUE(d.LiveJointsOfFactura(10).isEmpty());
  EXPECT_EQ(d.IndexOfClient(2), 0);

  Tex(d, 5, 10, "B", 50);
  EXPECT_EQ(d.IndexOfFactura(10), 0) << "indexes restart after a refill";
  d.ClearClients();
  EXPECT_EQ(d.ClientCount(), 0);
  EXPECT_EQ(d.IndexOfClient(2), -1);
  EXPECT_EQ(d.FacturaCount(), 1);
}

TEST(DataCatalog, RecordIndexOutsideTheListThrows) {
  CDataCatalog d;
  Tex(d, 1, 10, "A", 50);
  EXPECT_NO_THROW(d.Factura(0));
  // With one texture held, the index equal to the count is the first bad one.
  EXPECT_THROW(d.Factura(1), std::out_of_range);
  EXPECT_THROW(d.Factura(-1), std::out_of_range);
  EXPECT_THROW(d.Color(0), std::out_of_range);
  EXPECT_THROW(d.Catalog(0), std::out_of_range);
  EXPECT_THROW(d.Client(0), std::out_of_range);
  EXPECT_THROW(d.Joint(0), std::out_of_range);
}

TEST(DataCatalog, DuplicateNamesInOneCatalogGiveOneLinePerEarlierLiveTwin) {
  CDataCatalog d;
  // As the loader does: check each live texture before it is added.
  auto load = [&](int id, const QString& name, int base, int status) {
    // Runs before Tex, otherwise the texture would meet itself among the earlier ones.
    if (status == 0) d.CheckFacturaNames(base, name);
    Tex(d, id, id, name, 320, status, base);
  };
  load(1, "Satin", 1, 0);
  load(2, " Satin ", 1, 0);  // trimmed equal: 1 line
  load(3, "Satin", 1, 0);    // 2 lines
  load(4, "Satin", 2, 0);    // other catalog: none
  load(5, "Satin", 1, 1);    // deleted: not checked
  load(6, "Satin", 1, 0);    // the deleted twin does not count: 3 lines
  const QStringList lines = ReportLines(d);
  // The loads give 0 + 1 + 2 + 0 + 0 + 3 lines.
  EXPECT_EQ(lines.size(), 6);
  for (const QString& l : lines) EXPECT_EQ(l, "Совпадение названия фактур: Satin");
}

TEST(DataCatalog, DuplicateColourNamesOfOneTextureAreReported) {
  CDataCatalog d;
  Tex(d, 1, 10, "Premium 320", 320);
  d.AddColor(1, 1, 0, 0, "White");
  d.AddColor(2, 2, 0, 0, " White");
  d.AddColor(3, 3, 0, 0, "Black");
  auto link = [&](int id, int texture, int colour, int status) {
    if (status == 0) d.CheckFacturaColors(texture, colour);
    d.AddCatalogJoint(id, id, texture, colour, 0, status);
  };
  link(1, 10, 1, 0);
  link(2, 10, 3, 1);   // deleted black
  link(3, 10, 3, 0);   // deleted twin does not count
  link(4, 10, 2, 0);   // " White" matches "White"
  link(5, 10, 99, 0);  // unknown colour: no check
  link(6, 11, 1, 0);   // other texture
  const QStringList lines = ReportLines(d);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0], "Совпадение цветов фактуры: Premium 320 (320) - цвет White");

  // This catalog holds no texture 10, only a colour and one link. The link is added before the
  // check, so it serves as the earlier twin and White is reported.
  CDataCatalog e;
  e.AddColor(1, 1, 0, 0, "White");
  e.AddCatalogJoint(1, 1, 10, 1, 0, 0);
  e.CheckFacturaColors(10, 1);
  EXPECT_EQ(ReportLines(e), QStringList{"Совпадение цветов фактуры:  - цвет White"})
      << "a texture not in the list gives an empty display name";
}

TEST(DataCatalog, TextureDataChecks) {
  CDataCatalog d;
  Tex(d, 1, 1, "MSD 320", 320);
  d.AddCatalogJoint(1, 1, 1, 5, 0, 0);
  Tex(d, 2, 2, "MSD", 320);
  d.AddCatalogJoint(2, 2, 2, 5, 0, 0);
  Tex(d, 3, 3, "Narrow 90", 90);
  d.AddCatalogJoint(3, 3, 3, 5, 0, 1);  // only a deleted link
  Tex(d, 4, 4, "Gone", 10, 1);
  // Texture 1 passes, with 320 in its name and a live link. Texture 4 is only 10 wide but deleted,
  // so it is skipped. Findings follow the order of adding.
  d.CheckFacturaData();
  EXPECT_EQ(ReportLines(d),
            (QStringList{
                "Наименование фактуры: MSD не содержит данные о ширине.Рекомендуем переименовать: MSD (320)",
                "Задана ширина менее 100 см для фактуры: Narrow 90 (90)",
                "Для фактуры: Narrow 90 (90) не задан цвет",
            }));
}

}  // namespace
