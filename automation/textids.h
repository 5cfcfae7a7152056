#pragma once

#include "texts/textid.h"

// The interface texts that automation is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId COMServerWarning{1978};  // COM Server Warning
inline constexpr TextId OtherProgramsStillUsing{1979};  // Other programs are still using this program. Closing it no...
// clang-format on

}  // namespace vls::txt
