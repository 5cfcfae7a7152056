/*
 * Turns the bytes of a DXF drawing into the values of a new order row, asking the user along the
 * way. The reader made at the end runs the steps in a fixed order: read the drawing, show the
 * preview until it is taken, build the outline texts, choose texture and then colour, and lay out
 * the values by position. Each step can end the import, so the film is asked for only once the
 * drawing has been accepted and has a text. The film choice and the value layout know nothing of
 * DXF and take their texts through plain structs.
 */
#include "files/import/dxforder.h"

#include "construct/drawing/pointlabels.h"
#include "files/cadimport.h"
#include "files/import/importstore.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/sqldialect.h"
#include "platform/rowset.h"
#include "platform/records/faktura.h"
#include "platform/records/mcolor.h"
#include "platform/records/faktwc.h"
#include "files/import/textids.h"

#include <QHash>

namespace faktura = vls::records::faktura;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::files::import {

namespace {

constexpr int EveryStepDone = 63;  // the construction state of a drawn order

ImportValue FilmNumberOrNull(const QVariant& v) {
  return v.isNull() ? ImportValue::Null() : ImportValue::Number(v.toDouble());
}

}  // namespace

// Sets only the title and the label. The items stay empty here because ChooseImportFilm clears and
// fills them from the database.
ReplacementRequest PickTextureRequest(const ImportContext& ctx) {
  ReplacementRequest request;
  request.caption = ctx.Text(txt::TexturesLoading, QStringLiteral("Загрузка фактуры"));
  request.named = ctx.Text(txt::ChoiceTexture, QStringLiteral("Выберите фактуру"));
  return request;
}

ReplacementRequest PickColourRequest(const ImportContext& ctx) {
  ReplacementRequest request;
  request.caption = ctx.Text(txt::ColorsLoading, QStringLiteral("Загрузка цвета"));
  request.named = ctx.Text(txt::ChooseColour, QStringLiteral("Выберите цвет"));
  return request;
}

// Only a text of length zero becomes null; one made of blanks stays a text, since nothing is
// trimmed here.
ImportValue ReaderTextOrNull(const QString& text) {
  return text.isEmpty() ? ImportValue::Null() : ImportValue::Text(text);
}

// Both choices must be made for a film to come back: giving up at the colour also drops the
// texture already picked. The requests are taken by value, so filling their items leaves the
// caller's copies alone.
std::optional<ChosenFilm> ChooseImportFilm(ImportContext& ctx, ReplacementRequest texture, ReplacementRequest colour) {
  const vls::RowSet textures = LiveTexturesByName(ctx.db);
  texture.items.clear();
  for (int i = 0; i < textures.recordCount(); ++i)
    texture.items << TextureListItem(faktura::name.valueAt(textures, i).toString(),
                                     faktura::sfakt.valueAt(textures, i));
  // The answer is a row number of `textures`, which works because the items were added one per row
  // in row order. Sorting or filtering the items alone would pick the wrong film.
  const std::optional<int> t = ctx.chooser.ChooseTexture(texture);
  // A position outside the rows counts as no choice. With an empty list every position is outside,
  // so the import ends here.
  if (!t || *t < 0 || *t >= textures.recordCount()) return std::nullopt;
  ChosenFilm film;
  // Kept as the QVariant the row gave, because the colour query below takes it as its key; the
  // order gets it as an integer.
  const QVariant textureId = faktura::id_server.valueAt(textures, *t);
  film.textureId = ImportValue::Integer(textureId.toLongLong());
  film.textureName = faktura::name.valueAt(textures, *t).toString();
  film.shrink = FilmNumberOrNull(faktura::kpr.valueAt(textures, *t));
  film.width = FilmNumberOrNull(faktura::sfakt.valueAt(textures, *t));

  // Read only now, since the list depends on the texture just chosen.
  const vls::RowSet colours = LiveColoursOfTexture(ctx.db, textureId);
  colour.items.clear();
  for (int i = 0; i < colours.recordCount(); ++i) colour.items << mcolor::name.valueAt(colours, i).toString();
  const std::optional<int> c = ctx.chooser.ChooseColour(colour);
  if (!c || *c < 0 || *c >= colours.recordCount()) return std::nullopt;
  // The key comes from the faktwc column and the name from the mcolor column of the same row, so
  // both describe one colour.
  film.colourId = ImportValue::Integer(faktwc::id_color.valueAt(colours, *c).toLongLong());
  film.colourName = mcolor::name.valueAt(colours, *c).toString();
  return film;
}

// A value's meaning is its position alone. Adding or dropping one moves everything after it, so
// the position notes at the line ends must be kept in step with any change.
ImportValueLines ReaderOrderValues(const ImportContext& ctx, const ChosenFilm& film, const ReaderOrderTexts& texts) {
  // Order date and creation date are one moment: the clock is read once
  // when the file gives no date.
  const ImportValue stamp = ImportValue::Number((texts.date ? *texts.date : vls::toDayNumber(ctx.now())) -
                                                vls::DialectOf(ctx.db).sqlDateShift());
  // Positions 6 and 12 both take this stamp. The dialect's shift is subtracted from a date of the
  // file and from the clock alike, so `texts.date` has to be in the same day count as
  // toDayNumber().
  const auto date = [&stamp] { return stamp; };
  QList<ImportValue> v;
  const auto nulls = [&v](int count) {
    for (int i = 0; i < count; ++i) v << ImportValue::Null();
  };
  v << ImportValue::Integer(0) << texts.number << ImportValue::Integer(0);             // 0-2
  nulls(1);                                                                            // id_art
  v << film.textureId << ImportValue::Integer(1) << date() << film.colourId;           // 4-7
  nulls(2);                                                                            // numschet, schetdate
  v << ImportValue::Integer(1) << texts.drawing << date();                             // 10-12
  nulls(2);                                                                            // dateproiz, dateizg
  // The film's shrink goes in three times, at 17, 37 and 51; a change to one of them has to
  // consider the others.
  v << ImportValue::Integer(EveryStepDone) << ImportValue::Integer(0) << film.shrink;  // 15-17
  nulls(1);                                                                            // mshov
  v << texts.remark << ImportValue::Integer(ctx.session.UserId);                       // 19, 20
  v << texts.company << texts.nick;                                                    // 21, 22
  nulls(1);                                                                            // cod
  v << texts.street;                                                                   // 24
  nulls(1);                                                                            // dom
  v << texts.town;                                                                     // 26
  nulls(3);                                                                            // postind, strana, email
  v << texts.phone;                                                                    // 30
  nulls(5);                                                                            // 31-35
  v << ImportValue::Text(film.textureName) << film.shrink << film.width;               // 36-38
  nulls(1);
  v << ImportValue::Text(film.colourName);  // 40
  nulls(1);                                 // dvers
  v << texts.coordinates;                   // 42
  // Eight nulls after position 42 fill 43 to 50, which puts the last value at 51 and makes 52 in
  // all.
  nulls(8);                                 // 43-50
  v << film.shrink;                         // kusady
  return ImportValueLines(v);
}

// An override that shows a window should name the vertices in the same way, as the outline texts
// are built from the drawing returned here.
CadDrawing DxfPreview::Read(const QByteArray& bytes) {
  return ReadCadDrawing(bytes, [](int i) { return vls::drawing::PointLabel(i, false); });
}

// `sizeTaken` is asked only about a drawing without a problem that the user has just taken over in
// the preview.
DxfReading ReadDxfOrderDrawing(const QByteArray& bytes, DxfPreview& preview,
                               const std::function<bool(const CadDrawing&)>& sizeTaken) {
  DxfReading reading;
  reading.drawing = preview.Read(bytes);
  switch (reading.drawing.problem) {
    case CadDrawing::Problem::None:
      break;
    case CadDrawing::Problem::TooSmall:
      // Leaves the switch, not the function: the drawing goes to the preview with its problem
      // still set, and the test after Show decides.
      if (reading.drawing.unitless) break;
      reading.result = DxfReading::Result::Refused;
      return reading;
    case CadDrawing::Problem::Cancelled:
      reading.result = DxfReading::Result::Cancelled;
      return reading;
    // Any other problem refuses the drawing before a window opens, including a kind added to the
    // enum later.
    default:
      reading.result = DxfReading::Result::Refused;
      return reading;
  }
  // The preview is shown at least once, even for a drawing without a problem. When `sizeTaken`
  // declines, the same drawing is shown again with whatever unit the user last gave it.
  do {
    if (!preview.Show(reading.drawing)) {
      reading.result = DxfReading::Result::Cancelled;
      return reading;
    }
    // Tested anew because Show may change the drawing. One that came in too small passes if its
    // new unit cleared the problem, and is refused if the user took it over unchanged.
    if (reading.drawing.problem != CadDrawing::Problem::None) {
      reading.result = DxfReading::Result::Refused;
      return reading;
    }
  } while (!sizeTaken(reading.drawing));
  // The texts are built after the loop, so they follow the shapes and outline as the last preview
  // left them.
  reading.result = DxfReading::Result::Texts;
  reading.texts = BuildOutlineTexts(reading.drawing.shapes, reading.drawing.outline);
  return reading;
}

namespace {

// The texts of the DXF import in the user's language (Russian without a
// text table).
QString DxfText(const ImportContext& ctx, vls::TextId id) {
  // Built once, at the first call, and keyed by text number. A text used through DxfText needs an
  // entry here, or it comes out empty when the text table has none either.
  static const QHash<int, QString> russian{
      {TextNoPolylines.number(), QStringLiteral("Нет полилиний для импорта")},
      {1714, QStringLiteral("Двоичный DXF не читается: сохраните чертеж как текстовый DXF")},
      {2501, QStringLiteral("Числа в файле записаны с десятичной запятой, а DXF пишет их с точкой: файл не "
                            "загружен. Сохраните чертеж заново в программе, которая его создала")},
      {2502, QStringLiteral("Чертеж слишком велик: в файле больше данных, чем бывает в чертеже помещения")},
      {2503, QStringLiteral("В чертеже нет замкнутого контура: линии не сходятся в кольцо (незамкнутых "
                            "цепочек: %1)")},
      {2504, QStringLiteral("Наибольший замкнутый контур чертежа %1 × %2 см меньше 10 × 10 см: такого "
                            "потолка не бывает. Проверьте единицы чертежа")},
      {2511, QStringLiteral("Файл чертежа обрывается посреди данных: он повреждён или записан не до конца, и "
                            "чертёж не загружен. Сохраните чертёж заново в программе, которая его создала, и "
                            "загрузите ещё раз")},
      {2302, QStringLiteral("Единицы чертежа в файле не указаны: он прочитан в единицах «%1»")},
      {2303, QStringLiteral("мм")},
      {2304, QStringLiteral("см")},
      {2305, QStringLiteral("м")},
      {2306, QStringLiteral("дюймы")},
  };
  return ctx.Text(id, russian.value(id.number()));
}

}  // namespace

QString DxfRefusalMessage(const ImportContext& ctx, const CadDrawing& drawing) {
  return CadProblemMessage(drawing, [&ctx](vls::TextId id) { return DxfText(ctx, id); });
}

// The number keeps its default of 1 and the date stays unset, so the order is stamped with the
// clock. Remark, street, town and phone are not set from the drawing.
std::optional<ImportValueLines> DxfOrderValues(ImportContext& ctx, const OutlineTexts& texts) {
  const std::optional<ChosenFilm> film = ChooseImportFilm(ctx, PickTextureRequest(ctx), PickColourRequest(ctx));
  if (!film) return std::nullopt;
  ReaderOrderTexts order;
  order.drawing = ImportValue::Text(texts.drawing);
  order.company = order.nick = ImportValue::Text(QStringLiteral("DXF"));
  order.coordinates = ImportValue::Text(texts.coordinates);
  return ReaderOrderValues(ctx, *film, order);
}

// `preview` is held by reference and must outlive the returned reader, while `prompt` is copied
// and called only when there is something to say or ask.
ImportReader MakeDxfImportReader(DxfPreview& preview, std::function<vls::Prompt&()> prompt) {
  return [&preview, prompt](const QByteArray& bytes, ImportContext& ctx) {
    const ReaderResult cancelled{ReaderResult::Result::Cancelled, {}, ImportFileKind::Drawing};
    const DxfReading reading = ReadDxfOrderDrawing(bytes, preview, [&](const CadDrawing& drawing) {
      return TakesDrawingOfItsSize(prompt(), drawing, [&ctx](vls::TextId id) { return DxfText(ctx, id); });
    });
    switch (reading.result) {
      case DxfReading::Result::Refused:
        // The reason is told here and the result is then Cancelled; Refused is returned only for
        // the empty drawing text below.
        prompt().warning(QString(), DxfRefusalMessage(ctx, reading.drawing));
        return cancelled;
      case DxfReading::Result::Cancelled:
        return cancelled;
      case DxfReading::Result::Texts:
        break;
    }
    // An outline too small to measure gives no order: the values are
    // refused as unusable.
    if (reading.texts.drawing.isEmpty())
      return ReaderResult{ReaderResult::Result::Refused, {}, ImportFileKind::Drawing};
    // Reached only with a drawing text, so the user is not asked for a film that no order could
    // use.
    std::optional<ImportValueLines> values = DxfOrderValues(ctx, reading.texts);
    if (!values) return cancelled;
    return ReaderResult{ReaderResult::Result::Values, std::move(*values), ImportFileKind::Drawing};
  };
}

}  // namespace vls::files::import
