/*
 * Shows an order's ceiling in a 3D dialog and prints it. Each showing loads the scene from the
 * host into m_content and flags the GL area, which builds its GL objects from that content when it
 * next paints. Mouse events go to Controls, which changes View; the GL area draws from View, and
 * the up-downs and the check box write to it too. Printing renders the same content and View off
 * screen, then sends the page to the host's printer. GL objects are released on close, on
 * destruction and with the context.
 */
#include "view3d/ui/tformopengl.h"

#include "platform/ui/toolicon.h"
#include "platform/prompt.h"
#include "print/printrun.h"
#include "clients/textids.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "view3d/textids.h"
#include "texts/texttable.h"
#include "view3d/offscreen3d.h"
#include "view3d/pictures3d.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOpenGLContext>
#include <QSpinBox>
#include <QSurfaceFormat>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::view3d::ui {

namespace {

constexpr TextId Text3DCaption = txt::ThreeDDraft;        // "3D эскиз потолка"
constexpr TextId TextPrint = txt::PrintMulti;             // "Печать"
constexpr TextId TextExit = txt::Exit;                    // "Выйти"
constexpr TextId TextFloor = txt::Floor;                  // "Пол"
constexpr TextId TextWalls = txt::Walls;                  // "Стены"
constexpr TextId TextMounting = txt::MountingComponents;  // "Монтажные элементы"
constexpr TextId TextPrintFailed = txt::ThreeDDraftCouldNot;  // "Не удалось напечатать 3D-эскиз: %1"
constexpr TextId TextNoPrinter = txt::NoPrinterAvailable;  // "Нет принтера для печати"
constexpr TextId TextNoOffscreen =
    txt::OpenGLPictureCouldNot;  // "Не удалось построить изображение для печати (OpenGL)"
constexpr TextId TextPdfWritten = txt::PDFFileWritten;  // "Файл PDF записан: %1"
// Shown instead of TextPrintFailed when the print result names a file that could not be written;
// %1 takes its path.
constexpr TextId TextNotWritten = txt::FileNotWrittenNothingPrinted;
constexpr TextId TextSentToPrinter = txt::ThreeDDraftSentPrinter;

constexpr int PanelWidth = 116;
// Side of the square picture boxes in pixels, and the height of the up-downs beside them, so the
// two line up.
constexpr int ThumbSide = 69;

QSurfaceFormat CompatibilityFormat() {
  QSurfaceFormat f;
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(2, 1);
  f.setDepthBufferSize(24);
  f.setStencilBufferSize(8);
  return f;
}

// A middle or extra button becomes Other, which Press ignores, so it starts no drag.
MouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return MouseButton::Left;
  if (b == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Other;
}

// The aspect ratio is ignored so that the picture fills the square; one that is not square is
// stretched.
QPixmap Thumb(const QImage& picture) {
  return QPixmap::fromImage(picture.scaled(ThumbSide, ThumbSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

GLArea::GLArea(TFormOpenGL& form, QWidget* parent) : QOpenGLWidget(parent), m_form(form) {
  setObjectName(QStringLiteral("GLView"));
  // The format has to be set before the widget gets its context, so it is done here and not in
  // initializeGL.
  setFormat(CompatibilityFormat());
  setMinimumSize(200, 200);
}

// Runs while m_scene and the widget's context still exist; the base class destroys the context
// after this body.
GLArea::~GLArea() { ReleaseGl(); }

// GL objects can only be deleted with their context current, hence the makeCurrent. Nothing is
// done before the scene is built or without a context, so close and both destructors can call this
// in turn. It leaves no context current, so painting code must not call it.
void GLArea::ReleaseGl() {
  if (!m_scene.Created() || !context()) return;
  makeCurrent();
  m_scene.Release();
  doneCurrent();
}

void GLArea::initializeGL() {
  // The objects go with the context, whichever of the two ends first.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GLArea::ReleaseGl, Qt::UniqueConnection);
  // The scene is sized in device pixels, while width() and height() are logical: 400 x 300 at a
  // ratio of 1.5 becomes 600 x 450.
  const qreal r = devicePixelRatioF();
  m_scene.Create(m_form.Content(), m_form.View.FloorPicture, m_form.View.WallPicture, GlScene::Filters::Window,
                 int(width() * r), int(height() * r));
  // The scene now matches the form's content, so a load that came before this call does not make
  // the first paint build it again.
  m_sceneChanged = false;
}

void GLArea::resizeGL(int w, int h) {
  const qreal r = devicePixelRatioF();
  m_scene.Resize(int(w * r), int(h * r));
}

// Rebuilding waits until here because Qt has made the context current by now. The reload only sets
// a flag, so several reloads between two frames cost one rebuild.
void GLArea::paintGL() {
  if (m_sceneChanged) {
    // The scene is released directly, since ReleaseGl would end with doneCurrent and leave the
    // drawing below without a context.
    m_scene.Release();
    initializeGL();
  }
  m_scene.DrawFrame(m_form.View);
}

void GLArea::FloorPictureChanged() {
  // Before the scene is built there is no texture to replace, and nothing is lost: initializeGL
  // reads the chosen picture from View.
  if (!m_scene.Created() || !context()) return;
  makeCurrent();
  m_scene.SetFloorPicture(m_form.View.FloorPicture);
  doneCurrent();
}

void GLArea::WallPictureChanged() {
  if (!m_scene.Created() || !context()) return;
  makeCurrent();
  m_scene.SetWallPicture(m_form.View.WallPicture);
  doneCurrent();
}

void GLArea::mousePressEvent(QMouseEvent* e) {
  m_form.Controls.Press(ButtonOf(e->button()), int(e->position().x()), int(e->position().y()));
}

void GLArea::mouseMoveEvent(QMouseEvent* e) {
  // Controls works on the form's View, so true means that the camera changed and a repaint is due.
  if (m_form.Controls.Move(int(e->position().x()), int(e->position().y()))) update();
}

void GLArea::mouseReleaseEvent(QMouseEvent*) { m_form.Controls.Release(); }

void GLArea::wheelEvent(QWheelEvent* e) {
  if (m_form.Controls.Wheel(e->angleDelta().y())) update();
  // Accepted even when nothing changed, so the wheel event does not travel on to the dialog.
  e->accept();
}

// The page printer is built from the host's screen geometry, which relies on m_host being declared
// before m_pagePrinter in the class.
TFormOpenGL::TFormOpenGL(const vls::TextTable& texts, vls::Prompt& prompt, View3DHost& host, QWidget* owner)
    : QDialog(owner), m_texts(texts), m_prompt(prompt), m_host(host), m_pagePrinter(m_host.ScreenGeometry()) {
  setObjectName(QStringLiteral("FormOpenGL"));
  setWindowTitle(m_texts.text(Text3DCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(788, 647);
  QFont arial = font();
  arial.setFamily(QStringLiteral("Arial"));
  setFont(arial);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  ToolBarCommands = new QToolBar(this);
  ToolBarCommands->setObjectName(QStringLiteral("ToolBar1"));
  ToolBarCommands->setFixedHeight(29);
  auto button = [this](const char* name, const QString& caption, vls::TextId hint) {
    auto* b = new QToolButton(ToolBarCommands);
    b->setObjectName(QLatin1StringView(name));
    b->setText(caption);
    b->setToolTip(m_texts.text(hint));
    ToolBarCommands->addWidget(b);
    return b;
  };
  // Shown as its icon; the caption is what assistive tools read out.
  ToolButtonPrint = button("ToolButton1", m_texts.text(TextPrint), TextPrint);
  vls::ui::SetToolIcon(ToolButtonPrint, QStringLiteral("print"));
  ToolBarCommands->addSeparator();
  ToolButtonExit = button("ToolButton2", QStringLiteral("✕"), TextExit);
  outer->addWidget(ToolBarCommands);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  GLView = new GLArea(*this, this);
  body->addWidget(GLView, 1);

  PanelOptions = new QWidget(this);
  PanelOptions->setObjectName(QStringLiteral("Panel1"));
  // At least the designed width; wider only when a language's caption of the check box needs it.
  PanelOptions->setMinimumWidth(PanelWidth);
  // A fixed width policy keeps the panel at its size hint, so the extra width of a maximised
  // window goes to the GL area.
  PanelOptions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* panel = new QVBoxLayout(PanelOptions);
  QFont bold = arial;
  bold.setBold(true);
  bold.setPixelSize(12);
  // Builds one caption, thumbnail and up-down row and hands the widgets back through the reference
  // parameters, which are the form's public members.
  auto picturesRow = [&](const char* labelName, vls::TextId labelText, QLabel*& label, const char* imageName,
                         QLabel*& image, const char* upDownName, QSpinBox*& upDown, int count) {
    label = new QLabel(m_texts.text(labelText), PanelOptions);
    label->setObjectName(QLatin1StringView(labelName));
    label->setFont(bold);
    panel->addWidget(label);
    auto* row = new QHBoxLayout;
    image = new QLabel(PanelOptions);
    image->setObjectName(QLatin1StringView(imageName));
    image->setFixedSize(ThumbSide, ThumbSide);
    image->setFrameShape(QFrame::Box);
    row->addWidget(image);
    upDown = new QSpinBox(PanelOptions);
    upDown->setObjectName(QLatin1StringView(upDownName));
    // Positions run from 0 to count - 1 and wrap: with 4 pictures, up from 3 gives 0 and down from
    // 0 gives 3.
    upDown->setRange(0, count - 1);
    upDown->setWrapping(true);
    upDown->setFixedSize(40, ThumbSide);
    row->addWidget(upDown);
    panel->addLayout(row);
  };
  picturesRow("Label1", TextFloor, LabelFloor, "Image1", ImageFloor, "UpDown1", UpDownFloor, FloorPictureCount);
  picturesRow("Label2", TextWalls, LabelWalls, "Image2", ImageWalls, "UpDown2", UpDownWalls, WallPictureCount);
  CheckBoxMounting = new QCheckBox(m_texts.text(TextMounting), PanelOptions);
  CheckBoxMounting->setObjectName(QStringLiteral("CheckBox1"));
  panel->addWidget(CheckBoxMounting);
  panel->addStretch(1);
  body->addWidget(PanelOptions);
  outer->addLayout(body, 1);

  // The up-downs start at 0 and send no signal for that, so the first thumbnails are set by hand.
  ImageFloor->setPixmap(Thumb(FloorPicture(0)));
  ImageWalls->setPixmap(Thumb(WallPicture(0)));

  connect(ToolButtonPrint, &QToolButton::clicked, this, [this] { ToolButtonPrintClick(); });
  // Closing, rather than just hiding, sends the close event in which the GL objects are released.
  connect(ToolButtonExit, &QToolButton::clicked, this, &QDialog::close);
  connect(UpDownFloor, &QSpinBox::valueChanged, this, [this] { UpDownFloorClick(); });
  connect(UpDownWalls, &QSpinBox::valueChanged, this, [this] { UpDownWallsClick(); });
  // Only the flag changes, so a repaint is enough and no GL object is rebuilt.
  connect(CheckBoxMounting, &QCheckBox::toggled, this, [this](bool on) {
    View.ShowMounting = on;
    GLView->update();
  });
}

// GLView is a child widget, deleted only by the base destructor after this class's members are
// gone; its GL objects are therefore released here, while the form is still whole.
TFormOpenGL::~TFormOpenGL() { GLView->ReleaseGl(); }

// The content is kept after the GL objects are built from it, because printing renders from it
// again. The flag makes the next paint replace the old objects; update() alone would redraw the
// previous scene.
void TFormOpenGL::LoadScene() {
  m_content = LoadSceneContent(m_host.Scene());
  GLView->SceneChanged();
  GLView->update();
}

void TFormOpenGL::showEvent(QShowEvent* e) {
  // Each showing reads the drawing of the order that is current now.
  LoadScene();
  QDialog::showEvent(e);
}

void TFormOpenGL::closeEvent(QCloseEvent* e) {
  // A later showing loads the scene again, and its flag makes the next paint build new objects.
  GLView->ReleaseGl();
  QDialog::closeEvent(e);
}

void TFormOpenGL::UpDownFloorClick() {
  // View has to be set first, because FloorPictureChanged takes the picture number from there.
  View.FloorPicture = UpDownFloor->value();
  ImageFloor->setPixmap(Thumb(FloorPicture(View.FloorPicture)));
  GLView->FloorPictureChanged();
  GLView->update();
}

void TFormOpenGL::UpDownWallsClick() {
  View.WallPicture = UpDownWalls->value();
  ImageWalls->setPixmap(Thumb(WallPicture(View.WallPicture)));
  GLView->WallPictureChanged();
  GLView->update();
}

// Renders first and asks for a printer second, so a picture that cannot be made is reported before
// the host is asked for anything. Each failure gives one warning and returns false.
bool TFormOpenGL::ToolButtonPrintClick() {
  QString error;
  // The picture is drawn in a context of its own; the window's is current again afterwards.
  if (GLView->context()) GLView->makeCurrent();
  // Replaces the previous picture even when rendering fails, so LastPrintPicture() is then null.
  m_lastPicture = RenderOffscreen(m_content, View, PrintPictureSide, GlScene::Filters::Print, &error);
  GLView->update();
  if (m_lastPicture.isNull()) {
    m_prompt.warning(windowTitle(), m_texts.text(TextPrintFailed).arg(m_texts.text(TextNoOffscreen)));
    return false;
  }
  std::unique_ptr<vls::print::DirectDocument> document = m_host.Printer();
  if (!document) {
    m_prompt.warning(windowTitle(), m_texts.text(TextPrintFailed).arg(m_texts.text(TextNoPrinter)));
    return false;
  }
  // The host fills in the texts and the logo; the picture is added here because only the window
  // has it.
  Page3DInput page = m_host.Page();
  page.picture = m_lastPicture;
  const Print3DResult result = m_pagePrinter.Print(document.get(), page);
  if (!result.printed) {
    m_prompt.warning(windowTitle(),
                     result.unwrittenFile.isEmpty()
                         ? m_texts.text(TextPrintFailed).arg(result.error)
                         : m_texts.text(TextNotWritten).arg(QDir::toNativeSeparators(result.unwrittenFile)));
    return false;
  }
  // The user is told where the page went: the PDF file, or the printer.
  const QString file = document->WrittenFile();
  m_prompt.information(windowTitle(), file.isEmpty()
                                          ? m_texts.text(TextSentToPrinter).arg(document->PrinterName())
                                          : m_texts.text(TextPdfWritten).arg(QDir::toNativeSeparators(file)));
  return true;
}

}  // namespace vls::view3d::ui

#include "moc_tformopengl.cpp"
