/*
 * Converts text to and from Windows-1251 through two lookup tables that are filled on first use
 * and only read afterwards, so a missing converter costs characters but raises no error.
 */
#include "platform/codepage.h"

#include <QHash>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace vls {
namespace {

// Windows-1251 is a single-byte code page, so the conversion is a table built
// once from the C library's converter.
struct Cp1251Tables {
  std::array<char16_t, 256> toUnicode{};
  QHash<char16_t, char> fromUnicode;

  Cp1251Tables() {
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1251");
    for (int b = 0; b < 256; ++b) {
      // Stays U+FFFD when the byte has no mapping, or when iconv did not open and the byte is 0x80
      // or above.
      char16_t unit = 0xFFFD;
      if (cd != reinterpret_cast<iconv_t>(-1)) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Two of the four bytes left means exactly one UTF-16 unit was written, low byte first:
        // 0xC0 gives 0x10 0x04, so U+0410.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2)
          unit = static_cast<char16_t>(out[0] | (out[1] << 8));
        // Back to the initial state, so a rejected byte cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      } else if (b < 0x80) {
        unit = static_cast<char16_t>(b);
      }
      toUnicode[static_cast<std::size_t>(b)] = unit;
      // U+FFFD is kept out, so it encodes as "?" and not as some undefined byte.
      if (unit != 0xFFFD) fromUnicode.insert(unit, static_cast<char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

const Cp1251Tables& tables() {
  static const Cp1251Tables t;
  return t;
}

}  // namespace

QString fromCp1251(QByteArrayView bytes) {
  const auto& map = tables().toUnicode;
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* dst = out.data();
  // Without the unsigned cast, bytes from 0x80 up could index negatively where char is signed.
  for (qsizetype i = 0; i < bytes.size(); ++i) dst[i] = QChar(map[static_cast<unsigned char>(bytes[i])]);
  return out;
}

QByteArray toCp1251(QStringView text) {
  const auto& map = tables().fromUnicode;
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      out.append(static_cast<char>(u));
      continue;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
      ++i;  // one character, one "?"
    // For a pair, u is still the high surrogate, which the table lacks.
    const auto it = map.constFind(u);
    out.append(it != map.cend() ? *it : '?');
  }
  return out;
}

}  // namespace vls
