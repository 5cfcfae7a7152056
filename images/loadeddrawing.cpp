/*
 * Holds a drawing pointer it never deletes, with the drawing's text and collected pictures. The
 * drawing and the pictures each carry their own order id, and queries for another order answer
 * false or null. Built emits its signal last, so directly connected listeners already see the new
 * order.
 */
#include "images/loadeddrawing.h"

#include "construct/drawing/drawingstate.h"

namespace vls::images {

LoadedDrawing::LoadedDrawing(QObject* parent) : QObject(parent) {}

LoadedDrawing::~LoadedDrawing() = default;

bool LoadedDrawing::HoldsValid(qint64 order) const {
  return order > 0 && m_order == order && m_drawing && m_drawing->DrawingValid;
}

const CollectedPictures* LoadedDrawing::PicturesOf(qint64 order) const {
  return order > 0 && m_pictures.order == order ? &m_pictures : nullptr;
}

void LoadedDrawing::Built(qint64 order, const vls::drawing::DrawingState* drawing, const QString& drawingText) {
  m_order = order;
  m_drawing = drawing;
  m_text = drawingText;
  // Pictures kept under this same order survive a rebuild, and with them the painted area.
  if (m_pictures.order != order) m_pictures = CollectedPictures{};
  emit built(order);
}

void LoadedDrawing::KeepPictures(const CollectedPictures& pictures) {
  // The area a cut view painted stays with its order.
  const double painted = pictures.order == m_pictures.order ? m_pictures.photoPaintArea : 0;
  // Overwrites the old painted area, which is why it was read first.
  m_pictures = pictures;
  m_pictures.photoPaintArea = painted;
}

void LoadedDrawing::KeepPaintedArea(qint64 order, double area) {
  if (order > 0 && order == m_pictures.order) m_pictures.photoPaintArea = area;
}

// Leaves Rebuild set and emits nothing.
void LoadedDrawing::Forget() {
  m_order = 0;
  m_drawing = nullptr;
  m_text.clear();
  m_pictures = CollectedPictures{};
}

bool LoadedDrawing::RequestRebuild() const {
  if (!Rebuild) return false;
  Rebuild();
  return true;
}

}  // namespace vls::images

#include "moc_loadeddrawing.cpp"
