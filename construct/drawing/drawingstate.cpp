/*
 * Deletes the owned shapes, then drops their pointers so none is deleted twice.
 */
#include "construct/drawing/drawingstate.h"

namespace vls::drawing {

void OwnedShapes::clear() {
  qDeleteAll(m_shapes);
  m_shapes.clear();
}

}  // namespace vls::drawing
