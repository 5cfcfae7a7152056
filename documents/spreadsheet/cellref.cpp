/*
 * Converts cell addresses between text and numbers and rewrites the references inside formulas
 * without parsing their grammar. ShiftRows and OffsetRelative share one scanner, RewriteRefs,
 * which copies the text and hands the references found by ReadRef to a callback that edits them in
 * place. FormulaFromR1C1 scans on its own, since brackets split its references into several words.
 * Nothing is kept between calls apart from a constant table of function names.
 */
#include "documents/spreadsheet/cellref.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace vls::documents {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// A dollar sign and a dot belong to a word, so "$B$14" is cut out in one piece and "A1.5" is
// refused whole instead of yielding A1.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

QString AddressText(const CellAddress& a) {
  QString out;
  if (a.columnAbsolute) out += u'$';
  out += ColumnLetters(a.column);
  if (a.rowAbsolute) out += u'$';
  out += QString::number(a.row);
  return out;
}

struct RefToken {
  QString sheet;  // unquoted; empty without a prefix
  CellAddress first;
  std::optional<CellAddress> last;
};

// Reads a reference (cell or cell range) starting at `pos`; on success returns
// the position after it.
std::optional<int> ReadRef(const QString& s, int pos, RefToken& token) {
  const int n = s.size();
  int j = pos;
  while (j < n && IsWordChar(s[j])) ++j;
  auto first = ParseCellName(QStringView(s).mid(pos, j - pos));
  // A bracket after the word makes it a function: LOG10 would otherwise read as column LOG, row
  // 10, which lies inside the sheet.
  if (!first || (j < n && s[j] == u'(')) return std::nullopt;
  token.first = *first;
  token.last.reset();
  if (j < n && s[j] == u':') {
    int k = j + 1;
    while (k < n && IsWordChar(s[k])) ++k;
    // If the part after the colon is no cell, `j` stays on the colon: the first cell counts alone
    // and the caller copies the rest.
    if (auto second = ParseCellName(QStringView(s).mid(j + 1, k - j - 1)); second && !(k < n && s[k] == u'(')) {
      token.last = *second;
      j = k;
    }
  }
  return j;
}

// Copies `text`, handing every cell reference outside string literals to
// `edit`, which may change it in place.
QString RewriteRefs(const QString& s, const std::function<void(RefToken&)>& edit) {
  QString out;
  const int n = s.size();
  int i = 0;
  auto put = [&](RefToken& t, const QString& prefix) {
    edit(t);
    out += prefix + AddressText(t.first);
    if (t.last) out += u':' + AddressText(*t.last);
  };
  while (i < n) {
    const QChar c = s[i];
    // Inside a literal a doubled quote is part of the text, not its end. Without a closing quote
    // the rest is copied as it stands.
    if (c == u'"') {
      int j = i + 1;
      while (j < n) {
        if (s[j] == u'"') {
          if (j + 1 < n && s[j + 1] == u'"') {
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      out += s.mid(i, j - i);
      i = j;
      continue;
    }
    if (c == u'\'') {
      int j = i + 1;
      QString name;
      while (j < n) {
        if (s[j] == u'\'') {
          if (j + 1 < n && s[j + 1] == u'\'') {
            // The name holds one apostrophe for the doubled one, so it compares equal to the plain
            // sheet name; the copied prefix keeps both.
            name += u'\'';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        name += s[j++];
      }
      if (j < n && s[j] == u'!') {
        RefToken t;
        t.sheet = name;
        const QString prefix = s.mid(i, j + 1 - i);
        if (auto end = ReadRef(s, j + 1, t)) {
          put(t, prefix);
          i = *end;
        } else {
          out += prefix;
          i = j + 1;
        }
      } else {
        out += s.mid(i, j - i);
        i = j;
      }
      continue;
    }
    if (IsWordChar(c)) {
      int j = i;
      while (j < n && IsWordChar(s[j])) ++j;
      RefToken t;
      if (j < n && s[j] == u'!') {
        t.sheet = s.mid(i, j - i);
        const QString prefix = s.mid(i, j + 1 - i);
        if (auto end = ReadRef(s, j + 1, t)) {
          put(t, prefix);
          i = *end;
        } else {
          out += prefix;
          i = j + 1;
        }
      } else if (auto end = ReadRef(s, i, t)) {
        put(t, QString());
        i = *end;
      } else {
        // Copying the whole word keeps its tail from being read as a reference, as A1 in "TaxA1"
        // would be.
        out += s.mid(i, j - i);
        i = j;
      }
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Function names of a Russian spreadsheet program in the English form the file keeps.
QString EnglishFunctionName(const QString& name) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("СУММ"), QStringLiteral("SUM")},
      {QStringLiteral("ОКРУГЛ"), QStringLiteral("ROUND")},
      {QStringLiteral("ЕСЛИ"), QStringLiteral("IF")},
      {QStringLiteral("СУММЕСЛИ"), QStringLiteral("SUMIF")},
      {QStringLiteral("СЧЁТ"), QStringLiteral("COUNT")},
      {QStringLiteral("СЧЕТ"), QStringLiteral("COUNT")},
      {QStringLiteral("МАКС"), QStringLiteral("MAX")},
      {QStringLiteral("МИН"), QStringLiteral("MIN")},
      {QStringLiteral("СРЗНАЧ"), QStringLiteral("AVERAGE")},
      {QStringLiteral("ПРОИЗВЕД"), QStringLiteral("PRODUCT")},
      {QStringLiteral("ОКРУГЛВВЕРХ"), QStringLiteral("ROUNDUP")},
      {QStringLiteral("ОКРУГЛВНИЗ"), QStringLiteral("ROUNDDOWN")},
      {QStringLiteral("СЦЕПИТЬ"), QStringLiteral("CONCATENATE")},
  };
  return names.value(name.toUpper(), name);
}

}  // namespace

// Base 26 without a zero digit, hence the minus one at each step. For 28, 27 % 26 gives B and 27 /
// 26 leaves 1, which gives A; the letters come out last first and are reversed to AB. A column
// below 1 writes nothing and returns 0. No terminating zero is written, so callers must use the
// count.
int ColumnLettersInto(int column, char* out) {
  char reversed[kMaxColumnLetters];
  int n = 0;
  for (; column > 0 && n < kMaxColumnLetters; column = (column - 1) / 26) reversed[n++] = char('A' + (column - 1) % 26);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

QString ColumnLetters(int column) {
  char letters[kMaxColumnLetters];
  return QString::fromLatin1(letters, ColumnLettersInto(column, letters));
}

// AB is 1 * 26 + 2 = 28. Three letters reach ZZZ = 18278, beyond kMaxColumn, so the upper limit is
// left to the caller.
int ColumnNumber(QStringView letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (QChar c : letters) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n;
}

QString CellName(int row, int column) { return ColumnLetters(column) + QString::number(row); }

std::optional<CellAddress> ParseCellName(QStringView name) {
  CellAddress a;
  int i = 0;
  const int n = name.size();
  if (i < n && name[i] == u'$') {
    a.columnAbsolute = true;
    ++i;
  }
  const int letters = i;
  while (i < n && name[i].isLetter() && name[i].unicode() < 128) ++i;
  a.column = ColumnNumber(name.mid(letters, i - letters));
  if (a.column == 0 || a.column > kMaxColumn) return std::nullopt;
  if (i < n && name[i] == u'$') {
    a.rowAbsolute = true;
    ++i;
  }
  const int digits = i;
  while (i < n && name[i].isDigit() && name[i].unicode() < 128) ++i;
  // The digits must end the name, so "B14x" is no cell. Seven digits suffice for kMaxRow and keep
  // toInt far from overflow.
  if (i != n || i == digits || i - digits > 7) return std::nullopt;
  a.row = name.mid(digits).toInt();
  if (a.row < 1 || a.row > kMaxRow) return std::nullopt;
  return a;
}

QString CellRange::name() const {
  const QString a = CellName(firstRow, firstColumn);
  if (firstRow == lastRow && firstColumn == lastColumn) return a;
  return a + u':' + CellName(lastRow, lastColumn);
}

bool CellRange::contains(int row, int column) const {
  return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

// Corners may come in any order: "D14:B2" gives rows 2 to 14 and columns 2 to 4, the order
// contains() relies on. A single cell serves as both corners.
std::optional<CellRange> ParseRange(QStringView text) {
  const qsizetype colon = text.indexOf(u':');
  auto a = ParseCellName(colon < 0 ? text : text.left(colon));
  auto b = colon < 0 ? a : ParseCellName(text.mid(colon + 1));
  if (!a || !b) return std::nullopt;
  return CellRange{std::min(a->row, b->row), std::min(a->column, b->column), std::max(a->row, b->row),
                   std::max(a->column, b->column)};
}

QString ShiftRows(const QString& text, const QString& ownSheet, const RowInsertion& ins) {
  if (ins.count <= 0) return text;
  return RewriteRefs(text, [&](RefToken& t) {
    const bool ours = t.sheet.isEmpty() ? (!ownSheet.isEmpty() && ownSheet.compare(ins.sheet, Qt::CaseInsensitive) == 0)
                                        : t.sheet.compare(ins.sheet, Qt::CaseInsensitive) == 0;
    if (!ours) return;
    if (!t.last) {
      // With 2 rows inserted at 5, A5 becomes A7 and A4 stays. The cap keeps the row on the sheet.
      if (t.first.row >= ins.at) t.first.row = std::min(t.first.row + ins.count, kMaxRow);
      return;
    }
    // References to the corners, not copies: a range may be written upside down, "A9:A3", and its
    // corners must move without changing places in the text.
    CellAddress& top = t.first.row <= t.last->row ? t.first : *t.last;
    CellAddress& bottom = t.first.row <= t.last->row ? *t.last : t.first;
    if (top.row >= ins.at) {
      top.row = std::min(top.row + ins.count, kMaxRow);
      bottom.row = std::min(bottom.row + ins.count, kMaxRow);
    } else if (bottom.row >= ins.at) {
      bottom.row = std::min(bottom.row + ins.count, kMaxRow);
    } else if (ins.growBlockFirst > 0 && bottom.row == ins.at - 1 && top.row <= ins.growBlockFirst) {
      // With at 13, count 2 and growBlockFirst 12, E10:E12 ends on the copied row and becomes
      // E10:E14; a plain insertion leaves it alone.
      bottom.row = std::min(bottom.row + ins.count, kMaxRow);
    }
  });
}

// Each corner and each axis moves on its own: 3 rows down, "$B2" becomes "$B5" and "E$2:E5"
// becomes "E$2:E8". A sheet prefix makes no difference.
QString OffsetRelative(const QString& formula, int rows, int columns) {
  auto move = [&](CellAddress& a) {
    if (!a.rowAbsolute && a.row + rows >= 1 && a.row + rows <= kMaxRow) a.row += rows;
    if (!a.columnAbsolute && a.column + columns >= 1 && a.column + columns <= kMaxColumn) a.column += columns;
  };
  return RewriteRefs(formula, [&](RefToken& t) {
    move(t.first);
    if (t.last) move(*t.last);
  });
}

QString FormulaFromR1C1(const QString& formula, int row, int column) {
  QString out;
  const QString& s = formula;
  const int n = s.size();
  int i = 0;
  // One part "R[-1]", "R5" or "R": true and the value when read.
  auto readPart = [&](int& pos, QChar letter, int base, int& value, bool& absolute) {
    // `pos` moves only when the part is read. A bare letter means the formula's own row or column,
    // so in E13 "RC[-2]" is row 13, column 5 - 2 = 3, that is C13.
    if (pos >= n || s[pos].toUpper() != letter) return false;
    int p = pos + 1;
    absolute = false;
    value = base;
    if (p < n && s[p] == u'[') {
      const int close = s.indexOf(u']', p);
      bool ok = false;
      const int delta = close < 0 ? 0 : s.mid(p + 1, close - p - 1).toInt(&ok);
      if (!ok) return false;
      value = base + delta;
      p = close + 1;
    } else if (p < n && s[p].isDigit()) {
      int q = p;
      while (q < n && s[q].isDigit()) ++q;
      // A number too large for int reads as 0, which the later test for at least 1 turns away.
      value = s.mid(p, q - p).toInt();
      absolute = true;
      p = q;
    }
    pos = p;
    return true;
  };
  while (i < n) {
    const QChar c = s[i];
    if (c == u'"') {
      int j = s.indexOf(u'"', i + 1);
      while (j >= 0 && j + 1 < n && s[j + 1] == u'"') j = s.indexOf(u'"', j + 2);
      j = j < 0 ? n : j + 1;
      out += s.mid(i, j - i);
      i = j;
      continue;
    }
    if (IsWordChar(c) && (i == 0 || !IsWordChar(s[i - 1]))) {
      int p = i;
      int r = 0, col = 0;
      bool rAbs = false, cAbs = false;
      // The column part starts where the row part ended. A lone "R5", a word such as ROUND and a
      // target above row 1 (R[-3]C in row 2 gives -1) fail here and go on as ordinary words.
      if (readPart(p, u'R', row, r, rAbs) && readPart(p, u'C', column, col, cAbs) &&
          !(p < n && (IsWordChar(s[p]) || s[p] == u'(')) && r >= 1 && col >= 1) {
        out += AddressText(CellAddress{r, col, rAbs, cAbs});
        i = p;
        continue;
      }
      int j = i;
      while (j < n && IsWordChar(s[j])) ++j;
      const QString word = s.mid(i, j - i);
      // Only a word directly before a bracket is translated, so a defined name spelled like a
      // function stays.
      out += j < n && s[j] == u'(' ? EnglishFunctionName(word) : word;
      i = j;
      continue;
    }
    // The Russian argument separator.
    out += c == u';' ? QChar(u',') : c;
    ++i;
  }
  return out;
}

}  // namespace vls::documents
