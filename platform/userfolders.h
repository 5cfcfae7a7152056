#pragma once

// Where a file dialog starts when the user has chosen no folder yet.

#include <QString>

namespace vls {

// The user's documents folder, made when missing (as a file manager would for
// a new account), else the home folder; `fallback` only when neither can be
// had. Never the program's hidden data folder when there is a choice: a user
// looks for saved orders and exports where the desktop keeps documents.
QString UserDocumentsFolder(const QString& fallback);

}  // namespace vls
