#pragma once
// Qt's raster painting (Qt 6.4) hands every span fill of more than 96 lines
// to the global thread pool in segments of 64 lines, and the painting thread
// sleeps until they are done; image scaling and conversion do the same. A
// window paint makes hundreds of such fills, most of them a tall frame line
// or a grid column of a few hundred pixels. Where an idle core takes a
// millisecond or more to wake (virtual machines and terminal servers, where
// this program often runs), each wait costs far more than its fill, and the
// main window took twice as long to paint as its work.
//
// While RunPaintFillsOnCallingThread(true) holds, that work of the global pool
// runs on the thread that asked for it, in the same order and before the call
// returns, as Qt's own wait makes it do. Work given to any other pool, and all
// work while it is off, goes to Qt's pool as before.

namespace vls::ui {

void RunPaintFillsOnCallingThread(bool on);
bool PaintFillsRunOnCallingThread();

}  // namespace vls::ui
