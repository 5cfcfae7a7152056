#pragma once

// The drawing built for the current order, as the construction tab leaves it
// after every build: which order it is, the built drawing, its text, and the
// pictures collected in it (art-print areas and Apply strips, the painted
// art-print area of the cut view). The main window owns one for the whole run
// and hands it to the subsystems with the shell's parts; the construction tab
// fills it. The calculation, the exports, the sheets and the 3D view read it
// here instead of finding the tab that built it.
//
// Everything read belongs to Order(): a caller working on another order gets
// nothing from it.

#include "images/artprint.h"

#include <QObject>
#include <QString>

#include <functional>

namespace vls::drawing {
struct DrawingState;
}

namespace vls::images {

class LoadedDrawing : public QObject {
  Q_OBJECT
 public:
  explicit LoadedDrawing(QObject* parent = nullptr);
  ~LoadedDrawing() override;

  // The order whose drawing is built; 0 while none is.
  qint64 Order() const { return m_order; }
  // The built drawing of Order() (null while none is); valid until the next build.
  const vls::drawing::DrawingState* Drawing() const { return m_drawing; }
  // Whether order `order` has a drawing here that was solved.
  bool HoldsValid(qint64 order) const;
  // The drawing text (`bform`) the drawing was built from.
  const QString& DrawingText() const { return m_text; }
  // What the collecting pass of the build gathered; empty for another order.
  const CollectedPictures& Pictures() const { return m_pictures; }
  // The pictures of order `order`, null when this drawing is another order's.
  const CollectedPictures* PicturesOf(qint64 order) const;

  // ---- set by the tab that builds the drawing
  // Order `order` was built into `drawing` from `drawingText`.
  void Built(qint64 order, const vls::drawing::DrawingState* drawing, const QString& drawingText);
  // The pictures the build's collecting pass gathered for its order.
  void KeepPictures(const CollectedPictures& pictures);
  // The art-print area a cut view of `order` painted, m².
  void KeepPaintedArea(qint64 order, double area);
  // No drawing any more (the tab is gone).
  void Forget();
  // The drawing reload of the current order, set by the tab that builds it.
  std::function<void()> Rebuild;
  // Asks for the drawing to be built again; false when no tab builds it.
  bool RequestRebuild() const;

 signals:
  // A build ended, for Order().
  void built(qint64 order);

 private:
  qint64 m_order = 0;
  const vls::drawing::DrawingState* m_drawing = nullptr;
  QString m_text;
  CollectedPictures m_pictures;
};

}  // namespace vls::images
