#pragma once
// Qt's raster painting (Qt 6.4) hands every span fill of 96 lines or more to
// the global thread pool in segments of about 64 lines, and the painting
// thread sleeps until all of them are done; image scaling and conversion do
// the same. A window paint makes hundreds of such fills, most of them a tall
// frame line or a grid column of a few hundred pixels. Where an idle core
// takes a millisecond or more to wake (virtual machines and terminal servers,
// where this program often runs), each wait costs far more than its fill, and
// the main window took twice as long to paint as its work.
//
// While RunPaintFillsOnCallingThread(true) holds, the work the GUI thread
// gives the global pool runs on the GUI thread before the call returns. Qt
// waits for every segment before it goes on, and the segments write lines of
// their own, so the pixels are the same. The price: a large image scaled or
// converted on the GUI thread (a picture imported) uses one core instead of
// several, a few milliseconds more. Other threads, other pools, and all work
// while it is off go to Qt's pool as before.

namespace vls::ui {

void RunPaintFillsOnCallingThread(bool on);
bool PaintFillsRunOnCallingThread();
// Whether this program's replacement is the one Qt Gui calls (the executable
// must export it; a link that hides it leaves Qt's own).
bool PaintFillsReplacementInPlace();

}  // namespace vls::ui
