/*
 * Carries an SVG file from its bytes to the values of a new order row. The reader parses the file,
 * PrepareSvgContours picks the room and its cut-outs, the preview lets the user adjust them, and
 * SvgOrderValues asks for texture and colour and lays out the row. Contour 0 is the room from
 * PrepareSvgContours onward, and the scaling, the size question and the text records rely on that.
 * Each way out other than a full set of values returns a Cancelled result, after a message where
 * something failed and silently where the user backed out.
 */
#include "files/import/svgimport.h"

#include "files/cadimport.h"
#include "files/import/importstore.h"
#include "files/roomrings.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/sqldialect.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "platform/records/faktura.h"
#include "platform/records/mcolor.h"
#include "platform/records/faktwc.h"
#include "files/import/textids.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <exception>

namespace faktura = vls::records::faktura;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::files::import {

namespace {

constexpr TextId TextTextureCaption = txt::TexturesLoading;  // "Загрузка фактуры"
constexpr TextId TextChooseTexture = txt::ChoiceTexture;     // "Выберите фактуру"
constexpr TextId TextColourCaption = txt::ColorsLoading;     // "Загрузка цвета"
constexpr TextId TextChooseColour = txt::ChooseColour;       // "Выберите цвет"

ImportValue NumberOrNull(const QVariant& v) {
  return v.isNull() ? ImportValue::Null() : ImportValue::Number(v.toDouble());
}

ImportValue DateStamp(const ImportContext& ctx) {
  // Day numbers are shifted by the amount the connected database's dialect uses, so the stamp has
  // to be made with the same database the row goes to.
  return ImportValue::Number(vls::toDayNumber(ctx.now()) - vls::DialectOf(ctx.db).sqlDateShift());
}

}  // namespace

std::optional<SvgRoom> PrepareSvgContours(const SvgDrawing& drawing) {
  // The cleaning drops contours of fewer than 3 points itself; dropping
  // them first keeps each contour beside its open flag.
  // A wall drawn as a path of many short segments is one side: its points
  // go before the cleaning, which would drop them all (each lies within its
  // step of the next), the corners with them.
  QList<SvgContour> usable;
  QList<bool> open;
  for (qsizetype k = 0; k < drawing.contours.size(); ++k)
    if (drawing.contours[k].size() >= 3) {
      SvgContour c = drawing.contours[k];
      vls::files::MergeStraightRuns(c);
      usable << c;
      open << drawing.open.value(k, false);
    }
  const QList<SvgContour> cleaned = CleanSvgContours(usable);
  // The largest distance of a coordinate from zero, not the drawing's extent: the rounding error
  // of the products below grows with the coordinates themselves.
  double size = 0;
  for (const SvgContour& c : cleaned)
    for (const QPointF& p : c) size = std::max({size, std::abs(p.x()), std::abs(p.y())});
  const auto hasArea = [size](const SvgContour& c) {
    if (c.size() < 3) return false;
    double sum = 0.0;
    for (qsizetype i = 0; i < c.size(); ++i) {
      const QPointF& a = c[i];
      const QPointF& b = c[(i + 1) % c.size()];
      sum += a.x() * b.y() - b.x() * a.y();
    }
    // `sum` is twice the area, so the limit scales with the square of the size: at size 1000 it is
    // 0.000001. A contour that runs out and back along the same line falls below it and is no
    // outline.
    return std::abs(sum) > 1e-12 * size * size;
  };
  QList<vls::files::RoomRing> closed, lines;
  for (qsizetype k = 0; k < cleaned.size(); ++k) {
    if (!hasArea(cleaned[k])) continue;
    SvgContour c = cleaned[k];
    // Cleaning takes points out, which can leave a run straight that was not so before; such a run
    // is merged into one side here.
    vls::files::MergeStraightRuns(c);
    (open[k] ? lines : closed) << c;
  }
  // Lines count only when not one closed contour with an area is left; the two kinds are not
  // mixed.
  const QList<vls::files::RoomRing>& rings = closed.isEmpty() ? lines : closed;
  const vls::files::RoomOfRings sorted = vls::files::FindRoom(rings);
  if (sorted.room < 0) return std::nullopt;
  SvgRoom out;
  SvgContour room = sorted.outline;
  // The winding comes first, because the starting wall is picked from the sides of the turned
  // outline.
  vls::files::TurnClockwise(room);
  vls::files::StartAtUprightSide(room);
  out.contours << room;
  // The holes are indexes into `rings`, so they have to be looked up in the same list FindRoom was
  // given. They keep the winding they were drawn with.
  for (int h : sorted.holes) out.contours << rings[h];
  out.leftOut = sorted.LeftOut();
  return out;
}

std::optional<ImportValueLines> SvgOrderValues(ImportContext& ctx, const QByteArray& drawingText,
                                               const QByteArray& coordinateText) {
  // The texture: every live one.
  const vls::RowSet textures = LiveTexturesByName(ctx.db);
  // The items are listed in row order without gaps, so the chosen index is also the row index in
  // `textures`. Filtering or sorting the items alone would pair the choice with another texture.
  ReplacementRequest texture;
  texture.caption = ctx.Text(TextTextureCaption, QStringLiteral("Загрузка фактуры"));
  texture.named = ctx.Text(TextChooseTexture, QStringLiteral("Выберите фактуру"));
  for (int i = 0; i < textures.recordCount(); ++i)
    texture.items << TextureListItem(faktura::name.valueAt(textures, i).toString(),
                                     faktura::sfakt.valueAt(textures, i));
  const std::optional<int> t = ctx.chooser.ChooseTexture(texture);
  // Covers a closed dialog and an index outside the list, which is also what an empty list leads
  // to.
  if (!t || *t < 0 || *t >= textures.recordCount()) return std::nullopt;
  const QVariant textureId = faktura::id_server.valueAt(textures, *t);
  const ImportValue shrink = NumberOrNull(faktura::kpr.valueAt(textures, *t));
  const ImportValue width = NumberOrNull(faktura::sfakt.valueAt(textures, *t));
  const QString textureName = faktura::name.valueAt(textures, *t).toString();

  // The values are matched by position, so each one added, removed or moved shifts those behind
  // it. These seven come before the colour, which is the eighth.
  QList<ImportValue> v{ImportValue::Integer(0),
                       ImportValue::Integer(1),
                       ImportValue::Integer(0),
                       ImportValue::Null(),
                       ImportValue::Integer(textureId.toLongLong()),
                       ImportValue::Integer(1),
                       DateStamp(ctx)};

  // The colour: the live colours of that texture.
  const vls::RowSet colours = LiveColoursOfTexture(ctx.db, textureId);
  ReplacementRequest colour;
  colour.caption = ctx.Text(TextColourCaption, QStringLiteral("Загрузка цвета"));
  colour.named = ctx.Text(TextChooseColour, QStringLiteral("Выберите цвет"));
  for (int i = 0; i < colours.recordCount(); ++i) colour.items << mcolor::name.valueAt(colours, i).toString();
  const std::optional<int> c = ctx.chooser.ChooseColour(colour);
  if (!c || *c < 0 || *c >= colours.recordCount()) return std::nullopt;
  // The identifier is read through the faktwc column and the name through the mcolor column, both
  // from the same joined row.
  v << ImportValue::Integer(faktwc::id_color.valueAt(colours, *c).toLongLong());
  const QString colourName = mcolor::name.valueAt(colours, *c).toString();

  // Appends to `v` itself, so the calls have to stay in sequence with the values between them. The
  // row holds 10 values after the next call.
  const auto nulls = [&v](int count) {
    for (int i = 0; i < count; ++i) v << ImportValue::Null();
  };
  nulls(2);                      // numschet, schetdate
  v << ImportValue::Integer(1);  // not read
  // An empty text is stored as null rather than as an empty string. With this value the row holds
  // 12.
  v << (drawingText.isEmpty() ? ImportValue::Null() : ImportValue::Text(QString::fromLatin1(drawingText)));
  v << DateStamp(ctx);                                                                          // datenew
  nulls(2);                                                                                     // dateproiz, dateizg
  v << ImportValue::Integer(OrderSteps::ImportedDrawing) << ImportValue::Integer(0) << shrink;  // steps, status, kusad
  nulls(2);
  v << ImportValue::Integer(ctx.session.UserId);
  v << ImportValue::Text(QStringLiteral("svg")) << ImportValue::Text(QStringLiteral("svg"));  // company, nik
  // Brings the row from 23 values to 36; texture name, shrink and width are the 37th to 39th.
  nulls(13);
  v << ImportValue::Text(textureName) << shrink << width;
  nulls(1);
  v << ImportValue::Text(colourName);
  nulls(1);  // dvers
  v << (coordinateText.isEmpty() ? ImportValue::Null() : ImportValue::Text(QString::fromLatin1(coordinateText)));
  // Values 44 to 51; the shrink after them is the 52nd and completes the row.
  nulls(8);
  v << shrink;  // kusady
  return ImportValueLines(v);
}

namespace {

// The reader's own words inside a sentence of ours: without their full stop.
QString WithoutFullStop(QString words) {
  // Trimmed first, so that a full stop followed by a line break is found too. A run of several
  // stops goes entirely.
  words = words.trimmed();
  while (words.endsWith(u'.')) words.chop(1);
  return words;
}

// Why the file was not read, in the interface language.
QString FaultText(const ImportContext& ctx, const SvgDrawing& drawing) {
  // The compressed case is answered by the import reader before it gets here. It shares the
  // general sentence with the missing root, so every fault has some wording.
  switch (drawing.fault) {
    case SvgDrawing::Fault::CutOff:
      return ctx.Text(txt::FileBreaksOffBeforeDrawing,
                      QStringLiteral("файл обрывается, не дойдя до конца чертежа: он повреждён или записан не до "
                                     "конца"));
    case SvgDrawing::Fault::NotWellFormed:
      return ctx.Text(txt::XMLMarkupErrorLine, QStringLiteral("ошибка в разметке XML в строке %1"))
          .arg(drawing.errorLine);
    case SvgDrawing::Fault::None:
    case SvgDrawing::Fault::Compressed:
    case SvgDrawing::Fault::NoSvgRoot:
      break;
  }
  return ctx.Text(txt::FileHoldsNoSVGDrawing, QStringLiteral("в файле нет чертежа SVG"));
}

}  // namespace

ImportReader MakeSvgImportReader(SvgPreview& preview, std::function<vls::Prompt&()> prompt) {
  // The preview is held by reference and has to outlive the returned reader. `prompt` is copied
  // and called at the moment a message is shown, so the box need not exist when the reader is
  // made.
  return [&preview, prompt](const QByteArray& bytes, ImportContext& ctx) {
    // Titled by what failed, and saying why and what to do.
    const auto tell = [&](const QString& message) {
      prompt().warning(ctx.Text(TextImportError, QStringLiteral("Ошибка импорта данных")), message);
      // Reported as cancelled because the user has already been told; the empty value list leaves
      // nothing to store.
      return ReaderResult{ReaderResult::Result::Cancelled, {}, ImportFileKind::Drawing};
    };
    const auto fail = [&] {
      return tell(ctx.Text(TextSvgNoOutline, QStringLiteral("В чертеже SVG нет замкнутого контура, по которому можно "
                                                            "построить потолок. Нарисуйте контур комнаты замкнутой "
                                                            "линией и загрузите файл снова.")));
    };
    const ReaderResult cancelled{ReaderResult::Result::Cancelled, {}, ImportFileKind::Drawing};
    try {
      const SvgDrawing drawing = ReadSvgDrawing(bytes);
      // Tested before `ok`, which is false for a compressed file too: the other order would show
      // the general message instead of the one that names the remedy.
      if (drawing.compressed) {
        prompt().warning(QString(),
                         ctx.Text(TextCompressedSvg, QStringLiteral("Сжатый SVG (svgz) не читается: сохраните "
                                                                    "чертеж как обычный SVG")));
        return cancelled;
      }
      if (!drawing.ok) {
        // The log gets the parser's own words, the user the sentence in the interface language.
        qWarning("the SVG file is not read: %s", qPrintable(drawing.error));
        return tell(ctx.Text(TextSvgNotRead, QStringLiteral("Файл не прочитан как чертёж SVG (%1). Откройте его в "
                                                            "программе, в которой он сделан, сохраните заново как "
                                                            "обычный SVG и загрузите ещё раз."))
                        .arg(FaultText(ctx, drawing)));
      }
      const std::optional<SvgRoom> room = PrepareSvgContours(drawing);
      if (!room) return fail();
      // The drawing at the size the preview gives it; a room larger than any
      // ceiling asks whether that is right, and No shows the preview again.
      std::optional<SvgAccepted> accepted;
      // Measures the contours after scaling, since the question is about the real size. It needs
      // `accepted` filled and contour 0 present, which the checks in the loop ensure before it
      // runs.
      const auto sizeTaken = [&] {
        const QRectF box = QPolygonF(accepted->contours[0]).boundingRect();
        return vls::files::TakesRoomOfItsSize(prompt(), box.width(), box.height(), QString(),
                                              [&ctx](vls::TextId id) { return ctx.Text(id, QString()); });
      };
      do {
        // Each round starts from the unchanged `room`, so the scaling of a refused round does not
        // pile up on the next.
        accepted = preview.Show(*room);
        if (!accepted) return cancelled;
        // The preview may hand back any list. Without this check, the size measurement would index
        // a contour that need not exist.
        if (accepted->contours.isEmpty() || accepted->contours[0].size() < 3) return fail();
        // Has to come before both texts are written: they take their lengths and coordinates from
        // the scaled points.
        if (accepted->sideLength) ScaleSvgContours(accepted->contours, *accepted->sideLength);
      } while (!sizeTaken());
      const QByteArray text = SvgDrawingText(accepted->contours);
      std::optional<ImportValueLines> values = SvgOrderValues(ctx, text, SvgCoordinateText(accepted->contours));
      // A closed texture or colour dialog is the user's own choice, so no message follows.
      if (!values) return cancelled;
      return ReaderResult{ReaderResult::Result::Values, std::move(*values), ImportFileKind::Drawing};
    } catch (const std::exception& e) {
      // Catches what anything in the block throws, the texture and colour queries included, so no
      // exception leaves the reader.
      qWarning("the SVG file is not read: %s", e.what());
      return tell(ctx.Text(TextSvgNotRead, QStringLiteral("Файл не прочитан как чертёж SVG (%1). Откройте его в "
                                                          "программе, в которой он сделан, сохраните заново как "
                                                          "обычный SVG и загрузите ещё раз."))
                      .arg(WithoutFullStop(QString::fromUtf8(e.what()))));
    }
  };
}

}  // namespace vls::files::import
