// Every text number the program's code asks for has a text in every
// language slot. Text 313 was missing from the Russian slot: after the fifth
// failed login an empty box came up and the program quit without a word.
// The numbers are found where the code names them: the calls that take a
// text by number (text(313), T(677, ...), Text(1531, ...)) and the named
// text numbers (constexpr int TextTooManyFailures = 313).
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

using vls::TextTable;

// Number -> the first source file that asks for it.
QMap<int, QString> NumbersTheCodeUses() {
  static const QRegularExpression call(
      QStringLiteral("\\b(?:[A-Za-z_]*[Tt]ext(?:Or|In)?|T|t)\\(\\s*(?:[A-Za-z_]+\\s*,\\s*)?(\\d{1,4})\\s*[,)]"));
  static const QRegularExpression named(QStringLiteral("\\bk?Text[A-Za-z0-9_]*\\s*=\\s*(\\d{1,4})\\b"));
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
      for (const QRegularExpression* pattern : {&call, &named})
        for (auto m = pattern->globalMatch(code); m.hasNext();) {
          const int number = m.next().captured(1).toInt();
          if (number < vls::TextsPerSlot && !used.contains(number)) used.insert(number, root.relativeFilePath(path));
        }
    }
  }
  return used;
}

TEST(UsedTextNumbers, EveryNumberTheCodeAsksForHasATextInEverySlot) {
  TextTable table;
  vls::FillLanguageTable(table, vls::BuiltInTexts::Embedded(), {});
  const QMap<int, QString> used = NumbersTheCodeUses();
  ASSERT_GT(used.size(), 500) << "the sources were not found under " << VLS_SOURCE_DIR;
  ASSERT_TRUE(used.contains(313));
  const QSet<int> emptyByDesign{50};
  QStringList missing;
  for (auto it = used.cbegin(); it != used.cend(); ++it) {
    if (emptyByDesign.contains(it.key())) continue;
    for (int slot = 0; slot < vls::LanguageSlotCount; ++slot)
      if (table.textIn(slot, it.key()).isEmpty())
        missing << QStringLiteral("text %1 in slot %2 (asked for in %3)").arg(it.key()).arg(slot).arg(it.value());
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

}  // namespace
