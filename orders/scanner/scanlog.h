#pragma once
// The scanner's log "logdata.txt" in the data folder: every complete code and,
// at start, every input device, one entry a line. The file is UTF-16LE: a new
// (or empty) file starts with the byte order mark FF FE, and each entry is the
// text followed by carriage return and line feed (0D 00 0A 00).

#include <QString>
#include <QStringView>

namespace vls::orders {

inline constexpr const char* ScanLogFileName = "logdata.txt";

// The log's path in `folder`.
QString ScanLogPath(const QString& folder);

// Appends one entry to the log in `folder`. Never throws: a log that cannot be
// opened or written is passed over.
void AppendScanLog(const QString& folder, QStringView text) noexcept;

}  // namespace vls::orders
