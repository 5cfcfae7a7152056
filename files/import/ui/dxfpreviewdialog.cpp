/*
 * Runs the two windows of a DXF load, each built on the stack for one call, so that no window
 * state passes between files.
 */
#include "files/import/ui/dxfpreviewdialog.h"

#include "files/ui/cadreadingwindow.h"
#include "files/ui/drawingpreview.h"

namespace vls::files::import::ui {

CadDrawing DialogDxfPreview::Read(const QByteArray& bytes) {
  vls::files::ui::CadReadingWindow window(m_text, m_parent);
  return window.Read(bytes);
}

bool DialogDxfPreview::Show(CadDrawing& drawing) {
  vls::files::ui::DrawingPreview preview(drawing, m_text, m_parent);
  return preview.exec() == QDialog::Accepted;
}

}  // namespace vls::files::import::ui
