#pragma once
// Painting of the contour editor onto canvases: the grid layer, the full
// repaint of the drawing layer (picture, contours, grid combined by AND,
// markers and labels, side lengths, dimension lines), the lighter repaint,
// and the pointer overlays (hot-point frame, drag preview, ruler and rubber
// band over the last full painting).

#include "editor/contour/contourdesign.h"

#include <QImage>

namespace vls {
class Canvas;
}

namespace vls::editor::contour {

// Button-face colour of the background and of the inner contours.
inline constexpr QRgb BtnFace = 0xfff0f0f0;

struct LabelOffset {
  int dx = 0, dy = 0;
  bool operator==(const LabelOffset&) const = default;
};

// Where a point's label goes, from the signs of the differences to its
// neighbours and the label's size.
LabelOffset PlaceLabel(double dxPrev, double dxNext, double dyPrev, double dyNext, int w, int h);

// The grid layer (white, dotted grey lines, scale numbers) of `width` x `height`.
void PaintGrid(vls::Canvas& canvas, const ContourDesign& design, int width, int height);

// The full repaint of the drawing layer. `picture` (may be null) is the
// background picture, `grid` the grid layer laid over by AND when shown.
void PaintDrawing(vls::Canvas& canvas, const ContourDesign& design, const QImage* picture, const QImage& grid);

// The lighter repaint: every contour closed, markers and labels, nothing else.
void PaintLight(vls::Canvas& canvas, const ContourDesign& design);

// Every dimension record; an end bound to (contour, point) is drawn at (x, y).
void PaintDimensions(vls::Canvas& canvas, const ContourDesign& design, int contour, int point, double y, double x);

// The measurement in progress (or the rubber band of a new contour) and the
// dimension records over the last full painting `copy`.
void PaintMeasureOverlay(vls::Canvas& canvas, const ContourDesign& design, const QImage& copy);

// The red frame of the hot point.
void PaintHotFrame(vls::Canvas& canvas, const ContourDesign& design);

// The dragged point at the pointer pixel (X, Y) with its two sides and their lengths.
void PaintDragPreview(vls::Canvas& canvas, const ContourDesign& design, int X, int Y);

}  // namespace vls::editor::contour
