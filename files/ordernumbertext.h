#pragma once

// The order-number text and the order label.
//
// Every order carries besides its number `numzak` a number text `numzaks`,
// made from the number, the client's (or dealer's) nick and the number prefix
// of the database. Lists, sheets, documents and exports show an order by its
// label: a kind prefix, the nick, the number text and the version, joined by
// "-". Both are built here, so that every place shows an order the same way:
// a part that is empty or only blanks is left out (an order of a client
// without a nick or prefix reads as its plain number, never "-1" or "--1").

#include <QString>

namespace vls {
struct Settings;
}

namespace vls::files {

// Characters the column `zakaz.numzaks` holds (varchar(50) on both backends).
inline constexpr int OrderNumberTextLength = 50;

// The number text of an order from its number, the nick (the dealer's nick or
// the client's name) and the prefix `sdparam.forenumzak`, by the settings
// `name_numzak` (nick in the number) and `type_k` (kind 7: no numbering):
//   nick "-" prefix "-" number, nick "-" number, prefix "-" number, number;
//   with kind 7 the nick alone, or an empty text.
// A nick or prefix of blanks only counts as none. The text always fits the
// column: the nick is shortened first, then the prefix; the number is kept
// whole. Changes nothing and cannot fail.
QString MakeOrderNumberText(int number, const QString& nick, const QString& prefix, const vls::Settings& settings);

// nick "-" prefix "-" number with blank parts left out, fitted to the column
// as above: the number text where no numbering setting applies.
QString JoinOrderNumber(const QString& nick, const QString& prefix, int number);

// The order as lists, sheets and exports name it: `kindPrefix` ("К-" for an
// order of components, "B-" for a return, or none), then the nick and the
// number text joined by "-", then "-" and the version when there is one. A
// nick that the number text already begins with (a number made with the nick
// in it) is not repeated; blank parts are left out.
QString OrderLabel(const QString& kindPrefix, const QString& nick, const QString& number, const QString& version);

}  // namespace vls::files
