#pragma once
// The 3D view window ("3D эскиз потолка"): the GL area with the ceiling, the
// floor and two walls, the tool bar with print and exit, and the panel with
// the floor and wall pictures, their wrapping up-downs and the check box of
// the mounting elements. The window reads its scene from its host each time
// it is shown; the mouse goes to the camera's state machine and the GL area
// only draws. Printing renders the scene again off screen at 2000 x 2000 and
// prints it on one page below a title, the logo and two caption lines.

#include "view3d/glscene.h"
#include "view3d/page3d.h"
#include "view3d/print3d.h"
#include "view3d/sceneload.h"
#include "view3d/viewcontrols.h"

#include <QDialog>
#include <QOpenGLWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::print {
class DirectDocument;
}

namespace vls::view3d::ui {

// What the window needs of the main window.
class View3DHost {
 public:
  virtual ~View3DHost() = default;
  virtual SceneInput Scene() = 0;                                     // the current drawing, read when shown
  virtual Page3DInput Page() = 0;                                     // the page's texts and logo, read when printing
  virtual std::unique_ptr<vls::print::DirectDocument> Printer() = 0;  // null: no printer
  virtual vls::print::SheetGeometry ScreenGeometry() = 0;
};

class TFormOpenGL;

// The GL area: forwards the mouse to the camera and draws the scene.
class GLArea : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit GLArea(TFormOpenGL& form, QWidget* parent);
  ~GLArea() override;
  // The scene was loaded again: the GL objects are made again before the next frame.
  void SceneChanged() { m_sceneChanged = true; }
  void FloorPictureChanged();
  void WallPictureChanged();
  // Releases the GL objects with the context current.
  void ReleaseGl();

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  TFormOpenGL& m_form;
  GlScene m_scene;
  bool m_sceneChanged = false;
};

class TFormOpenGL : public QDialog {
  Q_OBJECT
 public:
  TFormOpenGL(const vls::TextTable& texts, vls::Prompt& prompt, View3DHost& host, QWidget* owner);
  ~TFormOpenGL() override;

  // --- controls (names of the design)
  QToolBar* ToolBarCommands;
  QToolButton *ToolButtonPrint, *ToolButtonExit;
  QWidget* PanelOptions;
  QLabel *LabelFloor, *LabelWalls, *ImageFloor, *ImageWalls;
  QSpinBox *UpDownFloor, *UpDownWalls;
  QCheckBox* CheckBoxMounting;
  GLArea* GLView;

  ViewState View;
  ViewControls Controls{View};
  const SceneContent& Content() const { return m_content; }
  Page3DPrinter& PagePrinter() { return m_pagePrinter; }
  // The picture of the last print (kept until the next one).
  const QImage& LastPrintPicture() const { return m_lastPicture; }

  // Reads the current drawing and rebuilds the scene.
  void LoadScene();
  // The print command; true when the page was printed. A failure is reported once.
  bool ToolButtonPrintClick();
  void UpDownFloorClick();
  void UpDownWallsClick();

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  const vls::TextTable& m_texts;
  vls::Prompt& m_prompt;
  View3DHost& m_host;
  SceneContent m_content;
  Page3DPrinter m_pagePrinter;
  QImage m_lastPicture;
};

}  // namespace vls::view3d::ui
