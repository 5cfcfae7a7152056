#pragma once
// A report's run as a test scripts it: its texts from a function, and the
// progress it hears and the Cancel it answers when the test sets them.

#include "documents/reports/reportsheet.h"
#include "texts/textid.h"

#include <functional>
#include <utility>

namespace vls::test {

struct ScriptedReportRun final : vls::documents::reports::ReportRun {
  explicit ScriptedReportRun(std::function<QString(vls::TextId)> texts = {}) : texts(std::move(texts)) {}
  QString text(vls::TextId number) const override { return texts ? texts(number) : QString(); }
  void progress(int percent) const override {
    if (onProgress) onProgress(percent);
  }
  bool cancelled() const override { return onCancelled && onCancelled(); }

  std::function<QString(vls::TextId)> texts;
  std::function<void(int)> onProgress;
  std::function<bool()> onCancelled;
};

}  // namespace vls::test
