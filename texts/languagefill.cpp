/*
 * Gives the language slots their texts, settles which slot the program starts in and lets ini
 * values replace single texts. FillLanguageTable copies the built-in texts, extends the Russian
 * filter and only then closes gaps from English or Russian. ChooseLanguageSlot weighs the desktop
 * language, the registry and the ini file with the help of SlotForUiLanguage and
 * ReadLanguageSlotValue. ApplyStartupIniTexts writes into the table's current slot, so that slot
 * has to be set before it runs.
 */
#include "texts/languagefill.h"

#include "texts/textdata.h"
#include "texts/texttable.h"

#include <limits>

namespace vls {

void FillLanguageTable(TextTable& table, const BuiltInTexts& builtIn, const LanguageFillFlags& flags) {
  for (int slot = 0; slot < LanguageSlotCount; ++slot) {
    const QMap<int, QString>& texts = builtIn.slot(slot);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      table.setText(slot, TextId::FromNumber(it.key()), it.value());
  }

  // The filter is read back from the table after the copy above. When slot 0 has a built-in filter
  // text, a second fill starts from that text again, so the pairs appended below are not doubled.
  QString filter = table.textIn(SlotRussian, OpenFileFilterText);
  if (flags.qwc_read == 1) filter += QStringLiteral("|Файл Cortavelino|*.qwc");
  if (flags.kqa_read == 1) filter += QStringLiteral("|Файл MovraDesigner2 VA|*.kqa");
  table.setText(SlotRussian, OpenFileFilterText, filter);

  const auto fallBack = [&table](int slot, int number) {
    const TextId id = TextId::FromNumber(number);
    if (!table.textIn(slot, id).isEmpty()) return;
    const QString english = table.textIn(SlotEnglish, id);
    table.setText(slot, id, english.isEmpty() ? table.textIn(SlotRussian, id) : english);
  };
  // Starting at SlotFrench keeps the two source slots, 0 and 1, unchanged while the others borrow
  // from them. A non-empty text, borrowed or translated, is left alone.
  for (int slot = SlotFrench; slot < LanguageSlotCount; ++slot) {
    for (int number = 0; number < FallbackTextCount; ++number) fallBack(slot, number);
    for (int number = FirstAddedTextNumber; number < TextsPerSlot; ++number) fallBack(slot, number);
  }
}

int SlotForUiLanguage(QLocale::Language language) {
  switch (language) {
    case QLocale::German:
      return SlotGerman;
    case QLocale::English:
      return SlotEnglish;
    case QLocale::Spanish:
      return SlotSpanish;
    case QLocale::French:
      return SlotFrench;
    case QLocale::Italian:
      return SlotItalian;
    case QLocale::Polish:
      return SlotPolish;
    case QLocale::Russian:
      return SlotRussian;
    default:
      return SlotEnglish;
  }
}

QString CaptionColon(int slot) {
  return ValidLanguageSlot(slot) == SlotFrench ? QStringLiteral("\u00A0:") : QStringLiteral(":");
}

QLocale::Language LanguageOfSlot(int slot) {
  switch (ValidLanguageSlot(slot)) {
    case SlotEnglish:
      return QLocale::English;
    case SlotFrench:
    case SlotItalian:
      return QLocale::French;
    case SlotSpanish:
      return QLocale::Spanish;
    case SlotGerman:
      return QLocale::German;
    case SlotPolish:
      return QLocale::Polish;
    case SlotUkrainian:
      return QLocale::Ukrainian;
    default:
      return QLocale::Russian;
  }
}

int ReadLanguageSlotValue(const QString& value) {
  qsizetype i = 0;
  while (i < value.size() && (value.at(i) == u' ' || (value.at(i) >= u'\t' && value.at(i) <= u'\r'))) ++i;
  bool negative = false;
  if (i < value.size() && (value.at(i) == u'+' || value.at(i) == u'-')) negative = value.at(i++) == u'-';
  long long number = 0;
  for (; i < value.size() && value.at(i) >= u'0' && value.at(i) <= u'9'; ++i) {
    number = number * 10 + (value.at(i).unicode() - u'0');
    // Clamping after each digit keeps long long from overflowing: the next step reaches at most
    // 2147483647 * 10 + 9. "99999999999" ends as 2147483647, and with a minus sign as -2147483647,
    // which still fits an int.
    if (number > std::numeric_limits<int>::max())
      number = std::numeric_limits<int>::max();  // far out of range either way
  }
  return int(negative ? -number : number);
}

int ChooseLanguageSlot(QLocale::Language uiLanguage, const QString& registryValue, const QString& iniValue) {
  int slot = SlotForUiLanguage(uiLanguage);
  if (!registryValue.isEmpty()) slot = ReadLanguageSlotValue(registryValue);
  // The test is isNull, not isEmpty: an ini key present with an empty value counts and reads as 0,
  // Russian, whereas an empty registry value is skipped. Registry "5" with ini "2" gives slot 2.
  if (!iniValue.isNull()) slot = ReadLanguageSlotValue(iniValue);
  return ValidLanguageSlot(slot);
}

QList<IniTextKey> IniTextKeys() {
  return {
      {"fax", 490},     {"ris", 199},     {"otgr1", 539},       {"otgr2", 540},     {"otgr3", 541},
      {"otgr4", 542},   {"otgr5", 543},   {"otgr6", 544},       {"otgr7", 545},     {"garpun1", 414},
      {"garpun2", 415}, {"garpun3", 416}, {"title_draft", 492}, {"title_gar", 945}, {"title_mont", 215},
  };
}

QList<int> ApplyIniTexts(TextTable& table, const QHash<QString, QString>& iniValues) {
  QList<int> replaced;
  for (const IniTextKey& key : IniTextKeys()) {
    const auto it = iniValues.constFind(QString::fromLatin1(key.key));
    if (it == iniValues.cend()) continue;
    table.setText(table.slot(), TextId::FromNumber(key.text), it.value());
    replaced.append(key.text);
  }
  return replaced;
}

QList<int> ApplyStartupIniTexts(TextTable& table, const BuiltInTexts& builtIn, const LanguageFillFlags& flags,
                                const QHash<QString, QString>& iniValues) {
  const QList<int> replaced = ApplyIniTexts(table, iniValues);
  if (flags.qwc_read == 1) FillLanguageTable(table, builtIn, flags);
  return replaced;
}

}  // namespace vls
