#include "catalog/pickers.h"

#include <gtest/gtest.h>

namespace catalog {
void PrintTo(const PickerItem& item, std::ostream* os) { *os << item.text.toStdString() << "#" << item.id; }
}  // namespace catalog

namespace {

using catalog::PickerItem;
using catalog::PickerItems;

// A small catalogue: two catalogs, a deleted texture, colours linked in the order
// the loader reads them (texture name, then colour name).
CDataCatalog Sample() {
  CDataCatalog d;
  d.AddFactura(1, 10, 0, 320, 6, 0, 0, 1, "Gloss 320");
  d.AddFactura(2, 11, 1, 320, 6, 0, 0, 1, "Gone 320");
  d.AddFactura(3, 12, 0, 500, 6, 0, 0, 2, "Matt 500");
  d.AddFactura(4, 13, 0, 200, 6, 0, 0, 0, "Plain 200");
  d.AddColor(1, 100, 0, 0x0000FF, "Beige");
  d.AddColor(2, 101, 1, 0x00FF00, "Deleted green");
  d.AddColor(3, 102, 0, 0x123456, "White");
  d.AddCatalogJoint(1, 1, 10, 100, 0, 0);
  d.AddCatalogJoint(2, 2, 10, 101, 0, 0);
  d.AddCatalogJoint(3, 3, 10, 102, 0, 1);  // deleted link
  d.AddCatalogJoint(4, 4, 10, 999, 0, 0);  // colour not loaded
  d.AddCatalogJoint(5, 5, 10, 102, 0, 0);
  d.AddCatalogJoint(6, 6, 12, 100, 0, 0);
  d.AddCatalogJoint(7, 7, 12, 100, 0, 0);  // one colour linked twice
  return d;
}

TEST(Pickers, TexturesAreTheLiveOnesOfTheCatalogInCatalogueOrder) {
  const CDataCatalog d = Sample();
  EXPECT_EQ(catalog::FacturaPickerItems(d, 0),
            (PickerItems{{"Gloss 320 (320)", 10}, {"Matt 500 (500)", 12}, {"Plain 200 (200)", 13}}));
  EXPECT_EQ(catalog::FacturaPickerItems(d, -5), catalog::FacturaPickerItems(d, 0));
  EXPECT_EQ(catalog::FacturaPickerItems(d, 1), (PickerItems{{"Gloss 320 (320)", 10}}));
  EXPECT_EQ(catalog::FacturaPickerItems(d, 3), PickerItems{});
}

TEST(Pickers, ColoursOfATexture) {
  const CDataCatalog d = Sample();
  struct Case {
    int texture, colour;
    PickerItems items;
    int selected, swatch;
  } cases[] = {
      // A deleted colour row is still offered; unknown colours and deleted links are not.
      {10, 102, {{"Beige", 100}, {"Deleted green", 101}, {"White", 102}}, 2, 0x123456},
      {10, 101, {{"Beige", 100}, {"Deleted green", 101}, {"White", 102}}, 1, 0x00FF00},
      // The order's colour is not a live colour of the texture: nothing selected, white.
      {10, 555, {{"Beige", 100}, {"Deleted green", 101}, {"White", 102}}, -1, catalog::kWhiteCod},
      {10, 0, {{"Beige", 100}, {"Deleted green", 101}, {"White", 102}}, -1, catalog::kWhiteCod},
      // Linked twice: listed twice, the later item selected.
      {12, 100, {{"Beige", 100}, {"Beige", 100}}, 1, 0x0000FF},
      {13, 100, {}, -1, catalog::kWhiteCod},
  };
  for (const Case& c : cases) {
    const catalog::ColorPicker p = catalog::ColorPickerItems(d, c.texture, c.colour);
    EXPECT_EQ(p.items, c.items) << c.texture << "/" << c.colour;
    EXPECT_EQ(p.selected, c.selected) << c.texture << "/" << c.colour;
    EXPECT_EQ(p.swatch, c.swatch) << c.texture << "/" << c.colour;
  }
}

TEST(Pickers, SwatchFollowsTheColourDataSetOnlyForAnOrderWithTextureAndColour) {
  EXPECT_EQ(catalog::ColorDataSwatch(true, 10, 100, 0x123456), 0x123456);
  EXPECT_EQ(catalog::ColorDataSwatch(false, 10, 100, 0x123456), catalog::kWhiteCod);
  EXPECT_EQ(catalog::ColorDataSwatch(true, 0, 100, 0x123456), catalog::kWhiteCod);
  EXPECT_EQ(catalog::ColorDataSwatch(true, 10, 0, 0x123456), catalog::kWhiteCod);
}

}  // namespace
