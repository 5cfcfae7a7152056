#include "print/memolines.h"

#include <QFont>
#include <QFontMetrics>

namespace vls::print {

QStringList WrapMemoLines(const QString& text, int width, const std::function<int(const QString&)>& measure) {
  QStringList lines;
  if (text.isEmpty()) return lines;
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& paragraph : normal.split(u'\n')) {
    QString line;
    const QStringList words = paragraph.split(u' ');
    for (qsizetype w = 0; w < words.size(); ++w) {
      QString word = words[w];
      const QString candidate = w == 0 ? word : line + u' ' + word;
      if (measure(candidate) <= width) {
        line = candidate;
        continue;
      }
      // The word goes to the next line; the blank that broke the line stays behind.
      if (w > 0 && !line.isEmpty()) {
        lines << line;
        line.clear();
      }
      // A word wider than the box is broken where it no longer fits.
      while (!word.isEmpty() && measure(word) > width) {
        int fit = 1;
        while (fit < word.size() && measure(word.left(fit + 1)) <= width) ++fit;
        lines << word.left(fit);
        word = word.mid(fit);
      }
      line = word;
    }
    lines << line;
  }
  return lines;
}

QStringList MemoLines(const QString& text, int width) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(MemoFontPixels);
  const QFontMetrics metrics(font);
  return WrapMemoLines(text, width, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

}  // namespace vls::print
