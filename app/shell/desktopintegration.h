#pragma once

#include <QString>

namespace vls::shell {

// The association of order files (*.vlq) with the program: a MIME type and a
// desktop entry in the user's data folders, rewritten at every start when
// their content differs, so that the file manager starts the program for an
// order file; a running program then receives the path from the new start.
class DesktopIntegration
{
public:
    static constexpr const char *DesktopFileName = "vlsdealer.desktop";
    static constexpr const char *MimeFileName = "vlsdealer-vlq.xml";
    static constexpr const char *MimeType = "application/x-vlq";

    // The desktop entry text that starts `programPath` with the file.
    static QString desktopEntry(const QString &programPath);
    static QString mimeDefinition();

    struct Result
    {
        bool ok = false;
        bool changed = false; // a file was (re)written; the desktop caches need a refresh
        QString error;
    };

    // Writes "applications/vlsdealer.desktop" and "mime/packages/vlsdealer-vlq.xml"
    // under `dataHome` (the user's XDG data folder).
    static Result install(const QString &dataHome, const QString &programPath);

    // Asks the desktop to re-read the two folders (when its tools are installed);
    // does not wait for them.
    static void refreshDesktopCaches(const QString &dataHome);
};

} // namespace vls::shell
