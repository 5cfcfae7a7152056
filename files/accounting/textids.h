#pragma once

#include "texts/textid.h"

// The interface texts that files/accounting is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId TextureNotDefined{124};  // texture is not defined
inline constexpr TextId DatabaseExport{436};  // Database export
inline constexpr TextId ExportFolder{437};  // Export folder
inline constexpr TextId ExportPeriod{438};  // Export for the period from
inline constexpr TextId ToAccounting{439};  // to
inline constexpr TextId N1CExport{440};  // 1C export
inline constexpr TextId XMLExport{441};  // XML export
inline constexpr TextId N1CExportFileIni{515};  // 1C export file|*.ini|1C XML export file|*.xml
inline constexpr TextId NoExportFolderChosen{516};  // No export folder has been chosen.
inline constexpr TextId FileNotWritten{518};  // The file %1 was not written: %2
inline constexpr TextId LoadingOrders{794};  // Loading from orders
inline constexpr TextId CuttingNotPrepared{993};  // Cutting not prepared
inline constexpr TextId SelectDatabasePath{1295};  // Select the database path
inline constexpr TextId Export1C{1305};  // Export 1C
inline constexpr TextId OrdersAccounting{2211};  // %1 (orders: %2)
inline constexpr TextId ExportFolderMissingMake{4483};  // The export folder %1 does not exist. Create it and export th...
inline constexpr TextId ExportFolderNotMade{4484};  // The export folder %1 could not be created: nothing was expor...
// clang-format on

}  // namespace vls::txt
