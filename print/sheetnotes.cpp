#include "print/sheetnotes.h"

#include "platform/schema/ordersteps.h"
#include "print/sheetdata.h"
#include "texts/texttable.h"

namespace vls::print {
namespace {

enum : int {
  TextDatabases = 383,     // the main menu "Справочники"
  TextUsers = 389,         // its item "Пользователи"
  TextPicturePage = 491,   // "Рисунок"
  TextWorkingPage = 492,   // "Чертеж"
  TextPanelsPage = 495,    // "Полотна"
  TextCoordsPage = 496,    // "Координаты"
  TextWarrantyPage = 497,  // "Гарантия"
  TextPrintParams = 510,   // "Параметры печати"
  TextManager = 676,       // "Менеджер"
  TextBlankDrawing = 3652,
  TextBlankCoordinates = 3653,
  TextNoWarrantyTerms = 3654,
  TextNoManager = 3655,
};

}  // namespace

QString SheetNote(SheetKind sheet, const SheetData& data, const vls::TextTable& texts) {
  const auto T = [&texts](int n) { return texts.text(n); };
  switch (sheet) {
    case SheetKind::WorkingDrawing:
      return T(TextBlankDrawing).arg(T(TextWorkingPage), T(TextPicturePage), T(TextPanelsPage));
    case SheetKind::Coordinates:
      return T(TextBlankCoordinates).arg(T(TextCoordsPage), T(TextPanelsPage));
    case SheetKind::Warranty:
      // An order without a drawing prints no card at all: nothing to say of its terms.
      if (data.drawingBuilt && data.par.datatxt.trimmed().isEmpty())
        return T(TextNoWarrantyTerms).arg(T(TextPrintParams), T(TextWarrantyPage));
      return {};
    case SheetKind::Panels:
      if (data.drawingBuilt && (data.steps & OrderSteps::MeasurementsGiven) != 0 &&
          data.managerName.trimmed().isEmpty())
        return T(TextNoManager).arg(T(TextManager), T(TextUsers), T(TextDatabases));
      return {};
    default:
      return {};
  }
}

}  // namespace vls::print
