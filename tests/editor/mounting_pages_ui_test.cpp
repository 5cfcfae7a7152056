// The element pages of the mounting tab on their own, offscreen: what a tool
// click writes into its page, the corner chooser and its typed label, and
// what a chosen element shows.

#include "mounting/mountelements.h"
#include "editor/ui/mountingpages.h"
#include "texts/texttable.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using vls::editor::ui::MountingPages;

namespace {

QLineEdit* PagesEdit(MountingPages& pages, const char* name) { return pages.findChild<QLineEdit*>(name); }

}  // namespace

TEST(MountingPages, ToolClicksWriteTheStartingSizes) {
  vls::TextTable texts;
  MountingPages pages(texts, nullptr);
  const struct {
    int page;
    const char* edit;
    const char* before;
    const char* after;
  } cases[] = {
      {1, "EditRF1", "", "4"},    {1, "EditRF1", "0", "0"},   {2, "EditSF2", "7", "40"},  {2, "EditDF2", "", "40"},
      {4, "EditRF4", "0.8", "5"}, {4, "EditRF4", "-3", "-3"}, {4, "EditRF4", "abc", "5"}, {4, "EditRF4", "2.5", "2.5"},
      {5, "EditDF5", "1", "100"}, {8, "EditSF7", "", "3"},    {12, "EditSF11", "", "6"},  {13, "EditDF12", "", "80"},
  };
  for (const auto& c : cases) {
    QLineEdit* edit = PagesEdit(pages, c.edit);
    ASSERT_NE(edit, nullptr) << c.edit;
    edit->setText(c.before);
    pages.PrepareForTool(c.page);
    EXPECT_EQ(edit->text(), c.after) << c.edit << " " << c.before;
  }
}

TEST(MountingPages, CornerChooserAndTypedLabels) {
  vls::TextTable texts;
  MountingPages pages(texts, nullptr);
  auto* spin = pages.findChild<QSpinBox*>("UpDownF4");
  auto* label = PagesEdit(pages, "EditAngF4");
  ASSERT_TRUE(spin && label);
  pages.SetVertexCount(30);
  spin->setValue(27);
  EXPECT_EQ(label->text(), "B1");
  // Every page's chooser ranges over the drawing's vertices.
  for (const char* name : {"UpDownF1", "UpDownF6", "UpDownF14"})
    EXPECT_EQ(pages.findChild<QSpinBox*>(name)->maximum(), 29) << name;

  pages.SetVertexCount(8);
  const struct {
    const char* typed;
    int position;
    const char* shown;
  } cases[] = {{"C", 2, "C"}, {"Z", 7, "H"}, {"G19", 7, "G19"}, {"c", 2, "C"}};
  for (const auto& c : cases) {
    label->clear();
    QTest::keyClicks(label, c.typed);
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(spin->value(), c.position) << c.typed;
    EXPECT_EQ(label->text(), c.shown) << c.typed;
  }
  // Switching back to "От угла" drops a label typed but not applied.
  const auto radios = pages.findChild<QGroupBox*>("RadioGroupF4")->findChildren<QRadioButton*>();
  ASSERT_EQ(radios.size(), 2);
  label->setText("E");
  radios[1]->click();
  EXPECT_TRUE(label->isHidden());
  radios[0]->click();
  EXPECT_EQ(label->text(), "C");
  EXPECT_EQ(spin->value(), 2);
}

TEST(MountingPages, AChosenElementFillsItsPage) {
  vls::TextTable texts;
  MountingPages pages(texts, nullptr);
  pages.SetVertexCount(4);
  const auto light = vls::mounting::ReadMountElement("Form1(20,0,1,2,123.456,5,4);");
  ASSERT_TRUE(light);
  PagesEdit(pages, "EditMontF1Kol")->setText("3");
  for (const auto& [digits, shown] : {std::pair{1, "123.5"}, std::pair{2, "123.46"}}) {
    pages.Show(*light, digits);
    EXPECT_EQ(pages.CurrentPage(), 1);
    EXPECT_EQ(PagesEdit(pages, "EditMontXF1")->text(), shown);
  }
  EXPECT_EQ(pages.findChild<QSpinBox*>("UpDownF1")->value(), 2);
  EXPECT_EQ(PagesEdit(pages, "EditAngF1")->text(), "C");
  // A light of three values leaves the group edits as they were.
  EXPECT_EQ(PagesEdit(pages, "EditMontF1Kol")->text(), "3");
  // Absolute mode hides the corner; the element read back carries mode and corner.
  const vls::mounting::MountElement read = pages.Read(1, 1);
  EXPECT_EQ(read.mode, 1);
  EXPECT_EQ(read.corner, 2);

  const auto dimension = vls::mounting::ReadMountElement("Form2(25,0,0,0,0,0,30,40);");
  ASSERT_TRUE(dimension);
  pages.Show(*dimension, 1);
  EXPECT_EQ(pages.CurrentPage(), 6);
  EXPECT_EQ(PagesEdit(pages, "EditLF6")->text(), "50.00");
}
