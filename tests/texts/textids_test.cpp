// The named text numbers: each name stands for a text the table holds, one
// name a number, and the code outside the tests fetches its texts by name.
// A name for a number the table lacks would show an empty caption in every
// language; two names for one number let a fix reach one reader only.
#include "texts/textdata.h"
#include "construct/textids.h"
#include "images/textids.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <type_traits>

namespace {

// A number does not become a text id by itself: a text id is a name of the
// header (or a number taken from data, said so with FromNumber).
static_assert(!std::is_convertible_v<int, vls::TextId>);
// Nor does a text id pass for a number: an index, a count or a field that
// went through a text id would otherwise compile.
static_assert(!std::is_convertible_v<vls::TextId, int>);
static_assert(vls::txt::OK.number() == 368 && vls::TextId::FromNumber(368).number() == 368);

const QString SourceDir = QStringLiteral(VLS_SOURCE_DIR);

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The headers of the names: texts/textids.h and the textids.h of each
// subsystem that asks for texts first.
QStringList NameHeaders() {
  QStringList out;
  for (const QString& folder : QDir(SourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (folder.startsWith(QLatin1String("build")) || folder.startsWith(u'.') || folder == QLatin1String("tests"))
      continue;
    QDirIterator it(SourceDir + u'/' + folder, {QStringLiteral("textids.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
  }
  return out;
}

// Name -> number, as the headers write them; a name written twice is kept
// once per header in `twice`.
QMap<QString, int> NamedNumbers(QStringList* twice = nullptr) {
  static const QRegularExpression named(QStringLiteral("inline constexpr TextId (\\w+)\\{(\\d+)\\};"));
  QMap<QString, int> out;
  for (const QString& path : NameHeaders()) {
    const QString header = Read(path);
    for (auto m = named.globalMatch(header); m.hasNext();) {
      const auto match = m.next();
      if (twice && out.contains(match.captured(1))) *twice << match.captured(1);
      out.insert(match.captured(1), match.captured(2).toInt());
    }
  }
  return out;
}

TEST(TextIds, EveryNameStandsForATextOfTheTable) {
  const QMap<QString, int> named = NamedNumbers();
  ASSERT_GT(named.size(), 100) << "the textids.h headers were not read under " << VLS_SOURCE_DIR;
  const auto& texts = vls::BuiltInTexts::Embedded();
  QStringList missing;
  for (auto it = named.cbegin(); it != named.cend(); ++it)
    if (!texts.slot(vls::SlotRussian).contains(it.value()) || !texts.slot(vls::SlotEnglish).contains(it.value()))
      missing << QStringLiteral("%1{%2}").arg(it.key()).arg(it.value());
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

TEST(TextIds, OneNameANumber) {
  QMap<int, QString> byNumber;
  QStringList twice;
  const QMap<QString, int> named = NamedNumbers(&twice);
  for (auto it = named.cbegin(); it != named.cend(); ++it) {
    if (byNumber.contains(it.value())) twice << byNumber.value(it.value()) + u'/' + it.key();
    byNumber.insert(it.value(), it.key());
  }
  EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
}

// The header's constants are what the code compiles against: one checked here
// by value, so the reading above and the compiled header agree.
TEST(TextIds, TheCompiledConstantsAreTheHeadersNumbers) {
  const QMap<QString, int> named = NamedNumbers();
  EXPECT_EQ(named.value(QStringLiteral("OK"), -1), vls::txt::OK.number());
  EXPECT_EQ(named.value(QStringLiteral("Cancel"), -1), vls::txt::Cancel.number());
  EXPECT_EQ(vls::TextId::FromNumber(368), vls::txt::OK);
}

// A failed comparison of text ids names the texts by their numbers, and an
// answer of no text says so.
TEST(TextIds, AFailureNamesTheTextByItsNumber) {
  EXPECT_EQ(testing::PrintToString(vls::txt::OK), "text 368");
  EXPECT_EQ(testing::PrintToString(std::optional<vls::TextId>(vls::txt::OK)), "(text 368)");
  EXPECT_EQ(testing::PrintToString(std::optional<vls::TextId>()), "(nullopt)");
}

// A fetch by a bare number, or a number made a text id in place, outside the
// header: the names are the one place a text's number is written.
TEST(TextIds, TheCodeFetchesNoTextByABareNumber) {
  static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
  static const QRegularExpression bare(QStringLiteral("(?<![\\w.>])(?:text|Text|m_text)\\(\\s*\\d{1,4}\\s*[,)]"));
  static const QRegularExpression onReceiver(
      QStringLiteral("\\b(?:\\w+)\\s*(?:\\.|->)\\s*(?:text|Text|m_text)\\(\\s*\\d{1,4}\\s*[,)]"));
  static const QRegularExpression inPlace(QStringLiteral("\\bTextId\\s*[({]\\s*\\d"));
  // Not the text table: the CAD reader's group values (head.Text(2)) and a
  // Qt item's column (item->text(0)).
  static const QSet<QString> otherTexts{QStringLiteral("head"), QStringLiteral("e")};
  static const QRegularExpression qtItem(QStringLiteral("item"), QRegularExpression::CaseInsensitiveOption);
  const QSet<QString> outside{"build", "tests", "bench", "fuzz", "resources", "scripts", "tools", "cmake", "docs"};
  QStringList found;
  for (const QString& folder : QDir(SourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (outside.contains(folder) || folder.startsWith(QLatin1String("build")) || folder.startsWith(u'.')) continue;
    QDirIterator it(SourceDir + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = QDir(SourceDir).relativeFilePath(path);
      if (relative.endsWith(QLatin1String("/textids.h")) || relative == QLatin1String("texts/textid.h")) continue;
      const QStringList lines = Read(path).split(u'\n');
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString code = QString(lines[i]).remove(comment);
        bool hit = bare.match(code).hasMatch() || inPlace.match(code).hasMatch();
        for (auto m = onReceiver.globalMatch(code); m.hasNext();) {
          const QString receiver =
              m.next().captured(0).section(QRegularExpression(QStringLiteral("\\s*(\\.|->)")), 0, 0);
          if (!otherTexts.contains(receiver) && !qtItem.match(receiver).hasMatch()) hit = true;
        }
        if (hit) found << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(lines[i].trimmed());
      }
    }
  }
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace

namespace {

// A text of the table followed by a colon the code adds: "Client:" where the
// first French slot writes "Client :". Such a colon goes through
// CaptionColon (texts/languagefill.h), which sets it as the slot's texts do.
TEST(TextIds, NoCaptionGetsItsColonFromTheCode) {
  static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
  static const QRegularExpression added(QStringLiteral(
      "\\b(?:text|Text|T|m_text|Word|DocumentText)\\((?:[^()]|\\([^()]*\\))*\\)\\s*\\+\\s*"
      "(?:u':'|QLatin1Char\\(':'\\)|QChar\\(':'\\)|QStringLiteral\\(\": ?\"\\)|QLatin1String\\(\": ?\"\\))"));
  // Left as they are: a stored movement's name, which other programs read
  // back as written; the workbooks and their template dialog, whose texts
  // come without the slot.
  const QSet<QString> kept{
      QStringLiteral("stock/movements/transfer.cpp"),  QStringLiteral("documents/calcsheet.cpp"),
      QStringLiteral("documents/fullcalc.cpp"),        QStringLiteral("finance/invoicedocument.cpp"),
      QStringLiteral("finance/shippingdocuments.cpp"), QStringLiteral("documents/reports/paymentsreport.cpp")};
  const QSet<QString> outside{"build", "tests", "bench", "fuzz", "resources", "scripts", "tools", "cmake", "docs"};
  QStringList found;
  for (const QString& folder : QDir(SourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (outside.contains(folder) || folder.startsWith(QLatin1String("build")) || folder.startsWith(u'.')) continue;
    QDirIterator it(SourceDir + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = QDir(SourceDir).relativeFilePath(path);
      if (kept.contains(relative)) continue;
      const QStringList lines = Read(path).split(u'\n');
      for (qsizetype i = 0; i < lines.size(); ++i)
        if (added.match(QString(lines[i]).remove(comment)).hasMatch())
          found << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(lines[i].trimmed());
    }
  }
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
