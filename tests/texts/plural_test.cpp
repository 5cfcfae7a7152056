// Counts read naturally in every interface language: the noun takes the form
// the count asks for, with the forms the built-in texts give.
#include "texts/languagefill.h"
#include "texts/plural.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

using namespace vls;

TEST(Plural, OrdersCountedInEachLanguage) {
  TextTable table;
  FillLanguageTable(table, BuiltInTexts::Embedded(), {});
  const struct {
    int slot;
    qint64 count;
    const char* expected;
  } cases[] = {
      {SlotRussian, 1, "1 заказ"},     {SlotRussian, 2, "2 заказа"},       {SlotRussian, 5, "5 заказов"},
      {SlotRussian, 11, "11 заказов"}, {SlotRussian, 12, "12 заказов"},    {SlotRussian, 21, "21 заказ"},
      {SlotRussian, 22, "22 заказа"},  {SlotRussian, 0, "0 заказов"},      {SlotRussian, 111, "111 заказов"},
      {SlotRussian, 101, "101 заказ"}, {SlotUkrainian, 3, "3 замовлення"}, {SlotUkrainian, 25, "25 замовлень"},
      {SlotPolish, 1, "1 zamówienie"}, {SlotPolish, 22, "22 zamówienia"},  {SlotPolish, 21, "21 zamówień"},
      {SlotPolish, 14, "14 zamówień"}, {SlotEnglish, 1, "1 order"},        {SlotEnglish, 0, "0 orders"},
      {SlotEnglish, 21, "21 orders"},  {SlotGerman, 1, "1 Auftrag"},       {SlotGerman, 3, "3 Aufträge"},
      {SlotFrench, 2, "2 commandes"},  {SlotSpanish, 1, "1 pedido"},
  };
  for (const auto& c : cases) {
    table.setSlot(c.slot);
    EXPECT_EQ(CountWithNoun(c.count, OrderFormsText, [&table](vls::TextId n) { return table.text(n); }),
              QString::fromUtf8(c.expected))
        << c.slot << "/" << c.count;
  }
}

// Every slot counts 0, 1, 2, 5, 21 and 22 orders as its language does: French
// counts zero with one ("0 commande", the state list once read "0 commandes"),
// Spanish with the many; the Slavic languages tell 21 from 22 and from 5.
TEST(Plural, EverySlotCountsZeroToTwentyTwo) {
  TextTable table;
  FillLanguageTable(table, BuiltInTexts::Embedded(), {});
  const struct {
    int slot;
    const char* counted[6];  // 0, 1, 2, 5, 21, 22
  } languages[] = {
      {SlotRussian, {"0 заказов", "1 заказ", "2 заказа", "5 заказов", "21 заказ", "22 заказа"}},
      {SlotEnglish, {"0 orders", "1 order", "2 orders", "5 orders", "21 orders", "22 orders"}},
      {SlotFrench, {"0 commande", "1 commande", "2 commandes", "5 commandes", "21 commandes", "22 commandes"}},
      {SlotItalian, {"0 commande", "1 commande", "2 commandes", "5 commandes", "21 commandes", "22 commandes"}},
      {SlotSpanish, {"0 pedidos", "1 pedido", "2 pedidos", "5 pedidos", "21 pedidos", "22 pedidos"}},
      {SlotGerman, {"0 Aufträge", "1 Auftrag", "2 Aufträge", "5 Aufträge", "21 Aufträge", "22 Aufträge"}},
      {SlotPolish, {"0 zamówień", "1 zamówienie", "2 zamówienia", "5 zamówień", "21 zamówień", "22 zamówienia"}},
      {SlotUkrainian, {"0 замовлень", "1 замовлення", "2 замовлення", "5 замовлень", "21 замовлення", "22 замовлення"}},
  };
  const qint64 counts[6] = {0, 1, 2, 5, 21, 22};
  for (const auto& s : languages) {
    table.setSlot(s.slot);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(CountWithNoun(counts[i], OrderFormsText, [&table](vls::TextId n) { return table.text(n); }),
                QString::fromUtf8(s.counted[i]))
          << s.slot << "/" << counts[i];
  }
}

// The forms of a language that writes a fifth form: zero takes it, every
// other count the form it takes without it.
TEST(Plural, AFifthFormIsTheFormOfZero) {
  const QString forms = QStringLiteral("one|few|many|other|zero");
  const struct {
    qint64 count;
    const char* expected;
  } cases[] = {{0, "0 zero"}, {1, "1 one"}, {3, "3 few"}, {11, "11 many"}, {21, "21 other"}, {100, "100 many"}};
  for (const auto& c : cases) EXPECT_EQ(CountWithNoun(c.count, forms), QString::fromUtf8(c.expected)) << c.count;
  EXPECT_EQ(CountWithNoun(0, QStringLiteral("a|b|c|d")), QStringLiteral("0 c"));
}

// A language that writes fewer forms uses its last one for the rest.
TEST(Plural, MissingFormsFallBackToTheLastOne) {
  EXPECT_EQ(CountWithNoun(5, QStringLiteral("roll")), QStringLiteral("5 roll"));
  EXPECT_EQ(CountWithNoun(21, QStringLiteral("a|b|c")), QStringLiteral("21 c"));
  EXPECT_EQ(CountWithNoun(-1, QStringLiteral("a|b")), QStringLiteral("-1 a"));
}
