#pragma once
// Every window of the program opens at least as wide as its title: a dialog
// whose controls are narrower than its caption would show the caption cut in
// its title bar ("Добави…лиента"), in whichever language the caption comes.
// So does every column of a list: a column narrower than its title shows the
// title cut at both ends ("ype of Paymen").

class QApplication;
class QHeaderView;
class QWidget;

namespace vls::ui {

// The width a window needs for its title in the title bar: the caption in the
// bold font title bars use, the window's icon and its three buttons.
int TitleWidth(const QWidget* window);

// The width column `section` of a header needs for its whole title: the
// title in the font the header draws it with, the style's margins and the
// sort mark when the header shows one.
int ColumnTitleWidth(const QHeaderView& header, int section);

// Keeps every column of a horizontal header at least as wide as its title:
// now, and whenever the program sets a width, adds columns or changes a
// title (a new interface language). A column the user drags narrower by hand
// stays as the user leaves it, and so do columns the header sizes itself
// (sized to their contents, or all stretched alike). The one stretched
// column of a list that the others leave narrower than its title takes the
// rest itself, never less than its title (see KeepColumnWide). A later call
// on the same header measures its columns again.
void KeepColumnTitlesWhole(QHeaderView& header);

// Column `section` takes the width the header's other columns leave, but
// never less than its title and `leastChars` average characters of the
// header's font: on a list of many columns the list scrolls sideways rather
// than squeeze the column (a name beside a dozen prices) into a few letters.
// It follows the list's and the other columns' sizes.
void KeepColumnWide(QHeaderView& header, int section, int leastChars = 0);

// Watches every window of the application as it is shown or retitled and
// widens one that is narrower than its title (never beyond the screen); the
// column titles of every list it shows are kept whole as well. Once per
// application; later calls do nothing.
void KeepTitlesWhole(QApplication& application);

}  // namespace vls::ui
