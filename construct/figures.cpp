// The element figures a record pass builds on the contours.

#include "construct/vlsconstructunit.h"

int CVLSConstruct::ApplyFigure(RecordPass& pass, int h, int m) {
  Q_UNUSED(pass);
  // No figure here: the point stays as the result contour holds it.
  ContourX[h][m] = WorkContourX[h][m];
  ContourY[h][m] = WorkContourY[h][m];
  return 0;
}

void CVLSConstruct::ApplyContourFigure(RecordPass& pass, int h) {
  Q_UNUSED(pass);
  Q_UNUSED(h);
}
