/*
 * Draws the room with fixed-pipeline OpenGL. Create sets the state, fills three textures and
 * compiles the content's primitives into display lists; DrawFrame then only places the camera,
 * binds a texture before each of the ceiling, floor and wall lists, and adds the lights as
 * spheres. Drawing and picture changes do nothing until Create has run, and again after Release.
 * The content is kept by pointer, not copied, so it must outlive the frames drawn from it.
 */
#include "view3d/glscene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace vls::view3d {

namespace {

constexpr double LookAtHeight = 0.5;

GLenum ModeOf(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Lines:
      return GL_LINES;
    case PrimitiveKind::Quads:
      return GL_QUADS;
    case PrimitiveKind::Polygon:
      return GL_POLYGON;
  }
  // A kind without a case above is drawn as separate lines.
  return GL_LINES;
}

void InitGLState() {
  glClearIndex(0);
  glEnable(GL_TEXTURE_2D);
  glClearColor(1, 1, 1, 1);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  // With this on, glColor also sets the ambient and diffuse material, so the colours of the
  // primitives and spheres still count while lighting is enabled.
  glEnable(GL_COLOR_MATERIAL);
  glPolygonMode(GL_BACK, GL_FILL);
  glPolygonMode(GL_FRONT, GL_FILL);
  glClearStencil(0);
  // A fragment at the same depth as an earlier one passes, so of two primitives in one plane the
  // later one shows.
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// The light stays in its place relative to the eye: its position is given
// while the model-view matrix is the identity.
void SetLightAndMaterial() {
  const GLfloat ambient[] = {1, 1, 1, 1};
  const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1};
  const GLfloat position[] = {-0.5f, 0, -0.5f, 1};
  const GLfloat specular[] = {1, 1, 1, 1};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT, GL_SHININESS, 128);
}

void SetProjection(double aspect) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, aspect, 0.0001, 100.0);
  // DrawFrame calls glLoadIdentity without choosing a matrix first, so this must end in model-view
  // mode.
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

GlScene::~GlScene() = default;

void GlScene::Upload(unsigned texture, const TexImage& image) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // An empty picture leaves the texture bound but with its former contents.
  if (image.width <= 0 || image.height <= 0) return;
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.constData());
}

void GlScene::CompileLists() {
  for (const DisplayList& list : m_content->lists) {
    glNewList(GLuint(list.number), GL_COMPILE);
    // List 6 gets neither the matrix push and pop nor the closing lighting switch: after it,
    // lighting stays as its last primitive set it.
    if (list.number != 6) glPushMatrix();
    for (const Primitive& p : list.primitives) {
      glColor3f(p.red, p.green, p.blue);
      if (p.lighting)
        glEnable(GL_LIGHTING);
      else
        glDisable(GL_LIGHTING);
      glBegin(ModeOf(p.kind));
      for (size_t i = 0; i < p.vertices.size(); ++i) {
        // Vertices past the end of the coordinate list set none of their own, and GL goes on using
        // the last coordinate given.
        if (i < p.texCoords.size()) glTexCoord2d(p.texCoords[i].s, p.texCoords[i].t);
        glVertex3d(p.vertices[i].x, p.vertices[i].y, p.vertices[i].z);
      }
      glEnd();
    }
    if (list.number != 6) {
      if (list.lightingAfter)
        glEnable(GL_LIGHTING);
      else
        glDisable(GL_LIGHTING);
      glPopMatrix();
    }
    glEndList();
  }
}

// Call Release before creating again, because the texture names and the quadric are overwritten
// here. The unpack alignment has to be set before the first Upload: a picture 3 pixels wide has
// rows of 9 bytes, which GL's default alignment of 4 would read as 12.
void GlScene::Create(const SceneContent& content, int floorPicture, int wallPicture, Filters filters, int width,
                     int height) {
  m_content = &content;
  InitGLState();
  // Rows of the pictures are packed without gaps.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(3, m_textures.data());
  const GLint nearestOrLinear = filters == Filters::Print ? GL_LINEAR : GL_NEAREST;
  const GLint filter[3] = {nearestOrLinear, nearestOrLinear, GL_LINEAR};
  const TexImage pictures[3] = {ToTexImage(content.ceiling), ToTexImage(FloorPicture(floorPicture)),
                                ToTexImage(WallPicture(wallPicture))};
  for (int i = 0; i < 3; ++i) {
    glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter[i]);
    Upload(m_textures[i], pictures[i]);
  }
  SetLightAndMaterial();
  Resize(width, height);
  CompileLists();
  m_quadric = gluNewQuadric();
  gluQuadricDrawStyle(static_cast<GLUquadric*>(m_quadric), GLU_FILL);
  m_created = true;
}

void GlScene::Resize(int width, int height) {
  // A collapsed window keeps its last projection, and the division below never meets a zero
  // height.
  if (width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  m_aspect = double(width) / double(height);
  SetProjection(m_aspect);
}

void GlScene::SetFloorPicture(int index) {
  // Only the image changes; the filters stay with the texture. DrawFrame picks the floor list by
  // the view's own FloorPicture, so a new index has to reach the view state too.
  if (m_created) Upload(m_textures[1], ToTexImage(FloorPicture(index)));
}

void GlScene::SetWallPicture(int index) {
  if (m_created) Upload(m_textures[2], ToTexImage(WallPicture(index)));
}

void GlScene::DrawFrame(const ViewState& view) {
  if (!m_created) return;
  glEnable(GL_TEXTURE_2D);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  const double d = view.Distance;
  // The eye is as high as it is far back: a Distance of 2 puts it at (0, 2, 2), looking down at
  // about 37 degrees.
  gluLookAt(0, d, d, 0, LookAtHeight, 0, 0, 1, 0);
  // The room turns and tilts about the middle of its box, which stands at
  // the point the camera looks at: however far it is turned or tilted it
  // stays in the middle of the view and of the printed picture.
  glTranslated(0, LookAtHeight, 0);
  // The turns take pi as 3.14, the tilt's axis the exact cosine and sine.
  constexpr double DegreesPerRadian = 180.0 / 3.14;
  // GL applies these calls to a vertex from the last to the first: centre to the origin, tilt,
  // turn, then lift. The turn carries the tilt's axis onto the x axis, so the room tilts about the
  // view's horizontal at whatever angle it stands.
  glRotated(view.ViewAngle * DegreesPerRadian, 0, 1, 0);
  glRotated(view.Tilt * DegreesPerRadian, std::cos(view.ViewAngle), 0, std::sin(view.ViewAngle));
  const Vec3& c = m_content->centre;
  glTranslated(-c.x, -c.y, -c.z);
  glBindTexture(GL_TEXTURE_2D, m_textures[0]);
  glCallList(CeilingList);
  glBindTexture(GL_TEXTURE_2D, m_textures[1]);
  glCallList(GLuint(FloorList(view.FloorPicture)));
  glBindTexture(GL_TEXTURE_2D, m_textures[2]);
  glCallList(GLuint(WallList(view.WallPicture)));
  // The spheres are coloured, not textured; the next frame switches texturing on again at its
  // start.
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glColor3f(1.0f, 0.8f, 0.0f);
  const double e = m_content->extent;
  if (m_content->mountCount > 0 && view.ShowMounting && e > 0) {
    auto* quadric = static_cast<GLUquadric*>(m_quadric);
    for (const LightSphere& s : m_content->lights) {
      glPushMatrix();
      // Drawing centimetres become room units with x mirrored: for an extent of 400, a light at
      // (100, 300) goes to (0.25, 1, 0.25), and a radius of 5 becomes 0.0125.
      glTranslated(0.5 - s.x / e, 1.0, s.y / e - 0.5);
      gluSphere(quadric, s.radius / e, 100, 100);
      glPopMatrix();
    }
  }
  glDisable(GL_LIGHTING);
}

void GlScene::Release() {
  if (!m_created) return;
  glDeleteTextures(3, m_textures.data());
  // Frees list numbers 1 to 6; a content list with a higher number would need a wider range here.
  glDeleteLists(1, 6);
  gluDeleteQuadric(static_cast<GLUquadric*>(m_quadric));
  m_quadric = nullptr;
  m_textures = {};
  m_created = false;
}

}  // namespace vls::view3d
