/*
 * Turns drags and wheel turns into changes of the shared view state; true tells the caller to
 * repaint.
 */
#include "view3d/viewcontrols.h"

#include <cmath>

namespace vls::view3d {

void ViewControls::Press(MouseButton button, int x, int y) {
  if (button == MouseButton::Other) return;
  m_dragging = true;
  m_lastX = x;
  m_lastY = y;
}

bool ViewControls::Move(int x, int y) {
  if (!m_dragging || (x == m_lastX && y == m_lastY)) return false;
  m_state.ViewAngle += (x - m_lastX) * RadiansPerPixel;
  m_state.Tilt += (y - m_lastY) * RadiansPerPixel;
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool ViewControls::Wheel(int angleDelta) {
  if (angleDelta == 0) return false;
  // Scaling by a power makes opposite turns cancel out: 120 multiplies by NotchRatio, -120 divides
  // by it.
  m_state.Distance *= std::pow(NotchRatio, angleDelta / 120.0);
  return true;
}

int WrapPosition(int position, int step, int count) {
  if (count <= 0) return 0;
  const int p = (position + step) % count;
  // The remainder keeps the dividend's sign: position 0, step -1, count 4 gives -1, then 3.
  return p < 0 ? p + count : p;
}

}  // namespace vls::view3d
