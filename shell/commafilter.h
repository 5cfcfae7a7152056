#pragma once

class QLineEdit;

namespace vls::shell {

// Number edits of the main window take "," typed by the user as ".", so a
// decimal comma from the keyboard becomes the decimal point the readers
// expect. Every other key passes unchanged (letters are not refused).
void InstallCommaToPoint(QLineEdit* edit);

}  // namespace vls::shell
