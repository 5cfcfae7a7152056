#include "texts/filefilter.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

using namespace vls;

TEST(FileFilter, PairsBecomeQtNameFilters) {
  const struct {
    QString text;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("Файл Velunaris|*.vlq|Файл SVG CorelDraw|*.svg"),
       {QStringLiteral("Файл Velunaris (*.vlq)"), QStringLiteral("Файл SVG CorelDraw (*.svg)")}},
      // Several patterns, and the trailing separator of the picture filter.
      {QStringLiteral("Images (*.png,*.gif;)|*.png;*.gif;|Images (*.bmp)|*.bmp|"),
       {QStringLiteral("Images (*.png *.gif)"), QStringLiteral("Images (*.bmp)")}},
      // A description that names its own patterns shows them once.
      {QStringLiteral("Picture (*.jpg)|*.jpg| CNC GCode (* .cnc) |*.cnc|Text (plain)|*.txt"),
       {QStringLiteral("Picture (*.jpg)"), QStringLiteral("CNC GCode (*.cnc)"),
        QStringLiteral("Text (plain) (*.txt)")}},
      // Blanks around the separator and inside a pattern.
      {QStringLiteral("Référence 2 | * .ziz | Référence 1C | * .ini"),
       {QStringLiteral("Référence 2 (*.ziz)"), QStringLiteral("Référence 1C (*.ini)")}},
      {QString(), {}},
      {QStringLiteral("description without pattern"), {}},
      {QStringLiteral("empty pattern||File|*.vlq"), {QStringLiteral("File (*.vlq)")}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameFiltersFromFilterText(c.text), c.expected) << c.text.toStdString();
}
