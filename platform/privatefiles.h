#pragma once

// The files of the user's data are the user's alone: folders the program
// makes there are 0700, its files 0600.

#include <QString>

namespace vls {

// Makes `folder` and its missing parents, each made here with mode 0700; an
// existing `folder` loses the rights of group and others. False when the
// folder does not exist afterwards.
bool MakePrivateFolder(const QString& folder);

// Takes the rights of group and others away from `path` (when it exists and
// is no symbolic link).
void RestrictToOwner(const QString& path);

}  // namespace vls
