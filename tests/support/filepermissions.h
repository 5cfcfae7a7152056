#pragma once
// The permission bits a private file or folder must not carry.

#include <QFileDevice>

namespace vls::test {

inline constexpr QFileDevice::Permissions GroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace vls::test
