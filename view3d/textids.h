#pragma once

#include "texts/textid.h"

// The interface texts that view3d is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId PrintMulti{422};  // Print
inline constexpr TextId DraftNotDefinedView3d{901};  // Draft not defined
inline constexpr TextId Floor{902};  // Floor
inline constexpr TextId Walls{903};  // Walls
inline constexpr TextId MountingComponents{904};  // Mounting components
inline constexpr TextId ThreeDDraftCouldNot{1326};  // The 3D draft could not be printed: %1
inline constexpr TextId NoPrinterAvailable{1327};  // no printer is available
inline constexpr TextId OpenGLPictureCouldNot{1328};  // the OpenGL picture could not be made
inline constexpr TextId ProjectorPacketNotSent{1329};  // Projector: the packet was not sent (%1)
inline constexpr TextId Projector{1663};  // Projector
inline constexpr TextId ThreeDDraftSentPrinter{2627};  // The 3D draft was sent to the printer %1
inline constexpr TextId DividedCeilingProjectedByParts{4444};  // The ceiling %1 is divided into parts, and each part is pr...
// clang-format on

}  // namespace vls::txt
