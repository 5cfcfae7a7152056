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
    if (y > m_lastY) m_state.Distance += DistanceStep;
    if (y < m_lastY) m_state.Distance -= DistanceStep;
    m_lastY = y;
    return true;
  }
  if (m_dragMode == 2) {
    if (x > m_lastX) m_state.ViewAngle += AngleStep;
    if (x < m_lastX) m_state.ViewAngle -= AngleStep;
    m_lastX = x;
    if (y > m_lastY) m_state.Tilt += AngleStep;
    if (y < m_lastY) m_state.Tilt -= AngleStep;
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
