/*
 * Reads numbered, quoted texts, one per line, into a map for each language slot, and quotes texts
 * in the same format. Embedded() loads the slots' resources through ParseTextData, which hands
 * each quoted part to ParseQuoted. That happens once per process, and callers then share one
 * constant object. ParseAhead only starts the same load early on a worker thread. A resource that
 * can't be opened or parsed ends the program.
 */
#include "texts/textdata.h"

#include "texts/texttable.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vls {

namespace {

// `from` is the index of the opening quote, and the closing quote must be the last character of
// the line. `out` is written only on success, `why` only on failure.
bool ParseQuoted(QStringView line, qsizetype from, QString* out, QString* why) {
  if (from >= line.size() || line.at(from) != u'"') {
    *why = QStringLiteral("text must begin with a double quote");
    return false;
  }
  // Most texts hold no escape: they are taken whole, without a pass per character.
  const QStringView body = line.sliced(from + 1);
  const qsizetype plainEnd = body.indexOf(u'"');
  if (plainEnd >= 0 && !body.first(plainEnd).contains(u'\\')) {
    if (from + 1 + plainEnd + 1 != line.size()) {
      *why = QStringLiteral("characters after the closing quote");
      return false;
    }
    *out = body.first(plainEnd).toString();
    return true;
  }
  QString text;
  qsizetype i = from + 1;
  while (i < line.size()) {
    const QChar c = line.at(i);
    if (c == u'"') {
      if (i + 1 != line.size()) {
        *why = QStringLiteral("characters after the closing quote");
        return false;
      }
      *out = text;
      return true;
    }
    if (c != u'\\') {
      text.append(c);
      ++i;
      continue;
    }
    // A lone backslash at the end of the line leaves the loop and is reported as a missing closing
    // quote.
    if (i + 1 >= line.size()) break;
    const QChar e = line.at(i + 1);
    i += 2;
    switch (e.unicode()) {
      case '\\':
        text.append(u'\\');
        break;
      case '"':
        text.append(u'"');
        break;
      case 'n':
        text.append(u'\n');
        break;
      case 't':
        text.append(u'\t');
        break;
      case 'r':
        text.append(u'\r');
        break;
      case 'u': {
        bool ok = false;
        const uint code = line.mid(i, 4).toUInt(&ok, 16);
        // mid() returns fewer characters near the end of the line, and two digits would still
        // convert, hence the check of the length.
        if (!ok || line.mid(i, 4).size() != 4) {
          *why = QStringLiteral("\\u needs four hexadecimal digits");
          return false;
        }
        // One escape gives one UTF-16 unit; a character above U+FFFF takes two, a surrogate pair.
        text.append(QChar(char16_t(code)));
        i += 4;
        break;
      }
      default:
        *why = QStringLiteral("unknown escape \\%1").arg(e);
        return false;
    }
  }
  *why = QStringLiteral("missing closing quote");
  return false;
}

const char* const SlotFiles[LanguageSlotCount] = {
    "slot0-ru", "slot1-en", "slot2-fr", "slot3-fr", "slot4-es", "slot5-de", "slot6-pl", "slot7-uk",
};

}  // namespace

// Stops at the first bad line. `texts` is cleared at the start and then keeps the entries read
// before that line, so use it only when this returns true. `error` may be null.
bool ParseTextData(const QByteArray& utf8, QMap<int, QString>* texts, QString* error) {
  texts->clear();
  const QString all = QString::fromUtf8(utf8);
  const QStringView data(all);
  qsizetype n = 0;  // the line's number less one
  // With `<=`, data ending in a newline gives one last empty line, which is skipped; `start` then
  // passes the size and the loop ends.
  for (qsizetype start = 0; start <= data.size(); ++n) {
    qsizetype end = data.indexOf(u'\n', start);
    if (end < 0) end = data.size();
    QStringView line = data.sliced(start, end - start);
    start = end + 1;
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const auto fail = [&](const QString& why) {
      if (error) *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
      return false;
    };
    qsizetype digits = 0;
    while (digits < line.size() && line.at(digits).isDigit() && line.at(digits).unicode() < 128) ++digits;
    if (digits == 0 || digits > 4 || digits >= line.size() || line.at(digits) != u' ')
      return fail(QStringLiteral("expected a text number and a blank"));
    const int number = line.first(digits).toInt();
    if (number >= TextsPerSlot)
      return fail(QStringLiteral("text number %1 outside 0..%2").arg(number).arg(TextsPerSlot - 1));
    // The files list their numbers in ascending order: each goes in at the end.
    const bool ascending = texts->isEmpty() || texts->lastKey() < number;
    // When the number is above the last key it can't be present, so the lookup is needed only for
    // numbers out of order.
    if (!ascending && texts->contains(number)) return fail(QStringLiteral("text number %1 given twice").arg(number));
    QString text, why;
    if (!ParseQuoted(line, digits + 1, &text, &why)) return fail(why);
    if (ascending)
      texts->insert(texts->cend(), number, text);
    else
      texts->insert(number, text);
  }
  return true;
}

// The result fits on one line, as ParseTextData needs: a raw newline would split the text in two.
QString QuoteTextData(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '"':
        out += QStringLiteral("\\\"");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0xA0 || c.unicode() == 0x2007 || c.unicode() == 0x202F ||
            c.unicode() == 0xFEFF)
          out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        else
          out += c;
    }
  }
  out += u'"';
  return out;
}

QString BuiltInTexts::ResourcePath(int slot) {
  return QStringLiteral(":/texts/%1.txt").arg(QLatin1String(SlotFiles[ValidLanguageSlot(slot)]));
}

const BuiltInTexts& BuiltInTexts::Embedded() {
  static const BuiltInTexts texts = [] {
    BuiltInTexts loaded;
    for (int slot = 0; slot < LanguageSlotCount; ++slot) {
      QFile file(ResourcePath(slot));
      // Reported if the file doesn't open; a parse failure replaces it with the line and reason.
      QString error = QStringLiteral("resource missing");
      if (!file.open(QIODevice::ReadOnly) || !ParseTextData(file.readAll(), &loaded.slots_[slot], &error)) {
        std::fprintf(stderr, "built-in texts %s: %s\n", qPrintable(ResourcePath(slot)), qPrintable(error));
        std::abort();
      }
    }
    return loaded;
  }();
  return texts;
}

void BuiltInTexts::ParseAhead() {
  // The parse is the static initialisation inside Embedded(): a caller that
  // comes while it runs waits for it. The worker is joined at exit, so the
  // program never ends under a parse in progress.
  struct Worker {
    std::thread thread{[] { Embedded(); }};
    ~Worker() {
      if (thread.joinable()) thread.join();
    }
  };
  // Constructed on the first call, so later calls start no second thread.
  static Worker worker;
}

}  // namespace vls
