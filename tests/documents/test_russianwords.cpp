/*
 * Checks how numbers and rouble amounts become Russian words and digits, how a path becomes a file
 * link, and which currency text stands next to kopecks. Most cases are tables of inputs with the
 * exact text expected, spaces included. The wording of plain numbers returns in the whole part of
 * the amounts.
 */
#include "documents/russianwords.h"
#include "documents/spreadsheet/documentservices.h"
#include "platform/settings.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vls::documents;

TEST(RussianWords, NumbersInWords) {
  // Each word brings its own leading space, and zero gives no word at all. Thousands are feminine
  // (одна, две), millions masculine (один, два). 1000001 shows that an empty group of three digits
  // leaves out its name too.
  const struct {
    std::uint64_t value;
    const char* words;
  } cases[] = {
      {0, ""},
      {1, " один"},
      {2, " два"},
      {11, " одиннадцать"},
      {12, " двенадцать"},
      {19, " девятнадцать"},
      {21, " двадцать один"},
      {90, " девяносто"},
      {500, " пятьсот"},
      {1000, " одна тысяча"},
      {1001, " одна тысяча один"},
      {1012, " одна тысяча двенадцать"},
      {1234, " одна тысяча двести тридцать четыре"},
      {2000, " две тысячи"},
      {5000, " пять тысяч"},
      {11000, " одиннадцать тысяч"},
      {21000, " двадцать одна тысяча"},
      {22000, " двадцать две тысячи"},
      {1000000, " один миллион"},
      {1000001, " один миллион один"},
      {2000000, " два миллиона"},
      {5000000, " пять миллионов"},
      {2001000, " два миллиона одна тысяча"},
      {3000001, " три миллиона один"},
      {3000000000ULL, " три миллиарда"},
      {4294967295ULL,
       " четыре миллиарда двести девяносто четыре миллиона девятьсот шестьдесят семь тысяч двести "
       "девяносто пять"},
      // Beyond 32 bits the groups go on.
      {5000000000000ULL, " пять триллионов"},
      {2000000000000000000ULL, " два квинтиллиона"},
  };
  for (const auto& c : cases) {
    QString words;
    NumberToWords(c.value, 0, words);
    EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.value;
  }
}

TEST(RussianWords, NumeralForms) {
  // Form 0 goes with numbers like 21 (двадцать одна тысяча), form 1 with 2 to 4 (две тысячи), form
  // 2 with the rest (пять тысяч).
  for (int n : {1, 21, 101}) EXPECT_EQ(NumeralForm(n), 0) << n;
  for (int n : {2, 3, 4, 22, 104}) EXPECT_EQ(NumeralForm(n), 1) << n;
  // Numbers from 11 to 19 take form 2 whatever their last digit, also inside 111 and 112. Zero and
  // negative numbers land here as well, so -21 does not follow 21.
  for (int n : {0, 5, 11, 12, 14, 19, 20, 25, 111, 112, -1, -3, -21}) EXPECT_EQ(NumeralForm(n), 2) << n;
}

TEST(RussianWords, AmountsInWordsAndDigits) {
  // With a whole part of zero the words start straight at the currency, as for 0.5. The sign of
  // -0.5 has to survive in the digits although the whole part is zero, which an integer could not
  // carry.
  const struct {
    double amount;
    const char* words;
    const char* digits;
  } cases[] = {
      {1234.56, " одна тысяча двести тридцать четыре р. 56  коп", "1234р. 56 коп"},
      {0.5, " р. 50  коп", "0р. 50 коп"},
      {12.05, " двенадцать р. 05  коп", "12р. 05 коп"},
      {12.10, " двенадцать р. 10  коп", "12р. 10 коп"},
      {7, " семь р. 00  коп", "7р. 00 коп"},
      // The kopecks are rounded before the amount is split.
      {1.999, " два р. 00  коп", "2р. 00 коп"},
      {0.015, " р. 02  коп", "0р. 02 коп"},
      // A negative amount reads by its magnitude; the digits keep the sign.
      {-12.30, " двенадцать р. 30  коп", "-12р. 30 коп"},
      {-0.5, " р. 50  коп", "-0р. 50 коп"},
      // Whole parts beyond 32 bits.
      {5000000000.25, " пять миллиардов р. 25  коп", "5000000000р. 25 коп"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AmountInWords(c.amount, QStringLiteral("р.")), QString::fromUtf8(c.words)) << c.amount;
    EXPECT_EQ(FormatKopecks(c.amount, QStringLiteral("р.")), QString::fromUtf8(c.digits)) << c.amount;
  }
  // The kopeck word brings its own space and one more is put before it, hence the two spaces after
  // 00.
  EXPECT_EQ(AmountInWords(3, QStringLiteral("$"), QStringLiteral(" c")), " три $ 00  c");
}

TEST(RussianWords, FileUrls) {
  // Backslashes turn into slashes and a space into %20, while Cyrillic letters stay as they are.
  // The path follows "localhost/", so its own leading slashes add up.
  EXPECT_EQ(PathToFileUrl(QStringLiteral("C:\\Папка\\a b.xls")), "file://localhost/C:/Папка/a%20b.xls");
  EXPECT_EQ(PathToFileUrl(QStringLiteral("\\\\server\\share")), "file://localhost///server/share");
  EXPECT_EQ(PathToFileUrl(QStringLiteral("/home/u/d.xlsx")), "file://localhost//home/u/d.xlsx");
}

// Amounts with their kopecks are roubles: the installation's currency when
// it names one, else the desktop's sign only where it counts in roubles, else
// "р." (an English desktop gave "девять тысяч шестьсот $ 00 коп").
TEST(RussianWords, KopeckAmountsNeverTakeAnotherCurrencysSign) {
  vls::Settings settings;
  settings.currency = QStringLiteral("руб.");
  EXPECT_EQ(vls::KopeckCurrencyText(settings), "руб.");
  settings.currency.clear();
  const QLocale desktop = QLocale::system();
  // The expected text is worked out from the machine's own locale, so the check does not depend on
  // the country of the desktop.
  EXPECT_EQ(vls::KopeckCurrencyText(settings), desktop.currencySymbol(QLocale::CurrencyIsoCode) == "RUB"
                                                   ? desktop.currencySymbol()
                                                   : QStringLiteral("р."));
  DocumentServices services;
  services.currency = QStringLiteral("$");
  EXPECT_EQ(services.KopeckCurrency(), "$");  // none set apart: the one currency
  services.kopeckCurrency = QStringLiteral("р.");
  EXPECT_EQ(AmountInWords(9600, services.KopeckCurrency(), services.kopeckWord), " девять тысяч шестьсот р. 00  коп");
}
