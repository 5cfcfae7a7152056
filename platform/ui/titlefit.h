#pragma once
// Every window of the program opens at least as wide as its title: a dialog
// whose controls are narrower than its caption would show the caption cut in
// its title bar ("Добави…лиента"), in whichever language the caption comes.

class QApplication;
class QWidget;

namespace vls::ui {

// The width a window needs for its title in the title bar: the caption in the
// bold font title bars use, the window's icon and its three buttons.
int TitleWidth(const QWidget* window);

// Watches every window of the application as it is shown or retitled and
// widens one that is narrower than its title (never beyond the screen).
// Once per application; later calls do nothing.
void KeepTitlesWhole(QApplication& application);

}  // namespace vls::ui
