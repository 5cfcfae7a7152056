/*
 * Runs one print job and turns failures into an error text. The document is begun before its
 * device is used, then the painter is opened, the page geometry switched to the printer's and the
 * page painted. The painter is ended before the document, so that a painter failure can still
 * abort the job.
 */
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
  // What the document could not begin: its file, when it writes one.
  const auto notBegun = [&](const QString& error) {
    // The last fallback is a fixed text, so a failed begin does not return an empty error.
    result.error = !error.isEmpty()                     ? error
                   : !document->PrinterName().isEmpty() ? document->PrinterName()
                                                        : QStringLiteral("3D");
    result.unwrittenFile = document->WrittenFile();
    document->Abort();
    return result;
  };
  try {
    if (QString error = document->Begin(QStringLiteral("3D"), 1, false); !error.isEmpty()) return notBegun(error);
    QPainter painter;
    if (!document->Device() || !painter.begin(document->Device())) return notBegun(QString());
    Geometry = vls::print::DirectGeometry(document->Metrics());
    {
      // The canvas draws through the painter, so this block ends its life before painter.end().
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
