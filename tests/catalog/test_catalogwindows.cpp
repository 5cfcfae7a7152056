/*
 * Drives the name dialog and the combo-box helpers through real Qt widgets, checking what a user
 * would see or an opener would read back. The fixture provides the application object that widgets
 * need before they are constructed. Each test then builds its own dialog or boxes, so no widget
 * state passes between tests.
 */
#include "catalog/ui/insertcolor.h"
#include "catalog/ui/pickerboxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// QApplication keeps references to these arguments, so they have static storage and outlive it.
int argc = 1;
char arg0[] = "catalog_windows";
char* argv[] = {arg0, nullptr};

class CatalogWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt permits one application object per process, so an existing one is reused.
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

TEST_F(CatalogWindows, NameDialogDropsTypedApostrophes) {
  std::unique_ptr<TInsertColor> dlg(catalog::CreateInsertColor(nullptr));
  EXPECT_EQ(dlg->windowTitle(), "Добавить/Редактировать");
  auto* edit = dlg->findChild<QLineEdit*>("EditName");
  ASSERT_EQ(edit, dlg->EditName);
  // setText bypasses key handling, so only the characters sent by QTest below exercise the
  // apostrophe filter.
  edit->setText("O");
  edit->setFocus();
  QTest::keyClicks(edit, "'Brien's");
  EXPECT_EQ(edit->text(), "OBriens");
  QTest::keyClick(edit, Qt::Key_Apostrophe);
  EXPECT_EQ(edit->text(), "OBriens");
}

TEST_F(CatalogWindows, NameDialogAcceptsWithOkAndCancelsWithEscape) {
  std::unique_ptr<TInsertColor> dlg(catalog::CreateInsertColor(nullptr));
  auto* ok = dlg->findChild<QPushButton*>("OKBtn");
  auto* cancel = dlg->findChild<QPushButton*>("CancelBtn");
  ASSERT_TRUE(ok && cancel);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(cancel->text(), "Отмена");

  dlg->EditName->setText("Dealers");
  // exec() blocks, so the click is queued first and runs inside the dialog's own event loop.
  QTimer::singleShot(0, ok, [ok] { ok->click(); });
  EXPECT_EQ(dlg->exec(), QDialog::Accepted);
  EXPECT_EQ(dlg->EditName->text(), "Dealers") << "the text stays for the opener to read";

  // The same dialog is run a second time; Escape goes to the edit and must still reach the dialog
  // to reject it.
  QTimer::singleShot(0, dlg.get(), [&] { QTest::keyClick(dlg->EditName, Qt::Key_Escape); });
  EXPECT_EQ(dlg->exec(), QDialog::Rejected);
}

TEST_F(CatalogWindows, NameDialogSpeaksTheInterfaceLanguage) {
  std::unique_ptr<TInsertColor> dlg(catalog::CreateInsertColor(nullptr));
  const QMap<int, QString> english{{667, "Add/Edit"}, {301, "Name"}, {368, "OK"}, {367, "Cancel"}};
  dlg->ApplyTexts([&](vls::TextId n) { return english.value(n.number()); });
  EXPECT_EQ(dlg->windowTitle(), "Add/Edit");
  EXPECT_EQ(dlg->LabelName->text(), "Name");
  EXPECT_EQ(dlg->CancelBtn->text(), "Cancel");
}

TEST_F(CatalogWindows, PickerBoxesCarryIdentifiersAndTheSwatchItsColour) {
  QComboBox card, cutting;
  QWidget swatch;
  card.addItem("kept by the caller", 77);

  catalog::ColorPicker p;
  p.items = {{"Beige", 100}, {"White", 102}};
  p.selected = 1;
  p.swatch = 0x123456;
  // The card box already holds one item, so selected index 1 lands at 1 + 1 = 2 there, but stays 1
  // in the empty cutting box.
  catalog::ShowColorPicker(p, card, cutting, swatch);
  EXPECT_EQ(card.count(), 3) << "colour items are appended";
  EXPECT_EQ(card.currentIndex(), 2);
  EXPECT_EQ(cutting.currentIndex(), 1);
  EXPECT_EQ(catalog::PickerId(card, card.currentIndex()), 102);
  // Index 5 is past the three items and yields identifier 0.
  EXPECT_EQ(catalog::PickerId(card, 5), 0);
  EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12)) << "red in the lowest byte";

  catalog::SetPickerItems(card, {{"All catalogs", 0}, {"Autumn", 3}});
  EXPECT_EQ(card.count(), 2);
  EXPECT_EQ(card.currentIndex(), 0) << "a refilled box shows its first item, as one filled item by item";
  EXPECT_EQ(card.itemText(1), "Autumn");
  EXPECT_EQ(catalog::PickerId(card, 1), 3);
  EXPECT_EQ(catalog::PickerIds(p.items), (QList<int>{100, 102}));
}

TEST_F(CatalogWindows, ClientBoxKeepsItsTextAcrossARefill) {
  QComboBox box;
  box.setEditable(true);
  catalog::ShowClientItems(box, {{" ", 0}, {"Alpha", 6}, {"Gone", 9}});
  // Selecting "Gone" copies it into the edit line, which the refill without that client must leave
  // alone.
  box.setCurrentIndex(2);
  catalog::ShowClientItems(box, {{" ", 0}, {"Alpha", 6}});
  EXPECT_EQ(box.count(), 2);
  EXPECT_EQ(box.currentText(), "Gone") << "the client is no longer listed, the text stays";
}

}  // namespace
