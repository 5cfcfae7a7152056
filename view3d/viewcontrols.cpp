#include "view3d/viewcontrols.h"

namespace vls::view3d {

void ViewControls::Press(MouseButton button, int x, int y) {
  if (button == MouseButton::Left) m_dragMode = 1;
  if (button == MouseButton::Right) m_dragMode = 2;
  m_lastX = x;
  m_lastY = y;
}

bool ViewControls::Move(int x, int y) {
  if (m_dragMode == 1) {
    m_state.Distance += (y - m_lastY) * DistancePerPixel;
    m_lastY = y;
    return true;
  }
  if (m_dragMode == 2) {
    m_state.ViewAngle += (x - m_lastX) * AnglePerPixel;
    m_state.Tilt += (y - m_lastY) * AnglePerPixel;
    m_lastX = x;
    m_lastY = y;
    return true;
  }
  return false;
}

int WrapPosition(int position, int step, int count) {
  if (count <= 0) return 0;
  const int p = (position + step) % count;
  return p < 0 ? p + count : p;
}

}  // namespace vls::view3d
