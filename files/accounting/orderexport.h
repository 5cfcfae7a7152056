#pragma once
// The per-order 1C export: one order handed to the accounting side as files
// in an export folder. First the order's sheets become page files in the
// folder's "pdf" subfolder (the drawing image always; with `export_jpg` 1 the
// fax, drawing and panels images; with `export_jpg` 0 PDF files of the fax,
// drawing, working drawing, panels and coordinates sheets), then one order
// file: the ini-style file (Windows-1251) or the order XML (UTF-16 LE).
//
// Every file is written under a temporary name and renamed when complete, so
// a failed export never leaves a half-written file under the real name. The
// export works headless: the sheets are painted by the painters it is given,
// the figures read from the order row, the catalogue and the settings.

#include "files/accounting/accountinglines.h"
#include "files/accounting/accountingstore.h"
#include "texts/textid.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::print {
class SheetPainterRegistry;
}

namespace vls::files::accounting {

// The ini settings and registry values the export reads.
struct OrderExportSettings {
  int format1c = 0;                             // 0 the ini-style file, 1 the order XML, other values none
  int export_jpg = 0;                           // 1 page images, 0 PDF files, other values the drawing image alone
  std::array<int, 5> pdf_print{1, 1, 1, 1, 1};  // page switches; a page is made when exactly 1
  int type_out_1c = 0;
  int type_ind_1c = 1;
  int id_faktura_def = 0;
  int id_color_def = 0;
  int mont_adres1c = 1;
  int nDigit = 1;
};

// The cutting tab's seam controls as they stand for the order.
struct SeamControls {
  enum Mode { NoMode, Parallel, Perpendicular };
  Mode mode = NoMode;
  int reference = -1;  // position in the seam reference list, from 0
  QString offset;      // the seam offset field, cm
};
// 1 when the seam is laid from a centre reference or with an offset above 0.
int SeamCentred(const SeamControls& seam);

// What the main window shows of the exported order.
struct OrderExportView {
  double artPrintArea = 0;
  SeamControls seam;
  std::function<QString(vls::TextId)> text;  // the interface texts (harpoon kinds 414 to 416)
  // The sheet painters; a kind without a painter gives a blank page.
  const vls::print::SheetPainterRegistry* painters = nullptr;
  int coordinatePages = 0;  // pages of the coordinates table
  QString orderNumber;      // the displayed order number, for the painters
};

// The catalogue names of the order's texture, colour and catalogue.
struct OrderCatalogValues {
  QString texture;  // plain name; empty when the texture is not in the catalogue
  QString colour;   // empty when the colour or the texture is not in the catalogue
  QString catalogue;
  double rollWidth = 0;  // cm; 0 when the texture is not in the catalogue
};
OrderCatalogValues LookUpCatalogValues(const CDataCatalog& catalog, const vls::RowSet& order);

// The base name of the order file: the name without / \ : * ? « < > | +; a
// name that comes out empty becomes `serverIdText`.
QString CleanBaseName(const QString& name, const QString& serverIdText);

// The calculation number of the ini file: `numzaks`, with "-" and `dvers`
// when `type_out_1c` is not 1 and `dvers` sorts above a single blank.
QString CalculationNumber(const vls::RowSet& order, int type_out_1c);

// The seam length before shrink; empty for a shrink outside [0, 1).
QString SeamLengthBeforeShrink(const vls::RowSet& order);

// The lines of the ini-style order file; `pagePrefix` is folder + "/pdf/" +
// id_zakaz + repcode, and every page key names its file under that prefix
// when it is among `pagesMade` (the files the page step wrote), else holds no
// value. The counterparty is the buyer as every document of the sale names
// him (the order's company, else its name, else its nick); the address the mounting address
// (`mont_adres1c` 1, when the order has one) or the order's street; an unset
// planned date stays empty rather than reading as 30 December 1899.
QStringList OrderIniLines(const vls::RowSet& order, const OrderCatalogValues& names, const QString& pagePrefix,
                          const OrderExportSettings& settings, const OrderExportView& view,
                          const QStringList& pagesMade);

// The message that refuses the export of the order before anything is
// written: no texture, cutting not prepared, or nothing.
std::optional<TextId> OrderExportRefusal(const vls::RowSet& order);
// The lines in Windows-1251 ("?" for a character it lacks), CR LF after each.
QByteArray IniBytes(const QStringList& lines);

// A file that could not be written, and why (empty when no reason is known).
// `failure` holds the failure itself when the database or the memory failed
// while the page was made, so the interface words it in its own language.
struct OrderExportError {
  QString file;
  QString reason;
  std::exception_ptr failure;
};

// What one export did.
struct OrderExportResult {
  enum class Outcome { Exported, NoTexture, NotCut, Failed };
  Outcome outcome = Outcome::Exported;
  std::optional<TextId> message{};  // the text to show: no texture or cutting not prepared
  QStringList pages;                // page files written, in the order they were made
  QString orderFile;                // the order file written; empty when none
  int panelImages = 0;              // 1 when the panels image was made
  QList<OrderExportError> errors;
  bool ok() const { return outcome == Outcome::Exported && errors.isEmpty(); }
};

// Exports the order `idZakaz` into `folder` with the order file's base name
// made from `name`. Throws vls::DatabaseError when the order cannot be read.
OrderExportResult ExportOrderFor1C(vls::Database& db, const CDataCatalog& catalog, qint64 idZakaz,
                                   const QString& folder, const QString& name, const OrderExportSettings& settings,
                                   const OrderExportView& view);

}  // namespace vls::files::accounting
