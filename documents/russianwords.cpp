/*
 * Writes money amounts in Russian words or in digits, and turns a path into a file URL. Both
 * amount functions split the double through SplitAmount, so the words and the digits of one amount
 * agree. NumberToWords recurses over groups of three digits and takes its word parts and endings
 * from the tables, with NumeralForm choosing the ending.
 */
#include "documents/russianwords.h"

#include "platform/settings.h"

#include <QLocale>

#include <cmath>

namespace vls::documents {

namespace {

// Hundreds 1-9 (5-9 completed by "ьсот"), tens 2-9 (5-8 completed by
// "ьдесят"), units and teens 0-19 (11-19 completed by "надцать").
const char16_t* const kHundreds[] = {u"",    u"сто",  u"двести", u"триста", u"четыреста",
                                     u"пят", u"шест", u"сем",    u"восем",  u"девят"};
const char16_t* const kTens[] = {u"",     u"",      u" двадцать", u" тридцать", u" сорок",
                                 u" пят", u" шест", u" сем",      u" восем",    u" девяносто"};
const char16_t* const kUnits[] = {u"",       u" один",   u" два",    u" три",    u" четыре", u" пять", u" шесть",
                                  u" семь",  u" восемь", u" девять", u" десять", u" один",   u" две",  u" три",
                                  u" четыр", u" пят",    u" шест",   u" сем",    u" восем",  u" девят"};
const char16_t* const kFeminine[] = {u"", u" одна", u" две"};
const char16_t* const kGroups[] = {u"",           u" тысяч",       u" миллион",     u" миллиард",
                                   u" триллион",  u" квадриллион", u" квинтиллион", u" сектиллион",
                                   u" септаллион"};
const char16_t* const kThousandEndings[] = {u"а", u"и", u""};
const char16_t* const kOtherEndings[] = {u"", u"а", u"ов"};

// Whole part and kopecks of an amount's magnitude, the kopecks rounded first.
struct Split {
  std::uint64_t whole = 0;
  int kopecks = 0;
};

// Drops the sign, which FormatKopecks puts back by itself. NaN and infinity give 0 whole and 0
// kopecks.
Split SplitAmount(double amount) {
  const double magnitude = std::fabs(amount);
  if (!std::isfinite(magnitude)) return {};
  const double whole = std::floor(magnitude);
  // Converting a double of 2^64 or more to a 64-bit integer is undefined, so larger amounts stop
  // at this value with no kopecks.
  if (whole >= 18446744073709549568.0)  // the last double below 2^64
    return {std::uint64_t(18446744073709549568.0), 0};
  Split s{std::uint64_t(whole), int(std::llround((magnitude - whole) * 100.0))};
  // Rounding can reach 100: 9.996 leaves 0.996, which rounds to 100 kopecks and becomes 10 with 0.
  if (s.kopecks >= 100) {
    s.whole += 1;
    s.kopecks -= 100;
  }
  return s;
}

QString KopeckDigits(int kopecks) { return QStringLiteral("%1").arg(kopecks, 2, 10, QLatin1Char('0')); }

}  // namespace

int NumeralForm(std::int64_t n) {
  const std::int64_t m = n % 100;
  if (m >= 5 && m <= 19) return 2;
  const std::int64_t d = m % 10;
  if (d == 1) return 0;
  if (d >= 2 && d <= 4) return 1;
  return 2;
}

void NumberToWords(std::uint64_t value, int depth, QString& words) {
  const std::uint64_t higher = value / 1000;
  const int group = int(value % 1000);
  // Higher groups go first, before the zero test, so 21000 still writes its 21 at depth 1 although
  // its own group is 0.
  if (higher != 0) NumberToWords(higher, depth + 1, words);
  if (group == 0) return;
  const int h = group / 100;
  if (h != 0) {
    words += u' ';
    words += QString::fromUtf16(kHundreds[h]);
    if (h >= 5) words += QStringLiteral("ьсот");
  }
  int r = group % 100;
  const int t = r / 10;
  if (t >= 2) {
    words += QString::fromUtf16(kTens[t]);
    if (t >= 5 && t <= 8) words += QStringLiteral("ьдесят");
    // Only from twenty up; 10 to 19 keep both digits, as kUnits has entries for them.
    r %= 10;
  }
  // For 500000 r is 0 here: kUnits[0] adds nothing, and form 2 gives the thousands no ending.
  const int form = NumeralForm(r);
  // The word for thousand is feminine, so 1 and 2 change there: 21000 has r = 1 and takes the
  // feminine one.
  words += QString::fromUtf16(depth == 1 && (r == 1 || r == 2) ? kFeminine[r] : kUnits[r]);
  if (r > 10) words += QStringLiteral("надцать");
  if (depth > 0 && depth < int(std::size(kGroups))) {
    words += QString::fromUtf16(kGroups[depth]);
    words += QString::fromUtf16(depth == 1 ? kThousandEndings[form] : kOtherEndings[form]);
  }
}

QString AmountInWords(double amount, const QString& currency, const QString& kopeckWord) {
  const Split s = SplitAmount(amount);
  QString words;
  NumberToWords(s.whole, 0, words);
  return words + u' ' + currency + u' ' + KopeckDigits(s.kopecks) + u' ' + kopeckWord;
}

QString FormatKopecks(double amount, const QString& currency, const QString& kopeckWord) {
  const Split s = SplitAmount(amount);
  // An amount that rounds to nothing loses its minus: -0.004 prints as 0 and 00.
  const bool negative = amount < 0 && (s.whole != 0 || s.kopecks != 0);
  return (negative ? QStringLiteral("-") : QString()) + QString::number(s.whole) + currency + u' ' +
         KopeckDigits(s.kopecks) + kopeckWord;
}

QString PathToFileUrl(const QString& path) {
  QString out = QStringLiteral("file://localhost/");
  for (QChar c : path) {
    if (c == u' ')
      out += QStringLiteral("%20");
    else if (c == u'\\')
      out += u'/';
    else
      out += c;
  }
  return out;
}

}  // namespace vls::documents
