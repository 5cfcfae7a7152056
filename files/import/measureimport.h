#pragma once

// The common end of every measurement-text import, whichever layout was
// read: the box of forms to check, the seam record and the seam message, the
// user's choice of texture and colour, and the 52 values of the new order row
// that the import's common tail stores. Also the reader of .qwc and .gu files.

#include "files/import/measuretext.h"
#include "files/import/measurevalues.h"
#include "files/import/measureverfile.h"
#include "files/import/orderfileloader.h"
#include "construct/textids.h"
#include "files/import/textids.h"

#include <functional>
#include <optional>

namespace vls {
class Prompt;
}

namespace vls::files::import {

inline constexpr TextId TextFormsToCheck = txt::AdditionalFormsMayWrong;  // "Возможны ошибки дополнительных форм:"
inline constexpr TextId TextCheckFigureBreak = txt::CheckCutShape;    // "Проверьте форму разрез"
inline constexpr TextId TextCurvedSection = txt::CurvedSection;       // "Криволинейный участок"
inline constexpr TextId TextTwoPointEllipse = txt::EllipseTwoPoints;  // "Эллипс от двух точек"
inline constexpr TextId TextLights = txt::Lights;                     // "Светильники"
inline constexpr TextId TextCheckSeams = txt::CheckSeamLayout;  // "Проверьте прокладку швов."
inline constexpr TextId TextOrderAsks = txt::OrderAsks;         // "В заказе задан:"
inline constexpr TextId TextSourceNumber = txt::QWCNumber;      // "Номер QWC:"
inline constexpr TextId TextWallShift = txt::ShiftWall;         // "Сдвиг стены"

// The texture and colour the user chose for the new order.
struct MeasureMaterial {
  qint64 textureId = 0;
  QString textureName;
  ImportValue shrink;  // the texture's shrink, null when it has none
  ImportValue width;   // its roll width
  qint64 colourId = 0;
  QString colourName;
};

MeasureTexts ImportTexts(const ImportContext& ctx);

// The figure warning box's text; empty when no form needs checking.
QString FormWarningMessage(const QList<FormWarning>& warnings, const MeasureTexts& texts);
// The seam message: the check line and what the order asks for.
QString SeamCheckMessage(const QString& description, const MeasureTexts& texts);

// Appends the seam records of `values` to its drawing text; returns the seam's
// description for the seam message.
QString AppendSeam(MeasureTextValues& values, bool numberLabels, const MeasureTexts& texts);

// Every live texture, then the live colours of the chosen one; the file's
// names are shown above the lists. Nothing when the user chose none.
std::optional<MeasureMaterial> ChooseMeasureMaterial(ImportContext& ctx, const QString& fileTexture,
                                                     const QString& fileColour);

// The 52 values of the new order row (the order-file line layout).
ImportValueLines MeasureOrderValues(const ImportContext& ctx, const MeasureTextValues& values,
                                    const MeasureMaterial& material);

// The whole common end: nothing when the user ended the import.
std::optional<ImportValueLines> FinishMeasureText(ImportContext& ctx, vls::Prompt& prompt, MeasureTextValues values,
                                                  bool numberLabels);

// The values of a text read by the reader of its layout; throws
// MeasureTextReadError as the readers do.
MeasureTextValues ReadMeasureLayout(const MeasureTextIntake& intake, const MeasureReadOptions& options);

// The reader of .qwc and .gu files; `numberLabels` tells whether the main
// window names vertices by numbers.
ImportReader MakeMeasureTextReader(std::function<vls::Prompt&()> prompt, std::function<bool()> numberLabels);

}  // namespace vls::files::import
