#pragma once

// Work run on a thread of its own, for a caller that goes on meanwhile and
// takes the result from the future later.

#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace vls {

// Runs `work` on a thread of its own. A system that has no thread to spare
// runs it when the future is asked for, on the asking thread: the caller
// waits then instead of failing.
template <class Work>
std::future<std::invoke_result_t<Work&>> RunAside(Work work) {
  // Held apart from both launches: a launch that finds no thread has already
  // taken what it was handed.
  auto held = std::make_shared<Work>(std::move(work));
  try {
    return std::async(std::launch::async, [held] { return (*held)(); });
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, [held] { return (*held)(); });
  }
}

}  // namespace vls
