#pragma once

// What the reading of a measurement text gathers, whichever layout it is
// written in; the common end of the import (measureimport.h) turns it into a
// new order.

#include "files/import/measureforms.h"
#include "files/import/measureseam.h"

#include <QList>
#include <QString>

#include <optional>

namespace vls::files::import {

struct MeasureTextValues {
  // The client's texts; nothing until a client block gave them (then also
  // when empty).
  std::optional<QString> clientNick;
  std::optional<QString> clientCompany;
  int orderNumber = 1;
  QString orderNumberText = QStringLiteral(" ");  // for the order's remark
  double orderDate = 0;                           // day number; 0: none given
  QString textureName;                            // shown while the user picks
  QString colourName;
  QString note;  // written into the remark after the number
  MeasureSeam seam;
  int vertexCount = 0;
  QString formText;    // the drawing text: "Last=", distances, element records
  QString pointsText;  // the vertex coordinates, each followed by ";"
  QList<FormWarning> warnings;
  // The text ends before its layout does (the marker-line layout ends with
  // its outline, every figure it announces and the vertex coordinates): an
  // order made of what is left would be wrong, and the import refuses it.
  bool cutShort = false;
};

// The largest outline a measurement text may give; a text with more vertices
// is refused.
inline constexpr int MeasureMaxVertices = 1000;

}  // namespace vls::files::import
