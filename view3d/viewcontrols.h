#pragma once
// The camera of the 3D view and the mouse that moves it, as in other 3D
// viewers: a drag of the left (or the right) button turns the ceiling with
// the mouse's sideways travel and tilts it with its travel up and down, in
// proportion to the distance moved; the wheel brings the camera nearer
// (forward) or takes it away (back), a notch at a time by a fixed ratio, so
// that it never passes through the ceiling. The window only forwards its
// events and repaints when an event changed something.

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
  // Radians of turn or tilt per pixel dragged: a drag across a 600-pixel
  // view turns the ceiling about once round.
  static constexpr double RadiansPerPixel = 0.01;
  // The distance of one wheel notch (120 eighths of a degree): forward 0.9 times.
  static constexpr double NotchRatio = 0.9;

  explicit ViewControls(ViewState& state) : m_state(state) {}

  void Press(MouseButton button, int x, int y);
  // True when the view changed and the frame must be drawn again.
  bool Move(int x, int y);
  void Release() { m_dragging = false; }
  bool Dragging() const { return m_dragging; }
  // A turn of the wheel in eighths of a degree (positive forward); true when
  // the distance changed.
  bool Wheel(int angleDelta);

 private:
  ViewState& m_state;
  bool m_dragging = false;
  int m_lastX = 0, m_lastY = 0;
};

// A wrapping up-down: a step above the last position goes to 0, below 0 to the last.
int WrapPosition(int position, int step, int count);

}  // namespace vls::view3d
