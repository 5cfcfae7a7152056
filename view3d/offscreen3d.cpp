/*
 * Runs GL work in a temporary context and reads one rendered frame back as a picture.
 * WithOffscreenContext remembers the current context, makes a target (Qt's, else EGL's), and calls
 * the work while that target is current. RenderOffscreen does everything inside one such call,
 * from creating the scene to releasing it, because GL objects belong to the context they were made
 * in. Cleanup rests on destructors, so the order in which the locals are declared matters.
 */
#include "view3d/offscreen3d.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <memory>

namespace vls::view3d {

namespace {

// Puts back the context (Qt's or EGL's) that was current when it was made.
class CurrentContextKeeper {
 public:
  // EGL's state is recorded beside Qt's because a context made current directly through EGL is
  // unknown to QOpenGLContext.
  CurrentContextKeeper()
      : m_qt(QOpenGLContext::currentContext()),
        m_qtSurface(m_qt ? m_qt->surface() : nullptr),
        m_eglDisplay(eglGetCurrentDisplay()),
        m_eglDraw(eglGetCurrentSurface(EGL_DRAW)),
        m_eglRead(eglGetCurrentSurface(EGL_READ)),
        m_eglContext(eglGetCurrentContext()) {}
  ~CurrentContextKeeper() {
    // Qt's context goes first and through Qt, so that Qt's own record of the current context stays
    // right. If nothing was current before, nothing is restored.
    if (m_qt && m_qtSurface) {
      m_qt->makeCurrent(m_qtSurface);
    } else if (m_eglContext != EGL_NO_CONTEXT) {
      eglMakeCurrent(m_eglDisplay, m_eglDraw, m_eglRead, m_eglContext);
    }
  }
  CurrentContextKeeper(const CurrentContextKeeper&) = delete;
  CurrentContextKeeper& operator=(const CurrentContextKeeper&) = delete;

 private:
  QOpenGLContext* m_qt;
  QSurface* m_qtSurface;
  EGLDisplay m_eglDisplay;
  EGLSurface m_eglDraw, m_eglRead;
  EGLContext m_eglContext;
};

// A context current on a size x size target until destroyed.
class OffscreenTarget {
 public:
  // Targets are deleted through this base, so the destructor must be virtual for the derived
  // cleanup to run.
  virtual ~OffscreenTarget() = default;
};

class QtTarget : public OffscreenTarget {
 public:
  static std::unique_ptr<QtTarget> Make(int size) {
    auto t = std::unique_ptr<QtTarget>(new QtTarget);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // GlScene draws with glBegin and display lists, which a core profile does not have.
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    t->m_context.setFormat(format);
    if (!t->m_context.create()) return nullptr;
    // The surface takes the format the context really got, which may differ from the one asked
    // for; makeCurrent needs the two to be compatible.
    t->m_surface.setFormat(t->m_context.format());
    t->m_surface.create();
    if (!t->m_surface.isValid() || !t->m_context.makeCurrent(&t->m_surface)) return nullptr;
    // A framebuffer object has no depth buffer by default, and without one the scene's depth test
    // would have no effect.
    t->m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!t->m_fbo->isValid() || !t->m_fbo->bind()) {
      // The framebuffer must go while its context is still current, so this comes before
      // doneCurrent.
      t->m_fbo.reset();
      t->m_context.doneCurrent();
      return nullptr;
    }
    return t;
  }
  ~QtTarget() override {
    if (m_fbo) {
      // The work may have left another context current, and the framebuffer can be deleted only in
      // its own. After a failed Make there is no framebuffer, and this part is skipped.
      m_context.makeCurrent(&m_surface);
      m_fbo->release();
      m_fbo.reset();
    }
    m_context.doneCurrent();
  }

 private:
  QtTarget() = default;
  QOpenGLContext m_context;
  QOffscreenSurface m_surface;
  std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

class EglTarget : public OffscreenTarget {
 public:
  static std::unique_ptr<EglTarget> Make(int size) {
    auto t = std::unique_ptr<EglTarget>(new EglTarget);
    // An extension's entry point is looked up at run time; without it this kind of target is given
    // up.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) return nullptr;
    t->m_display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (t->m_display == EGL_NO_DISPLAY || !eglInitialize(t->m_display, nullptr, nullptr)) return nullptr;
    t->m_initialised = true;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still find no match, so the count is checked as well.
    if (!eglChooseConfig(t->m_display, attributes, &config, 1, &count) || count < 1) return nullptr;
    const EGLint buffer[] = {EGL_WIDTH, size, EGL_HEIGHT, size, EGL_NONE};
    t->m_surface = eglCreatePbufferSurface(t->m_display, config, buffer);
    // The API must be bound before the context is made: EGL's default is OpenGL ES, which lacks
    // the desktop calls GlScene uses.
    if (t->m_surface == EGL_NO_SURFACE || !eglBindAPI(EGL_OPENGL_API)) return nullptr;
    t->m_context = eglCreateContext(t->m_display, config, EGL_NO_CONTEXT, nullptr);
    if (t->m_context == EGL_NO_CONTEXT) return nullptr;
    if (!eglMakeCurrent(t->m_display, t->m_surface, t->m_surface, t->m_context)) return nullptr;
    return t;
  }
  ~EglTarget() override {
    if (m_display == EGL_NO_DISPLAY) return;
    // A context that is still current is destroyed only once it is let go, so it is detached
    // first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    // The display stays initialised: other users in the process may share it.
  }

 private:
  EglTarget() = default;
  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLSurface m_surface = EGL_NO_SURFACE;
  EGLContext m_context = EGL_NO_CONTEXT;
  bool m_initialised = false;
};

std::unique_ptr<OffscreenTarget> MakeTarget(int size) {
  if (auto qt = QtTarget::Make(size)) return qt;
  return EglTarget::Make(size);
}

}  // namespace

bool WithOffscreenContext(int size, const std::function<void()>& work) {
  // Declared before the target and so destroyed after it: the target first drops its own context,
  // then the previous one comes back. In the other order the target's destructor would leave no
  // context current.
  CurrentContextKeeper keep;
  std::unique_ptr<OffscreenTarget> target = MakeTarget(size);
  if (!target) return false;
  work();
  return true;
}

QImage RenderOffscreen(const SceneContent& content, const ViewState& view, int size, GlScene::Filters filters,
                       QString* error) {
  QImage picture;
  bool readBack = false;
  const bool made = WithOffscreenContext(size, [&] {
    GlScene scene;
    scene.Create(content, view.FloorPicture, view.WallPicture, filters, size, size);
    scene.DrawFrame(view);
    glFlush();
    // Empties the error queue, so that the check after glReadPixels tells of the reading alone and
    // not of an earlier drawing call.
    while (glGetError() != GL_NO_ERROR) {
    }
    picture = QImage(size, size, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    readBack = glGetError() == GL_NO_ERROR;
    // The scene's destructor frees nothing itself, so the release has to happen here, while the
    // context is current.
    scene.Release();
  });
  if (!made || !readBack) {
    // The text names the step that failed: "OpenGL" when no context could be made, "glReadPixels"
    // when the frame was drawn but not read.
    if (error) *error = made ? QStringLiteral("glReadPixels") : QStringLiteral("OpenGL");
    return {};
  }
  // The first row read back is the picture's bottom row.
  return picture.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

bool OffscreenRenderingAvailable() {
  CurrentContextKeeper keep;
  // A small target is really made and dropped again, before the keeper restores the context. The
  // answer is not stored, so each call pays for the attempt.
  return MakeTarget(16) != nullptr;
}

}  // namespace vls::view3d
