#pragma once
// Telling the user that an export file was not written.

#include "platform/prompt.h"

#include <QString>

#include <exception>
#include <functional>

namespace vls::files::accounting::ui {

// Shows `message` filled with why the file was not written: a failure of the
// database or the memory (`failure`) as the program's failure teller words it
// in the interface language, never as the statement and the driver's words;
// any other with its `reason`.
inline void TellNotWritten(vls::Prompt& prompt, const std::function<QString(const QString& why)>& message,
                           const QString& reason, const std::exception_ptr& failure) {
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      prompt.failureText(e, message(prompt.describe(e)));
      return;
    } catch (...) {
    }
  }
  prompt.error(QString(), message(reason));
}

}  // namespace vls::files::accounting::ui
