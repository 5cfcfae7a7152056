#pragma once
// The print tab's export to files, without its window: the save dialog's
// formats for the page shown, the overwrite question, and the vector files of
// that page (SVG sheets, DXF drawing, G-code). The picture pages (JPEG) are
// painted by the print tab's sheet painters; the command hands that choice
// back to its caller.

#include "files/contourexport.h"
#include "files/ordersave.h"
#include "texts/textid.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vls {
class Prompt;
}

namespace vls::files {

// Pages of the print tab, by index.
enum PrintPage : int {
  PageFax = 0,
  PagePicture = 1,
  PageDraft = 2,
  PageCoordinateTable = 3,
  PageCutting = 4,
  PagePanels = 5,
  PageCoordinates = 6,
  PageWarranty = 7,
  PageMounting = 8,
};

// The save dialog's filter entries, counted from 1.
enum class ExportFormat : int { Jpeg = 1, Svg = 2, Dxf = 3, GCode = 4 };

// What the exports read of the current order's drawing.
struct ContourExportData {
  CoordRows contourX, contourY;  // the drawing's contours
  CoordRows cutX, cutY;          // the cut contours
  QList<PanelOutline> panels;    // film panels' outlines
  int lastPanel = -1;
  bool hasStrips = false;  // a cut layout was made
  bool panelsMirrored = false;
  double shrinkAcross = 0, shrinkAlong = 0;
  QList<ApplyPicture> applies;
  std::function<QByteArray(int pictureId)> pictureData;
  QList<RulerLine> rulers;
  double vectorScale = 1.0;      // "svg_zoom"
  bool allVertexLabels = false;  // "view_angles_svg"
  bool hideSizes = false;        // "dis_size_svg"
  PointLabeler label;
  // The order's film is cut in other orders (a divided ceiling's, in its
  // part orders): no file of the cut (the strips, the G-code) is written
  // and this says where they are.
  QString cutElsewhere;
};

// Text number of the dialog's filter: the panels page offers pictures and
// SVG only.
vls::TextId ContourExportFilterText(int page);

struct ExportOutcome {
  QStringList written;  // files written, in order
  QString error;        // the path and reason of a file that could not be written
};

// Writes the vector files of a format for the page shown (overwriting).
ExportOutcome WriteVectorExport(ExportFormat format, int page, const QString& path, const ContourExportData& data,
                                const TextLookup& text);

// The extension of a format, without the dot ("jpg", "svg", "dxf", "cnc").
QString ExportExtension(ExportFormat format);
// The path with the format's extension added unless it already ends with it
// (letter case aside).
QString WithExportExtension(const QString& path, ExportFormat format);

struct ExportChoice {
  ExportFormat format = ExportFormat::Jpeg;
  QString path;
  QStringList written;  // a vector format: the files written, in order
};

// What the status line says of the files an export wrote: the file, or
// how many and which.
QString WrittenFilesText(const QStringList& files, const TextLookup& text);

// The command: the dialog (proposed name the order's displayed number), then
// for a vector format the overwrite question and the files, a failure told
// with its path, and a format the order has nothing for yet (G-code and the
// working drawing before a cut) told too, never passed over in silence.
// Gives the choice made when the user went on (a JPEG choice only after the
// overwrite question was answered Yes or not needed); nothing when the user
// cancelled or declined.
std::optional<ExportChoice> RunContourExport(Prompt& prompt, const TextLookup& text, int page, const QString& number,
                                             const QString& folder, const ContourExportData& data);

}  // namespace vls::files
