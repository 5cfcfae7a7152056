#pragma once
// The lines a word-wrapping notes box shows for a text: the notes for the
// mounting crew and the warranty terms print as their boxes display them, so
// a long paragraph breaks where the box breaks it. Computed from the text, the
// box's width and its font's metrics, never read from a window.

#include <QString>
#include <QStringList>

#include <functional>

namespace vls::print {

// Widths of the boxes at 96 dots per inch: the crew notes (241 pixels) and the
// warranty terms (533 pixels less the vertical scroll bar).
inline constexpr int NotesBoxWidth = 241;
inline constexpr int TermsBoxWidth = 533 - 17;
// The boxes' font: Arial, 11 pixels high.
inline constexpr int MemoFontPixels = 11;

// Breaks each paragraph of `text` at blanks so that no line is wider than
// `width` as `measure` gives it; a word wider than the box is broken between
// characters. An empty paragraph stays an empty line; an empty text has none.
QStringList WrapMemoLines(const QString& text, int width, const std::function<int(const QString&)>& measure);

// The same with the boxes' own font at 96 dots per inch.
QStringList MemoLines(const QString& text, int width);

}  // namespace vls::print
