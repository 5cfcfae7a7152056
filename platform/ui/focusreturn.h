#pragma once
// A dialog that is hidden rather than destroyed when it closes (one the
// program keeps to open again) would stay the application's active window:
// the keys typed next would go to the hidden dialog, and the window under it
// would take none until another dialog was opened and closed (the start-up
// splash, hidden under the main window, is the first such window). When the
// active window hides, its owner, if shown, becomes the active window again;
// a window without an owner hands the keys to the program's main window. A
// window whose activation, asked for as it was shown, arrives after it hid
// hands them on the same way.

class QApplication;
class QWidget;

namespace vls::ui {

// Watches every window of the application as it hides. Installed once per
// application; a later call names the main window anew.
void ReturnFocusToOwners(QApplication& application, QWidget* mainWindow);

}  // namespace vls::ui
