#pragma once
// What the mounting sheet and the painters of its element symbols share: the
// snapshot the sheet is painted from and the way the ceiling lands on the
// device.

#include "print/sheetdata.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

namespace vls::print {

// Device coordinates are held within this range before they become integers.
inline constexpr int MaxSheetPixel = 1 << 22;

// What the sheet shows, gathered before it is painted.
struct MountingSheetInput {
  SheetData data;       // the order, its clients, print parameters row 10, the settings, the contours
  QString drawingText;  // the order's drawing text
  QString notes;        // the notes for the crew, as stored with the order
  // The order as the order list shows it; nothing when the list does not hold it.
  std::optional<QString> listedNumber, listedClient;
  QString verszak;  // the order number of the order row
  int curvePointCount = 0;
  bool gridOn = false;
  QString gridStepText;      // the mounting tab's grid step field
  int referenceVertex = -1;  // "Координаты от"; -1 none chosen
};

// How the ceiling (in the plan frame, cm) lands on the device.
struct DrawingMap {
  double OX = 0, OY = 0;  // device origin of the ceiling point (0, 0)
  double D = 1.0;         // device pixels per ceiling cm
  double x0 = 2.0, y0 = 0, Hs = 0;
  double W = 0, H = 0;  // extent of the outline, cm
  int X(double x) const;
  int Y(double y) const;
  QPoint Map(QPointF p) const { return {X(p.x()), Y(p.y())}; }
};

}  // namespace vls::print
