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

// A language that writes fewer forms uses its last one for the rest.
TEST(Plural, MissingFormsFallBackToTheLastOne) {
  EXPECT_EQ(CountWithNoun(5, QStringLiteral("roll")), QStringLiteral("5 roll"));
  EXPECT_EQ(CountWithNoun(21, QStringLiteral("a|b|c")), QStringLiteral("21 c"));
  EXPECT_EQ(CountWithNoun(-1, QStringLiteral("a|b")), QStringLiteral("-1 a"));
}
