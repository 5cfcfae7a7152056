#pragma once

// The seam of an imported measurement text: the seam record the cutting tab
// reads back ("Shov(direction,reference,pair,1,page,offset);") and the words
// that tell the user which seam layout the text asked for.

#include <QString>

#include <functional>

#include "texts/textid.h"

namespace vls::files::import {

// Text `number` of the interface texts, else the Russian text given.
using MeasureTexts = std::function<QString(vls::TextId id, const QString& russian)>;

struct MeasureSeam {
  QString side;       // the labels of the side or diagonal, as the text wrote them
  int mode = 0;       // 0 parallel, 1 perpendicular, 2-5 perpendicular from a centre
  double shift1 = 0;  // offset on the first page of the cutting tab's offset control
  double shift2 = 0;  // offset on the second page
};

// The records appended to the drawing text for the seam; `pair` is the
// direction number of the seam's side (VertexLabels::SeamPairNumber). A mode
// outside 0 to 5 gives the parallel record of the first page; a negative
// offset with no positive one gives no record.
QString SeamRecords(const MeasureSeam& seam, int pair);

// "Параллельно AB", "Перпендикулярно BC. Полотно от центра стороны." and so
// on; empty for a mode outside 0 to 5.
QString SeamDescription(const MeasureSeam& seam, const MeasureTexts& texts);

}  // namespace vls::files::import
