#pragma once
// The camera of the 3D view and the mouse that moves it: a left-button drag
// zooms (down moves the camera away), a right-button drag turns and tilts.
// Every move event changes a value by one step at most, whatever distance the
// mouse travelled; the values have no limits. The window only forwards its
// events and repaints when a move changed something.

namespace vls::view3d {

struct ViewState {
  double Distance = 3.0;                  // camera height and distance, scene units
  double ViewAngle = 1.0471975511965976;  // turn about the vertical axis, radians (pi/3)
  double Tilt = -0.17453292519943295;     // tilt, radians (-10 degrees)
  int FloorPicture = 0;                   // position of the floor up-down
  int WallPicture = 0;                    // position of the wall up-down
  bool ShowMounting = false;              // the check box "Монтажные элементы"
};

enum class MouseButton { Left, Right, Other };

class ViewControls {
 public:
  static constexpr double DistanceStep = 0.02;
  static constexpr double AngleStep = 0.08;

  explicit ViewControls(ViewState& state) : m_state(state) {}

  void Press(MouseButton button, int x, int y);
  // True when the view changed and the frame must be drawn again.
  bool Move(int x, int y);
  void Release() { m_dragMode = 0; }
  int DragMode() const { return m_dragMode; }

 private:
  ViewState& m_state;
  int m_dragMode = 0;  // 0 none, 1 left (distance), 2 right (turn and tilt)
  int m_lastX = 0, m_lastY = 0;
};

// A wrapping up-down: a step above the last position goes to 0, below 0 to the last.
int WrapPosition(int position, int step, int count);

}  // namespace vls::view3d
