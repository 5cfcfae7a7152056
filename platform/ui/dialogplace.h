#pragma once
// A dialog kept between uses opens at one place: centred on its owner's
// window, and kept on the owner's screen. Left to themselves, Qt and the
// window manager place a window shown again by guesses of its frame, so a
// kept dialog came back some way off, lower each first time again.

class QDialog;

namespace vls::ui {

// From now on, every time `dialog` shows it stands centred on its owner's
// window (on its screen when it has no owner).
void OpenCentredOnOwner(QDialog& dialog);

}  // namespace vls::ui
