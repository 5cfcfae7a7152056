#pragma once
// How the views of the built drawing join the running program: the
// multi-texture page "TabMulti", the order preview beside the order card and
// the scheme picture (both repainted by every drawing reload), the contour
// dialogs, and the construction tab's buttons of the windows that rework a
// drawing (disabled while those windows do not exist).

#include "construct/drawing/multiparts.h"

#include <QImage>
#include <QPointer>

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

class MultiTextureTab;

// What the reload stages of the views keep for the running program, handed
// among the editor's registrations (parts.hooks.of<DrawingViews>()).
struct DrawingViews {
  QImage ImageBmp;                  // the scheme picture of the last build
  QPointer<MultiTextureTab> multi;  // the multi-texture page once it is made
};

void RegisterDrawingViews(vls::shell::ShellParts& parts);

// The running program's views, and its multi-texture page (null before it is made).
DrawingViews& FindDrawingViews(const vls::shell::ShellParts& parts);
MultiTextureTab* FindMultiTextureTab(const vls::shell::ShellParts& parts);

// The cells of the multi-texture page's parts grid as it shows them.
QList<QStringList> MultiPartsGrid(const vls::shell::ShellParts& parts);

}  // namespace vls::editor::ui
