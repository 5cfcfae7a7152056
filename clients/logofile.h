#pragma once

// The dealer's logo as the dealer details keep it, read from a picture file.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vls::clients {

// The logo's bytes from a picture file. As a bitmap (`asBitmap`) the file's
// bytes are kept as they are; otherwise the picture is stored as a BMP. The
// file must decode as a picture; `error` says why not.
std::optional<QByteArray> ReadLogoFile(const QString& path, bool asBitmap, QString* error);

}  // namespace vls::clients
