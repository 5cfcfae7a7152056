#pragma once

// What the import needs of the order file's own codec: undoing the key byte
// the writer scrambles the file with, and reading a text field written in the
// exchange form ("0x" and the UTF-16LE bytes in hexadecimal). The order-file
// writer owns the codec; the import reads through this interface only.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vls::files::import {

class OrderFileCodec
{
public:
    virtual ~OrderFileCodec() = default;
    // The bytes of a stored order file as the writer composed them.
    virtual QByteArray Unscramble(const QByteArray &stored) const = 0;
    // The text of an exchange text field; nothing when `field` is not one.
    virtual std::optional<QString> DecodeTextField(const QString &field) const = 0;
};

} // namespace vls::files::import
