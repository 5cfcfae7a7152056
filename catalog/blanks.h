#pragma once
// Blank handling of catalogue texts: a "blank" is any character up to U+0020
// (space and the control characters), as the stored names and exchange files
// were written by a system that trimmed exactly those.

#include <QString>

namespace catalog {

inline bool IsBlankChar(QChar c) { return c.unicode() <= 0x20; }

// The text without leading and trailing blanks.
inline QString TrimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && IsBlankChar(s[b])) ++b;
  while (e > b && IsBlankChar(s[e - 1])) --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

// True when the text is empty or holds only blanks.
inline bool IsBlank(const QString& s) {
  for (QChar c : s)
    if (!IsBlankChar(c)) return false;
  return true;
}

}  // namespace catalog
