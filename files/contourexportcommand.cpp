/*
 * Takes a print-tab export from the save dialog to files on disk. RunContourExport gets a path and
 * filter index from the prompt, turns the index into a format, completes the extension and settles
 * overwriting before anything is written. Vector formats then go to WriteVectorExport, which
 * collects path and bytes pairs first and writes them afterwards. JPEG comes back as a bare choice
 * for the caller to paint.
 */
#include "files/contourexportcommand.h"

#include "platform/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace vls::files {
// The entries of both filter texts must follow ExportFormat's order, because RunContourExport
// casts the chosen index straight to that enum.
vls::TextId ContourExportFilterText(int page) {
  return page == PagePanels ? filetext::ExportFilterPanels : filetext::ExportFilterAll;
}

ExportOutcome WriteVectorExport(ExportFormat format, int page, const QString& path, const ContourExportData& data,
                                const TextLookup& text) {
  // May stay empty without being an error; RunContourExport then tells the user there was nothing
  // to save.
  QList<std::pair<QString, QByteArray>> files;
  // Holds back G-code and the panels page only; DXF uses the drawing's contours and is written
  // either way.
  const bool cutHere = data.cutElsewhere.isEmpty();
  switch (format) {
    case ExportFormat::GCode:
      if (!cutHere) break;
      if (const auto program = GCodeProgram(data.cutX, data.cutY)) files.append({path, *program});
      break;
    case ExportFormat::Dxf:
      files.append({path, DxfDrawing(data.contourX, data.contourY, data.vectorScale)});
      break;
    case ExportFormat::Svg:
      if (page == PagePanels && !cutHere) break;
      if (page == PagePanels && data.hasStrips) {
        // Panels count from 0 but file names from 1: panel 0 of "12.svg" becomes "12_", the panel
        // text, then "1.svg". The path must already end in a four-character extension, since
        // NumberedFileName cuts that many.
        for (const PanelSheet& sheet :
             SvgPanelSheets(data.panels, data.lastPanel, data.panelsMirrored, data.vectorScale))
          files.append(
              {NumberedFileName(path, text(filetext::Panel), sheet.panel + 1, QStringLiteral(".svg")), sheet.bytes});
      } else if (page == PagePanels) {
        files.append({path, SvgCutSheet(data.cutX, data.cutY, data.vectorScale, data.hideSizes, data.label)});
      } else if (page == PageDraft) {
        PictureDrawingInput in;
        in.cutX = data.cutX;
        in.cutY = data.cutY;
        in.shrinkAcross = data.shrinkAcross;
        in.shrinkAlong = data.shrinkAlong;
        in.applies = data.applies;
        in.pictureData = data.pictureData;
        in.rulers = data.rulers;
        in.scale = data.vectorScale;
        in.allVertexLabels = data.allVertexLabels;
        in.hideSizes = data.hideSizes;
        in.label = data.label;
        if (const auto picture = SvgPictureDrawing(in)) files.append({path, *picture});
      } else {
        files.append({path, SvgDrawingSheet(data.contourX, data.contourY, data.label)});
      }
      break;
    case ExportFormat::Jpeg:
      break;
  }
  ExportOutcome outcome;
  // The first failure ends the loop, so an outcome can carry both an error and the files written
  // before it.
  for (const auto& [file, bytes] : files) {
    QString error;
    if (!WriteExportFile(file, bytes, &error)) {
      outcome.error = text(filetext::CannotWrite).arg(QDir::toNativeSeparators(file)) + QStringLiteral("\n") + error;
      break;
    }
    outcome.written << file;
  }
  return outcome;
}

QString ExportExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Jpeg:
      return QStringLiteral("jpg");
    case ExportFormat::Svg:
      return QStringLiteral("svg");
    case ExportFormat::Dxf:
      return QStringLiteral("dxf");
    case ExportFormat::GCode:
      return QStringLiteral("cnc");
  }
  return QString();
}

// A different extension is kept and extended: "plan.svg" saved as DXF becomes "plan.svg.dxf",
// while "plan.DXF" stays.
QString WithExportExtension(const QString& path, ExportFormat format) {
  const QString extension = ExportExtension(format);
  if (extension.isEmpty() || path.endsWith(u'.' + extension, Qt::CaseInsensitive)) return path;
  return path + u'.' + extension;
}

std::optional<ExportChoice> RunContourExport(Prompt& prompt, const TextLookup& text, int page, const QString& number,
                                             const QString& folder, const ContourExportData& data) {
  FileDialogRequest dialog;
  dialog.folder = folder;
  dialog.fileName = SafeFileName({number}, QStringLiteral("drawing"));
  dialog.filter = text(ContourExportFilterText(page));
  const std::optional<FileChoice> choice = prompt.saveFile(dialog);
  if (!choice || choice->path.isEmpty()) return std::nullopt;
  // The panels page accepts 1 and 2 (JPEG, SVG), other pages 1 to 4. An index outside that range
  // ends like a cancel, which keeps the cast below within the enum.
  const int maxFormat = page == PagePanels ? 2 : 4;
  if (choice->filterIndex < 1 || choice->filterIndex > maxFormat) return std::nullopt;
  // The type chosen in the dialog names the file: a name typed without its
  // extension gets it, so that the file opens with the right program.
  const ExportFormat format = ExportFormat(choice->filterIndex);
  const ExportChoice made{format, WithExportExtension(choice->path, format)};
  // Tests the completed path, since "12" may be free while "12.svg" exists. Any answer but Yes
  // declines.
  const bool declined =
      QFileInfo::exists(made.path) && prompt.question(text(filetext::Information), text(filetext::ReplaceFile),
                                                      PromptButtons::YesNo) != PromptAnswer::Yes;
  if (declined) return std::nullopt;
  // Returned even when writing fails, so `written` tells what reached the disk.
  ExportChoice done = made;
  if (made.format != ExportFormat::Jpeg) {
    const ExportOutcome outcome = WriteVectorExport(made.format, page, made.path, data, text);
    done.written = outcome.written;
    if (!outcome.error.isEmpty())
      prompt.error(text(filetext::Information), outcome.error);
    else if (outcome.written.isEmpty())
      prompt.information(text(filetext::Information),
                         data.cutElsewhere.isEmpty() ? text(filetext::NothingToSaveBeforeCut) : data.cutElsewhere);
  }
  return done;
}

QString WrittenFilesText(const QStringList& files, const TextLookup& text) {
  QStringList shown;
  for (const QString& file : files) shown << QDir::toNativeSeparators(file);
  if (shown.size() == 1) return text(filetext::SavedToFile).arg(shown.front());
  // The count fills the lowest-numbered place marker and the joined names the next; an empty list
  // also lands here, with count 0.
  return text(filetext::SavedToFiles).arg(shown.size()).arg(shown.join(QStringLiteral(", ")));
}

}  // namespace vls::files
