#pragma once
// The GL back end of the 3D view: compiles the scene's display lists and its
// three textures into the current context (compatibility profile, fixed
// pipeline and GLU) and draws a frame from the camera. The window and the
// printed picture each keep one for their own context; every call needs that
// context current, Release too.

#include "view3d/pictures3d.h"
#include "view3d/sceneload.h"
#include "view3d/viewcontrols.h"

namespace vls::view3d {

class GlScene {
 public:
  enum class Filters { Window, Print };  // the window: nearest for ceiling and floor; print: linear for all

  GlScene() = default;
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;
  ~GlScene();  // the objects must have been released with their context current

  // The fixed state, the light and material, the textures and the lists of
  // the scene in the current context, for a viewport of width x height.
  void Create(const SceneContent& content, int floorPicture, int wallPicture, Filters filters, int width, int height);
  // Viewport and projection for a new size.
  void Resize(int width, int height);
  // Rebuilds the floor or wall texture with picture `index` of its list.
  void SetFloorPicture(int index);
  void SetWallPicture(int index);
  // Draws one frame of the scene as the view state says.
  void DrawFrame(const ViewState& view);
  // Deletes the textures, lists and quadric; the context must be current.
  void Release();
  bool Created() const { return m_created; }

 private:
  void Upload(unsigned texture, const TexImage& image);
  void CompileLists();

  const SceneContent* m_content = nullptr;
  std::array<unsigned, 3> m_textures{};  // ceiling, floor, walls
  bool m_created = false;
  void* m_quadric = nullptr;
  double m_aspect = 1.0;
};

}  // namespace vls::view3d
