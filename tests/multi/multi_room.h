#pragma once
// A multi-texture drawing over a square room A (0,0), B (100,0), C (100,100),
// D (0,100), with the window's engine and design picture on it.

#include "construct/drawing/multiparts.h"
#include "editor/multi/multidesign.h"
#include "editor/multi/multieditor.h"
#include "geometry/multifactory.h"
#include "texts/texttable.h"
#include "texts/textid.h"

#include <QString>

namespace vls::test::multi {

inline vls::TextTable MultiTexts() {
  vls::TextTable t;
  t.setText(0, vls::TextId::FromNumber(202), QStringLiteral("Часть"));
  t.setText(0, vls::TextId::FromNumber(919), QStringLiteral("№"));
  return t;
}

// The room is the editor's host too: it rebuilds the container from its
// outline, and has no catalogue and no pictures.
struct MultiRoom : vls::editor::multi::MultiEditorHost {
  explicit MultiRoom(std::vector<double> xs = {0, 100, 100, 0}, std::vector<double> ys = {0, 0, 100, 100})
      : x{std::move(xs)},
        y{std::move(ys)},
        editor(f, *this),
        design(editor, QStringLiteral("Арка "), QStringLiteral("Сплайн ")) {
    editor.Reload();
  }
  void Rebuild() override { vls::drawing::BuildMultiTextureParts(f, x, y, false, texts, {}); }

  vls::TextTable texts = MultiTexts();
  CMultiFactory f;
  DoubleRows x, y;
  vls::editor::multi::MultiEditor editor;
  vls::editor::multi::MultiDesign design;
};

}  // namespace vls::test::multi
