// Every text number the program's code asks for has a text in every
// language slot, in that slot's language. Text 313 was missing from the
// Russian slot: after the fifth failed login an empty box came up and the
// program quit without a word; the French, German and Polish slots left
// whole stretches to the English texts.
// The numbers are found where the code names them: the calls that take a
// text by number (text(313), T(677, ...), Text(1531, ...), text(n ? 1 : 2)),
// the named text numbers (TextId FiveLoginAttemptsFailed{313} in
// texts/textids.h, constexpr int TextTooManyFailures = 313), the rows
// of the text tables ({"N32", "N2", "Отчет…", 1646}) and the main window's
// language pass.
#include "texts/languagefill.h"
#include "texts/mainformtexts.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

using vls::TextTable;

const QMap<int, QString>& Slot(int slot) { return vls::BuiltInTexts::Embedded().slot(slot); }

// Number -> the first source file that asks for it.
QMap<int, QString> NumbersTheCodeUses() {
  static const QRegularExpression call(
      QStringLiteral("\\b(?:[A-Za-z_]*[Tt]ext(?:Or|In)?|T|t)\\(\\s*(?:[A-Za-z_]+\\s*,\\s*)?(\\d{1,4})\\s*[,)]"));
  static const QRegularExpression chosen(
      QStringLiteral("\\b(?:[A-Za-z_]*[Tt]ext(?:Or|In)?|T|t)\\([^()\"]*\\?\\s*(\\d{1,4})\\s*:\\s*(\\d{1,4})\\s*\\)"));
  static const QRegularExpression named(QStringLiteral("\\bk?Text[A-Za-z0-9_]*\\s*=\\s*(\\d{1,4})\\b"));
  static const QRegularExpression constant(QStringLiteral("\\bTextId\\s+\\w+\\{(\\d{1,4})\\}"));
  static const QRegularExpression row(
      QStringLiteral("\"[^\"\\n]*[\\x{0400}-\\x{04FF}][^\"\\n]*\"\\s*\\)?\\s*,\\s*(\\d{1,4})\\s*[})]"));
  static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
  const QDir root(QStringLiteral(VLS_SOURCE_DIR));
  const QSet<QString> outside{"build", "tests", "bench", "fuzz", "resources", "scripts", "tools", "cmake"};
  QMap<int, QString> used;
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (outside.contains(folder) || folder.startsWith(QLatin1String("build"))) continue;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString code = QString::fromUtf8(file.readAll()).remove(comment);
      for (const QRegularExpression* pattern : {&call, &chosen, &named, &row, &constant})
        for (auto m = pattern->globalMatch(code); m.hasNext();) {
          const QRegularExpressionMatch match = m.next();
          for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
            const int number = match.captured(group).toInt();
            if (number < vls::TextsPerSlot && !used.contains(number)) used.insert(number, root.relativeFilePath(path));
          }
        }
    }
  }
  // The main window's language pass and the fill put these on its controls.
  const auto add = [&used](int number) {
    if (number >= 0 && !used.contains(number)) used.insert(number, QStringLiteral("the main window's texts"));
  };
  for (const vls::TextAssignment& a : vls::MainFormAssignments()) add(a.text), add(a.text2);
  for (const vls::TextAssignment& a : vls::FillCaptions()) add(a.text), add(a.text2);
  for (const vls::FilledList& list : vls::MainFormFilledLists())
    for (int number : list.texts) add(number);
  return used;
}

// Text 50 is empty in every slot: its readers clear labels with it.
const QSet<int> EmptyByDesign{50};

// What every slot must carry: the numbers the code asks for and every text
// the Russian and English slots hold.
QList<int> Wanted() {
  QSet<int> numbers;
  for (int number : NumbersTheCodeUses().keys()) numbers.insert(number);
  for (int slot : {vls::SlotRussian, vls::SlotEnglish})
    for (auto it = Slot(slot).cbegin(); it != Slot(slot).cend(); ++it) numbers.insert(it.key());
  numbers -= EmptyByDesign;
  QList<int> sorted = numbers.values();
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

bool HasLatinLetter(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(),
                     [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// Words a language writes as English does. A text equal to the English one is
// the slot's own only when each of its words is such a word or a code (one
// letter, a word with a digit, an abbreviation in capitals).
const QMap<int, QSet<QString>>& Cognates() {
  static const QMap<int, QSet<QString>> words = [] {
    const auto set = [](const char* list) {
      QSet<QString> s;
      for (const QString& w : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts)) s.insert(w);
      return s;
    };
    const QSet<QString> everywhere = set("OK ok E-mail Microsoft Office Open AutoCad AutoCAD Excel Spline cm mm m m2");
    const QSet<QString> french =
        set("Angle Angles Arc Article Client Clients Construction Contour Date Design Dimensions Documents Ellipse Fax "
            "Image Information Logo Message Page Plan Plus Points Port Position Production Rectangle Segment Texture "
            "Total Triangle Version visible invisible Correction Note Transport Service Stock Film Coefficient "
            "NOMENCLATURE Multitexture Text");
    const QSet<QString> spanish =
        set("Balance Color Director Error Error: No Plan Rectangular Total Diagonal visible invisible Fax Logo "
            "transversal longitudinal base Text");
    const QSet<QString> german =
        set("Export Fax Information Logo Manager Minus Name Parallel Plan Plus Port Radius Segment Ellipse Server "
            "Status Text Version Start Import Service Design Reserve");
    const QSet<QString> polish = set("Dealer Login Logo Minus Plan Plus Port Status");
    QMap<int, QSet<QString>> m;
    for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) m[slot] = everywhere;
    m[2] |= french;
    m[3] |= french;
    m[4] |= spanish;
    m[5] |= german;
    m[6] |= polish;
    return m;
  }();
  return words;
}

bool IsCode(const QString& word) {
  if (word.size() == 1) return true;
  if (std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); })) return true;
  return word.size() <= 5 && word == word.toUpper() && HasLatinLetter(word);
}

bool OwnWords(int slot, const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[\\s,;=()/+*\"|]+"));
  for (QString word : text.split(separators, Qt::SkipEmptyParts)) {
    while (word.endsWith(u'.') || word.endsWith(u':') || word.endsWith(u'-')) word.chop(1);
    if (word.isEmpty() || !HasLatinLetter(word) || IsCode(word)) continue;
    if (!Cognates()[slot].contains(word) && !Cognates()[slot].contains(word.toLower()) &&
        !Cognates()[slot].contains(word.left(1).toUpper() + word.mid(1)))
      return false;
  }
  return true;
}

TEST(UsedTextNumbers, EveryNumberTheCodeAsksForHasATextInEverySlot) {
  TextTable table;
  vls::FillLanguageTable(table, vls::BuiltInTexts::Embedded(), {});
  const QMap<int, QString> used = NumbersTheCodeUses();
  ASSERT_GT(used.size(), 500) << "the sources were not found under " << VLS_SOURCE_DIR;
  ASSERT_TRUE(used.contains(313));
  QStringList missing;
  for (auto it = used.cbegin(); it != used.cend(); ++it) {
    if (EmptyByDesign.contains(it.key())) continue;
    for (int slot = 0; slot < vls::LanguageSlotCount; ++slot)
      if (table.textIn(slot, vls::TextId::FromNumber(it.key())).isEmpty())
        missing << QStringLiteral("text %1 in slot %2 (asked for in %3)").arg(it.key()).arg(slot).arg(it.value());
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// Each slot carries its own text, not the English one the fill would lend it,
// and a Latin slot holds no Cyrillic (nor a Cyrillic slot an English text).
TEST(UsedTextNumbers, EverySlotHoldsItsOwnTextInItsLanguage) {
  QStringList findings;
  for (int number : Wanted()) {
    const QString english = Slot(vls::SlotEnglish).value(number);
    for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) {
      const QString text = Slot(slot).value(number);
      const QString where = QStringLiteral("slot %1, text %2 \"%3\"").arg(slot).arg(number).arg(text);
      if (text.isEmpty()) {
        findings << QStringLiteral("slot %1, text %2: missing (Russian \"%3\")")
                        .arg(slot)
                        .arg(number)
                        .arg(Slot(vls::SlotRussian).value(number));
        continue;
      }
      const bool cyrillicSlot = slot == vls::SlotRussian || slot == vls::SlotUkrainian;
      if (!cyrillicSlot && HasCyrillic(text)) findings << where + QStringLiteral(": Cyrillic in a Latin slot");
      if (cyrillicSlot && HasLatinLetter(text) && !HasCyrillic(text) && !OwnWords(slot, text))
        findings << where + QStringLiteral(": English in a Cyrillic slot");
      if (slot >= vls::SlotFrench && text == english && HasLatinLetter(text) && !OwnWords(slot, text))
        findings << where + QStringLiteral(": the English text");
    }
  }
  EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(u'\n').toStdString();
}

// What a translation keeps of the Russian text: its placeholders, and the
// blank at either end that joins it to a value or name, where the English
// text has it too ("Parallèle" + "BC" read "ParallèleBC").
TEST(UsedTextNumbers, TranslationsKeepPlaceholdersAndJoiningBlanks) {
  QStringList findings;
  for (int number : Wanted()) {
    const QString russian = Slot(vls::SlotRussian).value(number);
    const QString english = Slot(vls::SlotEnglish).value(number);
    if (russian.trimmed().isEmpty()) continue;
    for (int slot = vls::SlotEnglish; slot < vls::LanguageSlotCount; ++slot) {
      const QString text = Slot(slot).value(number);
      if (text.isEmpty()) continue;
      const QString where = QStringLiteral("slot %1, text %2 \"%3\"").arg(slot).arg(number).arg(text);
      for (int n = 1; n <= 9; ++n) {
        const QString placeholder = u'%' + QString::number(n);
        if (text.count(placeholder) != russian.count(placeholder))
          findings << where + QStringLiteral(": %1 not as often as in the Russian").arg(placeholder);
      }
      if (slot == vls::SlotEnglish) continue;
      if (russian.startsWith(u' ') && english.startsWith(u' ') && !text.startsWith(u' '))
        findings << where + QStringLiteral(": lacks the leading blank");
      if (russian.endsWith(u' ') && english.endsWith(u' ') && !text.endsWith(u' '))
        findings << where + QStringLiteral(": lacks the trailing blank");
    }
  }
  EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(u'\n').toStdString();
}

}  // namespace
