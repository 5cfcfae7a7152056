// What the main window shows in a language other than English holds no
// English: its captions, menus, columns and lists, the tips of its tool bars,
// the card's summary lines and the texts a walk found English. A word of a
// text that the English text of the same number also has (or begins with,
// "Prepay" of "Prepayment") is English left in, unless the languages share it
// or it names a thing (a program, a file type).
#include "texts/mainformtexts.h"
#include "tests/texts/catalogue_numbers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The numbers the main window shows besides its language pass: the tool
// tips of the shapes, construction and card bars, the card's summary, and
// texts once found English in another slot.
const Range ShownByTheWindows[] = {
    {0, 6},       {40, 40},     {143, 143},   {248, 248},   {332, 332},   {351, 353},   {356, 356},   {359, 359},
    {362, 364},   {373, 373},   {376, 376},   {457, 457},   {464, 464},   {477, 477},   {519, 523},   {559, 575},
    {601, 602},   {617, 617},   {810, 812},   {912, 912},   {927, 927},   {943, 943},   {987, 988},   {1046, 1046},
    {1051, 1051}, {1111, 1111}, {1134, 1134}, {1166, 1166}, {1250, 1250}, {1259, 1259}, {1284, 1284}, {1298, 1299},
    {1330, 1330}, {1394, 1394}, {1451, 1451}, {1577, 1577}, {1621, 1622}, {2756, 2760},
};

// Words the languages share with English, and the names of things.
const QSet<QString>& Shared() {
  static const QSet<QString> words = [] {
    QSet<QString> w;
    for (const char* word :
         {// French
          "absolu", "angle", "angles", "arc", "article", "base", "calcul", "centre", "client", "clients",
          "construction", "contour", "date", "description", "figure", "dimensions", "documents", "ellipse", "face",
          "film", "image", "invisible", "longitudinal", "montage", "multitexture", "non", "notes", "page", "photo",
          "plan", "point", "position", "production", "questions", "rectangle", "rotation", "segment", "texture",
          "textures", "total", "transport", "transversal", "triangle", "type", "visible",
          // Spanish
          "balance", "color", "control", "editor", "perpendicular", "rectangular",
          // German
          "absolut", "archiv", "beginn", "export", "figur", "import", "name", "office", "parallel", "radius", "reserve",
          "server", "textur",
          // Polish
          "element",
          // every language, abbreviations and names
          "int", "ext", "apply", "fax", "mail", "email", "split", "android", "excel", "youtube", "velunaris", "tarvel",
          "zendarick"})
      w.insert(QString::fromLatin1(word));
    return w;
  }();
  return words;
}

// A name is written with a capital inside it or in capitals (AutoCAD,
// CorelDraw, DXF); the patterns of a file filter are no words.
bool IsName(const QString& word) {
  for (qsizetype i = 1; i < word.size(); ++i)
    if (word.at(i).isUpper()) return true;
  return false;
}

QStringList Words(const QString& text) {
  QString read = text;
  if (read.contains(u'|')) {
    const QStringList parts = read.split(u'|');
    read.clear();
    for (qsizetype i = 0; i < parts.size(); i += 2) read += parts.at(i) + u' ';
  }
  static const QRegularExpression pattern(QStringLiteral("\\*\\.\\w+"));
  read.remove(pattern);
  static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
  QStringList words;
  for (auto it = word.globalMatch(read); it.hasNext();) words << it.next().captured();
  return words;
}

// The words of `text` that its English text has too.
QStringList EnglishIn(const QString& text, const QString& english) {
  const QStringList theirs = Words(english);
  QStringList found;
  for (const QString& w : Words(text)) {
    const QString lower = w.toLower();
    if (IsName(w) || Shared().contains(lower)) continue;
    for (const QString& e : theirs)
      if (e.toLower() == lower || (lower.size() >= 5 && e.toLower().startsWith(lower))) {
        found << w;
        break;
      }
  }
  return found;
}

TEST(NoEnglishLeft, TheTextsTheMainWindowShowsAreInTheirOwnLanguage) {
  QSet<int> shown = Numbers(std::span(ShownByTheWindows));
  for (const vls::TextAssignment& a : vls::MainFormAssignments()) {
    if (a.text >= 0) shown.insert(a.text);
    if (a.text2 >= 0) shown.insert(a.text2);
  }
  for (const vls::FilledList& list : vls::MainFormFilledLists())
    for (int number : list.texts) shown.insert(number);
  QStringList left;
  for (int slot = 2; slot < vls::LanguageSlotCount; ++slot)
    for (int number : shown) {
      const QStringList english = EnglishIn(Slot(slot).value(number), Slot(1).value(number));
      if (!english.isEmpty())
        left << QStringLiteral("%1/%2 \"%3\": %4")
                    .arg(slot)
                    .arg(number)
                    .arg(Slot(slot).value(number), english.join(QStringLiteral(", ")));
    }
  left.sort();
  EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(u'\n'));
}

// The check itself: it finds the English a walk found, and passes the
// cognates and names.
TEST(NoEnglishLeft, TheCheckFindsEnglishAndPassesCognatesAndNames) {
  const struct {
    const char* text;
    const char* english;
    bool found;
  } cases[] = {
      {"Add-ins/Complements: ", "Add-ins: ", true},
      {"Prepay", "Prepayment", true},
      {"List Shaders", "Textures List", true},
      {"Plik Velunaris|*.vlq|File Tarvel|*.trq", "File Velunaris|*.vlq|File Tarvel|*.trq", true},
      {"Vorauszahlung", "Prepayment", false},
      {"Rectangle", "Rectangle", false},
      {"Fichier SVG CorelDraw|*.svg", "File SVG CorelDraw|*.svg", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!EnglishIn(QString::fromUtf8(c.text), QString::fromUtf8(c.english)).isEmpty(), c.found) << c.text;
}

}  // namespace
