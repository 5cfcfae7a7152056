#pragma once
// The scan code of a user's badge, printed by the badge printer and read back
// by the scanner. The code is the decimal number of (id_man XOR BadgeKey1)
// followed at once by the decimal number of (id_man XOR BadgeKey2); the scanner
// reads the first four characters back through BadgeKey1.
//
// BadgeKey1 = 0x1000 turns every id_man from 1 to 4095 into a number of exactly
// four digits (4097 to 8191), so the first four characters are always the whole
// first number.

#include <QString>
#include <QStringView>

namespace vls::orders {

inline constexpr int BadgeKey1 = 0x1000;
inline constexpr int BadgeKey2 = 0x5A5A;
// The largest id_man a badge can carry.
inline constexpr int MaxBadgeUserId = 0x0FFF;

// The badge code of a user; empty for an id_man outside 1 to MaxBadgeUserId,
// which no badge can carry.
QString BadgeCodeText(int idMan);

// The id_man a scanned code stands for: its first four characters read as a
// number (leading blanks and a sign allowed, 0 when there are no digits),
// combined with BadgeKey1.
int BadgeUserId(QStringView code);

}  // namespace vls::orders
