// Checks of the built-in texts embedded in the program: the Russian and English
// texts against the catalogue they were transcribed from, and what every other
// slot must hold.
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"
#include "tests/texts/catalogue_numbers.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vls;

namespace {

// Leaves out numbers stored with an empty string, so the sets compared below show which texts
// really hold something. An empty entry is invisible here, which is why the map sizes are compared
// as well.
QSet<int> NonEmpty(const QMap<int, QString>& texts) {
  QSet<int> numbers;
  for (auto it = texts.cbegin(); it != texts.cend(); ++it)
    if (!it.value().isEmpty()) numbers.insert(it.key());
  return numbers;
}

}  // namespace

TEST(RussianAndEnglishTexts, EveryCatalogueNumberHasBothAndNoOtherNumberHasEither) {
  QSet<int> expected = Catalogue();
  // Numbers() builds a set, so a number covered by two ranges counts once. ASSERT ends the test
  // here, since the comparisons below mean nothing against a list of the wrong length.
  ASSERT_EQ(expected.size(), 1345);
  expected.remove(50);  // empty in every slot
  expected |= AddedTexts();
  EXPECT_EQ(NonEmpty(Slot(0)), expected);
  EXPECT_EQ(NonEmpty(Slot(1)), expected);
  // 1345 catalogue numbers less number 50 make 1344. The sum also requires that no added number
  // lies in the catalogue: a shared one would count once in the set above but twice here.
  EXPECT_EQ(Slot(0).size(), 1344 + AddedTexts().size()) << "no empty entries are stored";
  EXPECT_EQ(Slot(1).size(), 1344 + AddedTexts().size());
}

TEST(RussianAndEnglishTexts, SampleRowsAreTranscribedExactly) {
  const struct {
    int number;
    const char16_t* russian;
    const char16_t* english;
  } rows[] = {
      {0, u"Всего по запросу :", u"In Total :"},
      {20, u"Последний угол-", u"Last angle- "},
      {35, u"Принять", u" Accept"},
      {73, u"Переход на  другой уровень", u"Crossing to another level from "},
      {89, u"\n уже определен\n", u"\n already defined\n"},
      // The English question asks what the Russian one asks (the catalogue's
      // "Retry" offered a choice the command does not make).
      {166, u"Заказы на изготовление частей уже есть. Переписать?",
       u"Orders for the parts already exist. Overwrite them?\n"},
      {512, u"Размеры в \"Координаты\"", u"Dimensions to the \"Coordinates\""},
      {615, u" По", u" to "},
      {748, u"Угол а", u"Angle a"},
      {1041, u"Накладная уже создана", u"The delivery note already exists"},
      {1182, u"\\цены.xls", u"\\prices.xls"},
      {1341, u" ", u" "},
      {1630, u"Украинский", u"Ukrainian"},
      {1677, u"Остаток", u"Residue"},
  };
  for (const auto& row : rows) {
    // value() gives an empty string for a number that is not stored, and no row expects one, so a
    // missing text fails too. Blanks count: row 1341 is a single space, and row 20 ends with one
    // in English only.
    EXPECT_EQ(Slot(0).value(row.number), QString::fromUtf16(row.russian)) << row.number;
    EXPECT_EQ(Slot(1).value(row.number), QString::fromUtf16(row.english)) << row.number;
  }
}

TEST(RussianAndEnglishTexts, LineBreaksBackslashesAndQuotesAreKept) {
  // The ranges include both ends. The languages need separate sets: 912 and 916 have a break only
  // in Russian, 166 only in English.
  const QSet<int> russianBreaks =
      Numbers({{89, 90}, {124, 124}, {165, 165}, {912, 912}, {916, 916}, {1491, 1491}, {1574, 1574}, {1614, 1615}});
  const QSet<int> englishBreaks = Numbers({{89, 90}, {124, 124}, {165, 166}, {1491, 1491}, {1574, 1574}, {1614, 1615}});
  for (int number : Catalogue()) {
    // Comparing the two answers fails on a break that was lost and on one that was added. Number
    // 50 passes because its empty text has no break.
    EXPECT_EQ(Slot(0).value(number).contains(u'\n'), russianBreaks.contains(number)) << number;
    EXPECT_EQ(Slot(1).value(number).contains(u'\n'), englishBreaks.contains(number)) << number;
    EXPECT_FALSE(Slot(0).value(number).contains(u'\t')) << number;
  }
  EXPECT_EQ(Slot(0).value(90), QStringLiteral("\n - клиент уже определен в базе\n"));
  // The source literal doubles the backslash; a count of 1 shows that the stored text holds a
  // single one.
  EXPECT_EQ(Slot(1).value(1182).count(u'\\'), 1);
  EXPECT_EQ(Slot(0).value(912).count(u'"'), 2);
}

// The catalogue gives no English for two texts; the fallback then never has to
// reach the Russian text for lack of an English one.
TEST(RussianAndEnglishTexts, TextsWithoutTheirOwnEnglish) {
  EXPECT_EQ(Slot(1).value(1280), QStringLiteral("Unable to open file"));
  EXPECT_EQ(Slot(1).value(1625), QStringLiteral("no errors"));
  // The English interface shows no Russian.
  EXPECT_EQ(Slot(1).value(1041), QStringLiteral("The delivery note already exists"));
}

TEST(RussianAndEnglishTexts, OpenFileFiltersOfEverySlot) {
  // Indexed by slot, each string a run of description|pattern pairs. The slots differ in their
  // pairs: slot 5 stops after SVG, slots 3 and 4 end with a *.kqa pair, and slot 7 repeats the
  // text of slot 0.
  const char16_t* filters[8] = {
      u"Файл Velunaris|*.vlq|Файл MovraDesigner2|*.kq2|Файл Zendarick|*.zdq|Файл Tarvel|*.trq|Файл SVG "
      u"CorelDraw|*.svg|Файл DXF AutoCAD|*.dxf",
      u"File Velunaris|*.vlq|File MovraDesigner2|*.kq2|File Zendarick|*.zdq|File Tarvel|*.trq|File SVG "
      u"CorelDraw|*.svg|File DXF AutoCAD|*.dxf",
      u"Fichier Velunaris|*.vlq|Fichier MovraDesigner2|*.kq2|Fichier Zendarick|*.zdq|Fichier Tarvel|*.trq|Fichier SVG "
      u"CorelDraw|*.svg|Fichier DXF AutoCAD|*.dxf",
      u"Fichier Velunaris|*.vlq|Fichier MovraDesigner2|*.kq2|Fichier Zendarick|*.zdq|Fichier Tarvel|*.trq|Fichier SVG "
      u"CorelDraw|*.svg|Fichier AutoCAD DXF|*.dxf|Fichier VA MovraDesigner2|*.kqa",
      u"Archivo Velunaris|*.vlq|Archivo MovraDesigner2|*.kq2|Archivo Zendarick|*.zdq|Archivo Tarvel|*.trq|Archivo SVG "
      u"de CorelDraw|*.svg|Archivo DXF de AutoCAD|*.dxf|Archivo MovraDesigner2 VA|*.kqa",
      u"Datei Velunaris|*.vlq|Datei MovraDesigner2|*.kq2|Datei Zendarick|*.zdq|Datei Tarvel|*.trq|Datei SVG "
      u"CorelDRAW|*.svg",
      u"Plik Velunaris|*.vlq|Plik MovraDesigner2|*.kq2|Plik Zendarick|*.zdq|Plik Tarvel|*.trq|Plik SVG "
      u"CorelDraw|*.svg|Plik AutoCAD DXF|*.dxf",
      u"Файл Velunaris|*.vlq|Файл MovraDesigner2|*.kq2|Файл Zendarick|*.zdq|Файл Tarvel|*.trq|Файл SVG "
      u"CorelDraw|*.svg|Файл DXF AutoCAD|*.dxf",
  };
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(Slot(slot).value(OpenFileFilterText.number()), QString::fromUtf16(filters[slot])) << slot;
}
