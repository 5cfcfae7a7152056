#pragma once
// The object names the multi-texture windows give their widgets (the names
// of the design), set as each widget is made.

#include <QLatin1StringView>

namespace vls::editor::multi::ui {

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

}  // namespace vls::editor::multi::ui
