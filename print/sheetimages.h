#pragma once
// The JPEG pictures of an exported sheet: page 0 is the file the user chose,
// page n the chosen name without its suffix, "_", n and ".jpg", in the chosen
// folder ("plan.jpeg" gives "plan_3.jpg").

#include <QString>
#include <QStringList>

class QImage;

namespace vls::print {

QString JpegPageName(const QString& chosen, int n);
// Every page file of an export of `pages` pages.
QStringList JpegPageNames(const QString& chosen, int pages);
// Saves page n; false when the file cannot be written (the reason in
// `error` when given).
bool SaveSheetJpeg(const QImage& image, const QString& chosen, int n, QString* error = nullptr);
// The one JPEG writer of the program's pictures: the image at `path`,
// replaced whole or not at all, with its resolution kept in the file.
bool WriteJpeg(const QImage& image, const QString& path, QString* error = nullptr);

}  // namespace vls::print
