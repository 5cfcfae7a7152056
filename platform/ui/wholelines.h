#pragma once
// A list narrower than its lines (the shapes and mounting tabs' element
// lists beside their drawing) shows a line it cuts whole in a tip when the
// mouse rests on it.

class QAbstractItemView;

namespace vls::ui {

// Installs the tip on `view`: only a line its column cuts gets one.
void ShowCutLinesOnHover(QAbstractItemView* view);

}  // namespace vls::ui
