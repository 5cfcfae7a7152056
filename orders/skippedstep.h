#pragma once

// Steps that the orders tab asks of subsystems which may not exist yet (the
// drawing build, the totals of the calculation, the cloud upload, ...). A
// step that nothing provides is skipped and said once in the log, never
// passed over in silence; its command, where it has one, stays off.

#include <functional>

namespace vls::orders {

// Logs, once per step name for the program's life, that `step` was skipped
// and why. Returns true when this call wrote the line.
bool SkippedStep(const char* step, const char* why);

// Runs `hook`, or logs once that `step` was skipped because nothing provides it.
void RunHook(const std::function<void()>& hook, const char* step);

}  // namespace vls::orders
