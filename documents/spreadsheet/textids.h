#pragma once

#include "texts/textid.h"

// The interface texts that documents/spreadsheet is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId UnableCreateFolder{254};  // Unable to create folder
inline constexpr TextId NoProgramFoundOpen{1746};  // No program was found to open the document
inline constexpr TextId FileCouldNotOpened{2208};  // The file could not be opened: no program on this computer is se...
inline constexpr TextId FolderCouldNotOpened{2209};  // The folder could not be opened either: %1
inline constexpr TextId WrittenIntoFolder{2210};  // Written into the folder %1:
inline constexpr TextId NewSheetName{4711};  // Sheet1
// clang-format on

}  // namespace vls::txt
