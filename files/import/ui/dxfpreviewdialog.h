#pragma once
// The windows of a DXF drawing loaded as an order: the reading under its
// progress window with "Отмена", and the CAD drawing preview (rings, width,
// length, corners), shown anew for each file.

#include "files/import/dxforder.h"
#include "texts/textid.h"

#include <functional>

class QWidget;

namespace vls::files::import::ui {

class DialogDxfPreview : public DxfPreview {
 public:
  DialogDxfPreview(std::function<QString(vls::TextId)> text, QWidget* parent)
      : m_text(std::move(text)), m_parent(parent) {}
  CadDrawing Read(const QByteArray& bytes) override;
  bool Show(CadDrawing& drawing) override;

 private:
  std::function<QString(vls::TextId)> m_text;
  QWidget* m_parent;
};

}  // namespace vls::files::import::ui
