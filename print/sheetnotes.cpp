/*
 * Picks the hint text for a sheet and fills its placeholders with page and menu captions from the
 * same text table, so the hint follows the interface language. No state is kept between calls. The
 * sheet kind selects the text, and for the warranty and cutting sheets the data then decides
 * between a hint and an empty string.
 */
#include "print/sheetnotes.h"

#include "platform/schema/ordersteps.h"
#include "print/sheetdata.h"
#include "files/import/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <QStringList>

namespace vls::print {
namespace {

constexpr TextId TextDatabases = txt::Databases;          // the main menu "Справочники"
constexpr TextId TextUsers = txt::UsersPrint;             // its item "Пользователи"
constexpr TextId TextPicturePage = txt::FigurePrint;      // "Рисунок"
constexpr TextId TextWorkingPage = txt::DraftPrint;       // "Чертеж"
constexpr TextId TextPanelsPage = txt::PartsPrint;        // "Полотна"
constexpr TextId TextCoordsPage = txt::CoordinatesPrint;  // "Координаты"
constexpr TextId TextWarrantyPage = txt::Guarantee;       // "Гарантия"
constexpr TextId TextPrintParams = txt::PrintSettings;    // "Параметры печати"
constexpr TextId TextManager = txt::ManagerPrint;         // "Менеджер"
constexpr TextId TextBlankDrawing = txt::SheetPrintsBlankCeiling;
constexpr TextId TextBlankCoordinates = txt::SheetPrintsBlankCoordinates;
constexpr TextId TextNoWarrantyTerms = txt::WarrantyTermsEmptySheet;
constexpr TextId TextNoManager = txt::LineEmptyUserWho;
constexpr TextId TextStripsPerPart = txt::DividedCeilingStripsPerPart;  // %1 the part orders

}  // namespace

QString SheetNote(SheetKind sheet, const SheetData& data, const vls::TextTable& texts) {
  const auto T = [&texts](vls::TextId n) { return texts.text(n); };
  switch (sheet) {
    case SheetKind::WorkingDrawing:
      // The captions go in with one arg call, which replaces the placeholders in a single pass, so
      // a percent sign inside a caption is not taken for another placeholder.
      return T(TextBlankDrawing).arg(T(TextWorkingPage), T(TextPicturePage), T(TextPanelsPage));
    case SheetKind::Coordinates:
      return T(TextBlankCoordinates).arg(T(TextCoordsPage), T(TextPanelsPage));
    case SheetKind::Warranty:
      // An order without a drawing prints no card at all: nothing to say of its terms.
      if (data.drawingBuilt && data.par.datatxt.trimmed().isEmpty())
        return T(TextNoWarrantyTerms).arg(T(TextPrintParams), T(TextWarrantyPage));
      return {};
    case SheetKind::Panels:
      // Tested before the manager's name: a divided ceiling without a manager gets the note about
      // its parts.
      if (!data.partCuttingSheets.empty()) {
        QStringList parts;
        for (const SheetData& part : data.partCuttingSheets) parts << part.number;
        return T(TextStripsPerPart).arg(parts.join(QStringLiteral(", ")));
      }
      // Blanks count as no name, and the hint waits until the drawing is built and the
      // measurements step is set.
      if (data.drawingBuilt && (data.steps & OrderSteps::MeasurementsGiven) != 0 &&
          data.managerName.trimmed().isEmpty())
        return T(TextNoManager).arg(T(TextManager), T(TextUsers), T(TextDatabases));
      return {};
    // Fax, picture and mounting sheets have no hint.
    default:
      return {};
  }
}

}  // namespace vls::print
