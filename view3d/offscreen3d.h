#pragma once
// One frame of the 3D scene rendered off screen, in a GL context of its own
// with a framebuffer of size x size pixels with depth and stencil: the lists
// and textures are built again in that context, the pixels read back with
// glReadPixels and turned into an upright picture. The print path uses it,
// so the printed picture does not depend on the window's size.
//
// The context is Qt's (an offscreen surface and a framebuffer object) where
// the platform gives one; on a platform without GL windows (a headless
// session) it is a surfaceless EGL context with a pixel buffer of the same
// size, which Mesa's software renderer provides. Whatever context was
// current before is current again afterwards, on every path.

#include "view3d/glscene.h"

#include <QImage>
#include <QString>

#include <functional>

namespace vls::view3d {

inline constexpr int PrintPictureSide = 2000;

// The picture, or a null image with `error` set when no context could be made.
QImage RenderOffscreen(const SceneContent& content, const ViewState& view, int size, GlScene::Filters filters,
                       QString* error = nullptr);

// Runs `work` with an off-screen context of size x size current; false when
// none could be made. The previous context is current again afterwards.
bool WithOffscreenContext(int size, const std::function<void()>& work);

// Whether an off-screen context can be made here at all.
bool OffscreenRenderingAvailable();

}  // namespace vls::view3d
