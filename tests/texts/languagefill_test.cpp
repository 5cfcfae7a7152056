/*
 * Checks how the interface texts reach a table of eight language slots and how the starting slot
 * is picked. The fill tests build a small BuiltInTexts, pass it through FillLanguageTable and read
 * the result back with textIn. Texts from the ini file go into the table's current slot after a
 * fill and give way to the built-in ones at the next fill, so the order of these calls decides
 * which text is shown. The slot tests need no table: they turn a desktop language, a registry
 * value and an ini value into a slot number.
 */
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/textids.h"
#include "construct/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

using namespace vls;

namespace {

const QString RussianFilter = QStringLiteral("Файл Velunaris|*.vlq");
const QString EnglishFilter = QStringLiteral("File Velunaris|*.vlq");

// A handful of built-in texts that show each rule of the fill.
BuiltInTexts SmallBuiltIns() {
  BuiltInTexts texts;
  texts.set(0, 617, RussianFilter);
  texts.set(1, 617, EnglishFilter);
  texts.set(5, 617, QStringLiteral("Datei Velunaris|*.vlq"));
  texts.set(0, 10, QStringLiteral("ru10"));
  texts.set(1, 10, QStringLiteral("en10"));
  texts.set(2, 10, QStringLiteral("fr10"));
  texts.set(0, 11, QStringLiteral("ru11"));  // no English
  texts.set(0, 12, QStringLiteral(" "));     // blanks only
  texts.set(1, 12, QStringLiteral(" "));
  // 1699 and 1700 both have Russian and English texts, so they differ only in the side of the
  // fallback limit they lie on.
  texts.set(0, 1699, QStringLiteral("ru1699"));
  texts.set(1, 1699, QStringLiteral("en1699"));
  texts.set(0, 1700, QStringLiteral("ru1700"));
  texts.set(1, 1700, QStringLiteral("en1700"));
  texts.set(1, 13, QStringLiteral("en13"));  // no Russian
  texts.set(6, 14, QStringLiteral("   "));   // a slot's own text of blanks
  texts.set(1, 14, QStringLiteral("en14"));
  return texts;
}

}  // namespace

TEST(FillLanguageTable, FallbackTakesEnglishThenRussianForSlotsTwoToSevenBelow1700) {
  TextTable table;
  FillLanguageTable(table, SmallBuiltIns(), {});
  for (int slot = 2; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    // This is number 10: slot 2 keeps its own French text, while the other slots have none and
    // take the English one before the Russian.
    EXPECT_EQ(table.textIn(slot, txt::OrderDrawingChangedElsewhere),
              slot == 2 ? QStringLiteral("fr10") : QStringLiteral("en10"));
    EXPECT_EQ(table.textIn(slot, TextId::FromNumber(11)), QStringLiteral("ru11"));
    EXPECT_EQ(table.textIn(slot, TextId::FromNumber(12)), QStringLiteral(" "));
    EXPECT_EQ(table.textIn(slot, TextId::FromNumber(13)), QStringLiteral("en13"));
    // This is number 14. Only an empty text is filled from another slot: the three blanks in slot
    // 6 count as a text and stay.
    EXPECT_EQ(table.textIn(slot, txt::TrianglesSidesError), slot == 6 ? QStringLiteral("   ") : QStringLiteral("en14"));
    EXPECT_EQ(table.textIn(slot, txt::MeasurementTextQwcGu), QStringLiteral("en1699"));
    EXPECT_TRUE(table.textIn(slot, txt::Batch).isEmpty()) << "no fallback from 1700 on";
    EXPECT_TRUE(table.textIn(slot, TextId::FromNumber(50)).isEmpty()) << "empty in Russian and English stays empty";
  }
  // The two default slots never borrow from each other.
  EXPECT_TRUE(table.textIn(1, TextId::FromNumber(11)).isEmpty());
  EXPECT_TRUE(table.textIn(0, TextId::FromNumber(13)).isEmpty());
}

TEST(FillLanguageTable, EntriesWithoutBuiltInTextKeepTheirValue) {
  TextTable table;
  // Both values are set before the fill. 1800 has no built-in text and survives; 10 has one and is
  // overwritten.
  table.setText(0, vls::TextId::FromNumber(1800), QStringLiteral("kept"));
  table.setText(0, vls::TextId::FromNumber(10), QStringLiteral("replaced"));
  FillLanguageTable(table, SmallBuiltIns(), {});
  EXPECT_EQ(table.textIn(0, txt::PaymentForm), QStringLiteral("kept"));
  EXPECT_EQ(table.textIn(0, txt::OrderDrawingChangedElsewhere), QStringLiteral("ru10"));
}

TEST(FillLanguageTable, IniFlagsAddPairsToTheRussianOpenFilterOnly) {
  const QString qwc = QStringLiteral("|Файл Cortavelino|*.qwc");
  const QString kqa = QStringLiteral("|Файл MovraDesigner2 VA|*.kqa");
  // Each flag adds its own pair, the qwc one first when both are set. The text is compared whole,
  // so adding them in the other order would fail the {1, 1} row.
  const struct {
    int qwc_read;
    int kqa_read;
    QString expected;
  } cases[] = {
      {0, 0, RussianFilter},       {1, 0, RussianFilter + qwc},
      {0, 1, RussianFilter + kqa}, {1, 1, RussianFilter + qwc + kqa},
      {2, -1, RussianFilter},  // only the value 1 counts
  };
  for (const auto& c : cases) {
    TextTable table;
    const LanguageFillFlags flags{c.qwc_read, c.kqa_read};
    FillLanguageTable(table, SmallBuiltIns(), flags);
    EXPECT_EQ(table.textIn(0, OpenFileFilterText), c.expected) << c.qwc_read << c.kqa_read;
    EXPECT_EQ(table.textIn(1, OpenFileFilterText), EnglishFilter);
    EXPECT_EQ(table.textIn(5, OpenFileFilterText), QStringLiteral("Datei Velunaris|*.vlq"));
    // A second fill starts again from the built-in filter: no pair twice.
    FillLanguageTable(table, SmallBuiltIns(), flags);
    EXPECT_EQ(table.textIn(0, OpenFileFilterText), c.expected);
  }
}

TEST(IniTexts, SingleTextKeysReplaceTextsOfTheCurrentSlotUntilTheNextFill) {
  TextTable table;
  BuiltInTexts builtIn;
  // Every slot gets texts that name their slot and number, such as "built-in 4/199", so a value
  // taken from the wrong place can be recognised.
  for (int slot = 0; slot < 8; ++slot)
    for (const IniTextKey& key : IniTextKeys())
      builtIn.set(slot, key.text, QStringLiteral("built-in %1/%2").arg(slot).arg(key.text));
  FillLanguageTable(table, builtIn, {});
  // ApplyIniTexts writes to the current slot, so the slot has to be chosen first.
  table.setSlot(4);
  // interface_lang is not one of IniTextKeys(), so it replaces nothing: five entries give four
  // numbers below. otgr3 has a null value and still counts as a replacement.
  const QHash<QString, QString> ini{{QStringLiteral("fax"), QStringLiteral("Our fax")},
                                    {QStringLiteral("otgr3"), QString()},
                                    {QStringLiteral("garpun2"), QStringLiteral("clip")},
                                    {QStringLiteral("title_mont"), QStringLiteral("Plan")},
                                    {QStringLiteral("interface_lang"), QStringLiteral("1")}};
  const QList<int> replaced = ApplyIniTexts(table, ini);
  // A QHash has no fixed iteration order, so this fixed sequence cannot come from walking the ini
  // entries.
  EXPECT_EQ(replaced, (QList<int>{490, 541, 415, 215}));
  EXPECT_EQ(table.textIn(4, txt::Fax), QStringLiteral("Our fax"));
  EXPECT_TRUE(table.textIn(4, txt::TransportCompany).isEmpty()) << "a key present with no value empties the text";
  EXPECT_EQ(table.textIn(4, txt::Invisible), QStringLiteral("clip"));
  EXPECT_EQ(table.textIn(4, txt::MountingDraft), QStringLiteral("Plan"));
  EXPECT_EQ(table.textIn(4, txt::Figure), QStringLiteral("built-in 4/199")) << "key absent";
  EXPECT_EQ(table.textIn(0, txt::Fax), QStringLiteral("built-in 0/490")) << "other slots keep theirs";
  FillLanguageTable(table, builtIn, {});
  EXPECT_EQ(table.textIn(4, txt::Fax), QStringLiteral("built-in 4/490"));
}

// The start-up fills the table a second time when qwc_read is 1: the ini's single
// texts then give way to the built-in ones, in the start-up slot as everywhere.
TEST(IniTexts, AtStartUpTheyStayUnlessTheTableIsFilledAgain) {
  BuiltInTexts builtIn;
  builtIn.set(0, 490, QStringLiteral("ФАКС"));
  builtIn.set(0, OpenFileFilterText.number(), RussianFilter);
  const QHash<QString, QString> ini{{QStringLiteral("fax"), QStringLiteral("Our fax")}};
  // Only qwc_read brings the second fill: with {0, 1} the ini text stays, with {1, 0} it is
  // overwritten.
  const struct {
    LanguageFillFlags flags;
    const char* expected;
  } cases[] = {
      {{0, 0}, "Our fax"},
      {{0, 1}, "Our fax"},
      {{1, 0}, "ФАКС"},
      {{1, 1}, "ФАКС"},
  };
  for (const auto& c : cases) {
    TextTable table;
    FillLanguageTable(table, builtIn, c.flags);
    // The list holds 490 even when the second fill has put the built-in text back: it tells what
    // the ini replaced, not what the table shows now.
    const QList<int> replaced = ApplyStartupIniTexts(table, builtIn, c.flags, ini);
    EXPECT_EQ(replaced, QList<int>{490});
    EXPECT_EQ(table.textIn(0, txt::Fax), QString::fromUtf8(c.expected)) << c.flags.qwc_read << c.flags.kqa_read;
    // The second fill adds the filter pairs once only.
    EXPECT_EQ(table.textIn(0, OpenFileFilterText).count(QStringLiteral("*.qwc")), c.flags.qwc_read);
  }
}

TEST(IniTexts, KeysAndTheTextsTheyReplace) {
  QHash<QString, int> keys;
  for (const IniTextKey& key : IniTextKeys()) keys.insert(QString::fromLatin1(key.key), key.text);
  const QHash<QString, int> expected{{"fax", 490},         {"ris", 199},       {"otgr1", 539},     {"otgr2", 540},
                                     {"otgr3", 541},       {"otgr4", 542},     {"otgr5", 543},     {"otgr6", 544},
                                     {"otgr7", 545},       {"garpun1", 414},   {"garpun2", 415},   {"garpun3", 416},
                                     {"title_draft", 492}, {"title_gar", 945}, {"title_mont", 215}};
  EXPECT_EQ(keys, expected);
}

TEST(LanguageSlot, DesktopLanguageGivesTheStartSlot) {
  // Ukrainian and Japanese both start in the English slot 1. No row gives slot 7, which an ini
  // value can still select, as the last test shows.
  const struct {
    QLocale::Language language;
    int slot;
  } cases[] = {
      {QLocale::German, 5},  {QLocale::English, 1},   {QLocale::Spanish, 4},
      {QLocale::French, 2},  {QLocale::Italian, 3},   {QLocale::Polish, 6},
      {QLocale::Russian, 0}, {QLocale::Ukrainian, 1}, {QLocale::Japanese, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SlotForUiLanguage(c.language), c.slot) << QLocale::languageToString(c.language).toStdString();
}

// Blanks at the front are skipped, a sign is accepted, and digits are taken up to the first other
// character, so "1 2" gives 1. Without leading digits the result is 0, and a number too large is
// held at 2147483647. The range of slots is not applied here: 12 comes back as 12.
TEST(LanguageSlot, StoredValuesAreReadLeniently) {
  const struct {
    const char* value;
    int number;
  } cases[] = {
      {"3", 3},
      {"  7", 7},
      {"+2", 2},
      {"-1", -1},
      {"4x", 4},
      {"x4", 0},
      {"", 0},
      {" ", 0},
      {"\t5", 5},
      {"12", 12},
      {"99999999999999", 2147483647},
      {"1 2", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLanguageSlotValue(QString::fromLatin1(c.value)), c.number) << c.value;
}

TEST(LanguageSlot, RegistryReplacesTheDesktopLanguageAndTheIniReplacesBoth) {
  // A null string means that the source has no value. For the ini it must stay distinct from an
  // empty value that is present: null leaves the earlier choice standing, the empty one is read as
  // 0.
  const QString none;
  const struct {
    QLocale::Language ui;
    QString registry;
    QString ini;
    int slot;
  } cases[] = {
      {QLocale::German, none, none, 5},
      {QLocale::German, QStringLiteral(""), none, 5},  // an empty registry value is ignored
      {QLocale::German, QStringLiteral("6"), none, 6},
      {QLocale::German, QStringLiteral("6"), QStringLiteral("2"), 2},
      {QLocale::German, none, QStringLiteral(""), 0},  // the ini key is read even when empty
      {QLocale::German, QStringLiteral("abc"), none, 0},
      // Out of range, from either source, falls back to Russian.
      {QLocale::English, QStringLiteral("8"), none, 0},
      {QLocale::English, QStringLiteral("-3"), none, 0},
      {QLocale::English, QStringLiteral("7"), QStringLiteral("42"), 0},
      {QLocale::English, QStringLiteral("42"), QStringLiteral("7"), 7},
  };
  // A value out of range is not passed over in favour of the next source: ini 42 gives 0 although
  // the registry holds a valid 7. In the reverse row the ini's 7 wins and the registry's 42 has no
  // effect.
  for (const auto& c : cases)
    EXPECT_EQ(ChooseLanguageSlot(c.ui, c.registry, c.ini), c.slot)
        << c.registry.toStdString() << "/" << c.ini.toStdString();
}
