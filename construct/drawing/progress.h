#pragma once
// The progress window the drawing build shows while it solves a large outline
// or refines a layout (TFormInfo on screen; nothing, or a recorder, in tests).

#include <QString>

namespace vls::drawing {

class BuildProgress {
 public:
  virtual ~BuildProgress() = default;
  virtual void SetText(const QString& text) = 0;
  // Sets the bar (0..100) and repaints the window at once: the build does not
  // return to the event loop while it runs.
  virtual void SetPosition(int position) = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
};

}  // namespace vls::drawing
