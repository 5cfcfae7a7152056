#pragma once
// How the views of the built drawing join the running program: the
// multi-texture page "TabMulti", the order preview beside the order card and
// the scheme picture (both repainted by every drawing reload), the contour
// dialogs, and the construction tab's buttons of the windows that rework a
// drawing (disabled while those windows do not exist).

#include "construct/drawing/multiparts.h"

#include <QImage>
#include <QObject>

class QWidget;

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

class MultiTextureTab;

// What the reload stages of the views keep for the main window.
class DrawingViews : public QObject {
  Q_OBJECT
 public:
  explicit DrawingViews(QObject* parent);
  QImage ImageBmp;  // the scheme picture of the last build
};

void RegisterDrawingViews(vls::shell::ShellParts& parts);

MultiTextureTab* FindMultiTextureTab(QObject* mainWindow);
DrawingViews* FindDrawingViews(QObject* mainWindow);

// The cells of the multi-texture page's parts grid as it shows them.
QList<QStringList> MultiPartsGrid(QObject* mainWindow);

}  // namespace vls::editor::ui
