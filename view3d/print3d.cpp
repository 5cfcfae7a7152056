#include "view3d/print3d.h"

#include "platform/canvas.h"

#include <QPainter>

#include <exception>

namespace vls::view3d {

Print3DResult Page3DPrinter::Print(vls::print::DirectDocument* document, const Page3DInput& page) {
  Print3DResult result;
  if (!document) {
    result.error = QStringLiteral("-");
    return result;
  }
  struct BackToScreen {
    Page3DPrinter& p;
    ~BackToScreen() { p.Geometry = p.m_screen; }
  } back{*this};
  try {
    if (QString error = document->Begin(QStringLiteral("3D"), 1, false); !error.isEmpty()) {
      result.error = error;
      document->Abort();
      return result;
    }
    QPainter painter;
    if (!document->Device() || !painter.begin(document->Device())) {
      result.error = QStringLiteral("QPainter");
      document->Abort();
      return result;
    }
    Geometry = vls::print::DirectGeometry(document->Metrics());
    {
      vls::PainterCanvas canvas(painter);
      PaintPage3D(canvas, Geometry, page);
    }
    if (!painter.end()) {
      result.error = QStringLiteral("QPainter");
      document->Abort();
      return result;
    }
    document->End();
    result.printed = true;
  } catch (const std::exception& e) {
    result.error = QString::fromUtf8(e.what());
    document->Abort();
  }
  return result;
}

}  // namespace vls::view3d
