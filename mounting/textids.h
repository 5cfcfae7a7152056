#pragma once

#include "texts/textid.h"

// The interface texts that mounting is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Lamp{40};  // Lamp
inline constexpr TextId CeilingMountedChandelier{42};  // Ceiling-mounted chandelier
inline constexpr TextId ChandelierHook{43};  // Chandelier on a hook
inline constexpr TextId EdgingPipe{44};  // Edging of the pipe
inline constexpr TextId Split{45};  // Split
inline constexpr TextId FittingDimensions{46};  // Fitting dimensions
inline constexpr TextId CeilingMountedChandelierRound{49};  // Ceiling-mounted chandelier (round)
inline constexpr TextId Fan{315};  // Fan
inline constexpr TextId Alarm{316};  // Alarm
inline constexpr TextId Transformer{317};  // Transformer
inline constexpr TextId Speaker{318};  // Speaker
inline constexpr TextId Ledge{319};  // Ledge
inline constexpr TextId SoftWall{320};  // Soft-Wall
inline constexpr TextId Furniture{321};  // Furniture
inline constexpr TextId HardWall{322};  // Hard-Wall
inline constexpr TextId FixingPart{323};  // Fixing part
inline constexpr TextId SpotlightsGroup{341};  // Spotlights group
inline constexpr TextId GypsumFiberSheet{1127};  // Gypsum fiber sheet
// clang-format on

}  // namespace vls::txt
