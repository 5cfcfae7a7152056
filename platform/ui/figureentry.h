#pragma once
// An entry for a figure (a price, a quantity, a sum) shows its largest usual
// value whole: a row of captions and buttons beside it squeezes it no
// narrower, in any language and font. Narrower, a price of 250.00 would
// scroll and show its first digit cut.

#include <QString>

class QLineEdit;

namespace vls::ui {

// The widest figure a price or quantity entry is made for: 999 999.99 as the
// entries show it, without group separators.
inline constexpr char LargestUsualFigure[] = "999999.99";

// The width `entry` needs to show `text` whole in its font and style: the
// text, the cursor, the entry's inner and text margins and its frame.
int EntryWidthFor(const QLineEdit* entry, const QString& text);

// Keeps `entry` at least as wide as `widest` needs (a maximum width below
// that is raised to it), now and whenever its font or style changes.
void KeepFigureWhole(QLineEdit* entry, const QString& widest = QString::fromLatin1(LargestUsualFigure));

}  // namespace vls::ui
