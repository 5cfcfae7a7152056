#pragma once
// Windows-1251, the 8-bit code page of the files and peers this system exchanges
// texts with. Texts live as QString in memory and are converted only at the
// border, through these two functions.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vls {

// Bytes in Windows-1251 to text. The one byte the code page leaves undefined
// (0x98) becomes U+FFFD.
QString fromCp1251(QByteArrayView bytes);

// Text to Windows-1251. A character without a code in the page becomes "?"
// (one "?" per character, also for characters outside the Basic Multilingual
// Plane).
QByteArray toCp1251(QStringView text);

}  // namespace vls
