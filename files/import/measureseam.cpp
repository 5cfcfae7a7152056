/*
 * Turns the seam read from a measurement text into two outputs: the records for the drawing text
 * and the sentence shown to the user. Both are chosen by the seam mode alone, so a change to the
 * modes must be made in SeamReference and in the switch of SeamDescription together.
 */
#include "files/import/measureseam.h"

#include "platform/numtext.h"
#include "files/import/textids.h"

namespace vls::files::import {

namespace {

constexpr TextId TextParallel = txt::ParallelImport;                      // "Параллельно"
constexpr TextId TextPerpendicular = txt::Perpendicular;                  // "Перпендикулярно"
constexpr TextId TextSeamFromSideCentre = txt::SeamCenterSide;            // " Шов от центра стороны"
constexpr TextId TextFilmFromSideCentre = txt::PiecesMaterialCenterSide;  // " Полотно от центра стороны"
constexpr TextId TextSeamFromCentre = txt::SeamCenterFigure;              // " Шов от центра фигуры"
constexpr TextId TextFilmFromCentre = txt::ClothCentreFigure;  // " Полотно от центра фигуры"

// The seam reference of each perpendicular mode: the item of the cutting
// tab's list whose words the description repeats.
int SeamReference(int mode) {
  // Modes 0 and 1 share reference 0; the direction digit in the record tells them apart.
  switch (mode) {
    case 2:
      return 2;
    case 3:
      return 1;
    case 4:
      return 6;
    case 5:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

QString SeamRecords(const MeasureSeam& seam, int pair) {
  const bool known = seam.mode >= 0 && seam.mode <= 5;
  // The part shared by both pages. Mode 2 with pair 8 and no offsets gives "Shov(1,2,8,1,0,0);".
  const QString head = QStringLiteral("Shov(") + (known && seam.mode > 0 ? u'1' : u'0') + u',' +
                       QString::number(known ? SeamReference(seam.mode) : 0) + u',' + QString::number(pair) +
                       QStringLiteral(",1,");
  // Two zero offsets still need one record, or the seam's direction would be lost.
  if (!known || (seam.shift1 == 0 && seam.shift2 == 0)) return head + QStringLiteral("0,0);");
  QString out;
  // Each positive offset gets its own record, so two of them give two records that differ only in
  // page and offset. A negative one beside a positive one is dropped.
  if (seam.shift1 > 0) out += head + QStringLiteral("0,") + vls::FloatToSqlText(seam.shift1) + QStringLiteral(");");
  if (seam.shift2 > 0) out += head + QStringLiteral("1,") + vls::FloatToSqlText(seam.shift2) + QStringLiteral(");");
  return out;
}

QString SeamDescription(const MeasureSeam& seam, const MeasureTexts& texts) {
  if (seam.mode == 0) return texts(TextParallel, QStringLiteral("Параллельно")).trimmed() + u' ' + seam.side;
  if (seam.mode < 1 || seam.mode > 5) return QString();
  QString out = texts(TextPerpendicular, QStringLiteral("Перпендикулярно")).trimmed() + u' ' + seam.side;
  // The stored words begin with a blank; trimming it leaves just the one blank of the ". "
  // separator.
  const auto from = [&](vls::TextId id, const QString& russian) {
    out += QStringLiteral(". ") + texts(id, russian).trimmed() + u'.';
  };
  // Mode 1 has no reference point, so its text ends after the side.
  switch (seam.mode) {
    case 2:
      from(TextFilmFromSideCentre, QStringLiteral(" Полотно от центра стороны"));
      break;
    case 3:
      from(TextSeamFromSideCentre, QStringLiteral(" Шов от центра стороны"));
      break;
    case 4:
      from(TextFilmFromCentre, QStringLiteral(" Полотно от центра фигуры"));
      break;
    case 5:
      from(TextSeamFromCentre, QStringLiteral(" Шов от центра фигуры"));
      break;
    default:
      break;
  }
  return out;
}

}  // namespace vls::files::import
