/*
 * Turns the bytes of a measurement text into the value lines of a new order. The reader made at
 * the end finds the layout, reads the values and refuses a cut or out-of-range text before the
 * user is asked anything. Then the doubtful forms and the seam are shown, the user picks a texture
 * and a colour from the database, and the result is laid out in order-file lines. The drawing text
 * must be complete, seam records included, before that last step copies it.
 */
#include "files/import/measureimport.h"

#include "files/import/measurelabels.h"
#include "files/import/measuremarker.h"
#include "files/import/importstore.h"
#include "files/import/measurever1.h"
#include "files/import/measuretext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "platform/records/faktura.h"
#include "platform/records/mcolor.h"
#include "platform/records/faktwc.h"
#include "clients/textids.h"
#include "files/import/textids.h"

#include <algorithm>

namespace faktura = vls::records::faktura;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;

namespace vls::files::import {

namespace {

constexpr TextId MeasureTextureCaption = txt::TexturesLoading;  // "Загрузка фактуры"
constexpr TextId MeasureTextureAsked = txt::OrderTexture;  // "В загружаемом заказе задана фактура"
constexpr TextId MeasureReplaceTexture = txt::ReplaceBy;     // "Заменить на"
constexpr TextId MeasureColourCaption = txt::ColorsLoading;  // "Загрузка цвета"
constexpr TextId MeasureReplaceColour = txt::Replace;        // "Заменить на"
constexpr TextId MeasureColourAsked = txt::OrderColor;  // "В загружаемом заказе задан цвет"

QString FormWarningLine(FormWarning warning, const MeasureTexts& texts) {
  switch (warning) {
    case FormWarning::FigureBreak:
      return texts(TextCheckFigureBreak, QStringLiteral("Проверьте форму разрез"));
    case FormWarning::CurvedSection:
      return texts(TextCurvedSection, QStringLiteral("Криволинейный участок"));
    case FormWarning::TwoPointEllipse:
      return texts(TextTwoPointEllipse, QStringLiteral("Эллипс от двух точек"));
    case FormWarning::WallShift:
      return texts(TextWallShift, QStringLiteral("Сдвиг стены"));
    case FormWarning::Lights:
      return texts(TextLights, QStringLiteral("Светильники"));
  }
  return QString();
}

ImportValue MeasureNumberOrNull(const QVariant& v) {
  return v.isNull() ? ImportValue::Null() : ImportValue::Number(v.toDouble());
}

ImportValue MeasureTextOrNull(const QString& text) {
  return text.isEmpty() ? ImportValue::Null() : ImportValue::Text(text);
}

}  // namespace

// The returned function holds a reference to `ctx`, so it must not be kept beyond the context's
// life.
MeasureTexts ImportTexts(const ImportContext& ctx) {
  return [&ctx](vls::TextId number, const QString& russian) { return ctx.Text(number, russian); };
}

// An empty result means there is nothing to show, and FinishMeasureText then skips the prompt.
// Repeated warnings are not merged: two shifted walls give two equal lines.
QString FormWarningMessage(const QList<FormWarning>& warnings, const MeasureTexts& texts) {
  if (warnings.isEmpty()) return QString();
  QString text = texts(TextFormsToCheck, QStringLiteral("Возможны ошибки дополнительных форм:")) + u'\n';
  for (FormWarning w : warnings) text += FormWarningLine(w, texts) + QStringLiteral(" \n");
  return text;
}

QString SeamCheckMessage(const QString& description, const MeasureTexts& texts) {
  return texts(TextCheckSeams, QStringLiteral("Проверьте прокладку швов.")) + u'\n' +
         texts(TextOrderAsks, QStringLiteral("В заказе задан:")) + description;
}

// Changes `values` as well as returning the description for the user: the seam records go to the
// end of formText, so a second call would add them twice.
QString AppendSeam(MeasureTextValues& values, bool numberLabels, const MeasureTexts& texts) {
  // StartDrawingText limits the vertex count only from above, so a negative one can arrive here;
  // the labels are built for 0 to MeasureMaxVertices vertices.
  const VertexLabels labels(numberLabels, std::clamp(values.vertexCount, 0, MeasureMaxVertices));
  values.formText += SeamRecords(values.seam, labels.SeamPairNumber(values.seam.side, values.vertexCount));
  return SeamDescription(values.seam, texts);
}

// Gives nothing when either choice is declined. The names from the file are only shown to the
// user; ids, names and measures come from the chosen rows.
std::optional<MeasureMaterial> ChooseMeasureMaterial(ImportContext& ctx, const QString& fileTexture,
                                                     const QString& fileColour) {
  const vls::RowSet textures = LiveTexturesByNameAndRow(ctx.db);
  ReplacementRequest texture;
  texture.caption = ctx.Text(MeasureTextureCaption, QStringLiteral("Загрузка фактуры"));
  texture.heading = ctx.Text(MeasureTextureAsked, QStringLiteral("В загружаемом заказе задана фактура"));
  texture.named = fileTexture;
  texture.replace = ctx.Text(MeasureReplaceTexture, QStringLiteral("Заменить на"));
  // One item per row in row order, because the chooser's answer is used directly as a row index
  // below.
  for (int i = 0; i < textures.recordCount(); ++i)
    texture.items << TextureListItem(faktura::name.valueAt(textures, i).toString(),
                                     faktura::sfakt.valueAt(textures, i));
  const std::optional<int> t = ctx.chooser.ChooseTexture(texture);
  // The range check also covers an empty list, where no index is valid.
  if (!t || *t < 0 || *t >= textures.recordCount()) return std::nullopt;
  MeasureMaterial m;
  m.textureId = faktura::id_server.valueAt(textures, *t).toLongLong();
  m.textureName = faktura::name.valueAt(textures, *t).toString();
  m.shrink = MeasureNumberOrNull(faktura::kpr.valueAt(textures, *t));
  m.width = MeasureNumberOrNull(faktura::sfakt.valueAt(textures, *t));

  // The colours depend on the texture just chosen, so this query can't run earlier.
  const vls::RowSet colours = LiveColoursOfTexture(ctx.db, m.textureId);
  ReplacementRequest colour;
  colour.caption = ctx.Text(MeasureColourCaption, QStringLiteral("Загрузка цвета"));
  colour.heading = ctx.Text(MeasureColourAsked, QStringLiteral("В загружаемом заказе задан цвет"));
  colour.named = fileColour;
  colour.replace = ctx.Text(MeasureReplaceColour, QStringLiteral("Заменить на"));
  for (int i = 0; i < colours.recordCount(); ++i) colour.items << mcolor::name.valueAt(colours, i).toString();
  const std::optional<int> c = ctx.chooser.ChooseColour(colour);
  if (!c || *c < 0 || *c >= colours.recordCount()) return std::nullopt;
  // The colour's id and its name are read through different record descriptions but from the same
  // row, so they belong together.
  m.colourId = faktwc::id_color.valueAt(colours, *c).toLongLong();
  m.colourName = mcolor::name.valueAt(colours, *c).toString();
  return m;
}

ImportValueLines MeasureOrderValues(const ImportContext& ctx, const MeasureTextValues& values,
                                    const MeasureMaterial& material) {
  // The file's own date; a text without one gives day 0 (the moment of the
  // import is the order's zakdate all the same).
  const ImportValue date = ImportValue::Number(values.orderDate);
  const ImportValue null;
  QList<ImportValue> v{ImportValue::Integer(0),
                       ImportValue::Integer(values.orderNumber),
                       ImportValue::Integer(0),
                       null,
                       ImportValue::Integer(material.textureId),
                       ImportValue::Integer(1),
                       date,
                       ImportValue::Integer(material.colourId)};
  const auto nulls = [&v](int count) {
    for (int i = 0; i < count; ++i) v << ImportValue::Null();
  };
  nulls(2);                                         // numschet, schetdate
  v << ImportValue::Integer(1);                     // not stored
  v << MeasureTextOrNull(values.formText) << date;  // bform, datenew
  nulls(2);                                         // dateproiz, dateizg
  // steps, status, kusad
  v << ImportValue::Integer(OrderSteps::ImportedDrawing) << ImportValue::Integer(0) << material.shrink;
  v << null;  // mshov
  v << ImportValue::Text(ctx.Text(TextSourceNumber, QStringLiteral("Номер QWC:")) + values.orderNumberText +
                         QStringLiteral(" \n") + values.note + u' ');  // prim
  v << ImportValue::Integer(ctx.session.UserId);
  v << (values.clientCompany ? ImportValue::Text(*values.clientCompany) : null);
  v << (values.clientNick ? ImportValue::Text(*values.clientNick) : null);
  nulls(13);
  v << ImportValue::Text(material.textureName) << material.shrink << material.width << null
    << ImportValue::Text(material.colourName) << null << MeasureTextOrNull(values.pointsText);
  nulls(8);
  v << material.shrink;  // kusady
  return ImportValueLines(v);
}

// Works on its own copy of `values`, since AppendSeam extends the drawing text. That must happen
// before MeasureOrderValues copies the text, or the order would be stored without its seam.
// Nothing comes back when the user gives up the choice of material.
std::optional<ImportValueLines> FinishMeasureText(ImportContext& ctx, vls::Prompt& prompt, MeasureTextValues values,
                                                  bool numberLabels) {
  const MeasureTexts texts = ImportTexts(ctx);
  const QString forms = FormWarningMessage(values.warnings, texts);
  if (!forms.isEmpty()) prompt.warning(QString(), forms);
  const QString seam = AppendSeam(values, numberLabels, texts);
  prompt.information(QString(), SeamCheckMessage(seam, texts));
  const std::optional<MeasureMaterial> material = ChooseMeasureMaterial(ctx, values.textureName, values.colourName);
  if (!material) return std::nullopt;
  return MeasureOrderValues(ctx, values, *material);
}

// The marker-line layout is read behind the switch, so each path returns a value and a layout
// outside the cases is read the same way.
MeasureTextValues ReadMeasureLayout(const MeasureTextIntake& intake, const MeasureReadOptions& options) {
  switch (intake.layout) {
    case MeasureLayout::VerFile:
      return ReadVerFileText(intake.lines, options);
    case MeasureLayout::Ver1:
      return ReadVer1Text(intake.lines, options);
    case MeasureLayout::MarkerLine:
      break;
  }
  return ReadMarkerLineText(intake.lines, options);
}

// Both functions are copied into the reader and called at each import, so a changed label setting
// takes effect without a new reader. `numberLabels` may be empty and then counts as false;
// `prompt` must be set, as it is called unchecked.
ImportReader MakeMeasureTextReader(std::function<vls::Prompt&()> prompt, std::function<bool()> numberLabels) {
  return [prompt, numberLabels](const QByteArray& bytes, ImportContext& ctx) {
    const ReaderResult cancelled{ReaderResult::Result::Cancelled, {}, ImportFileKind::Drawing};
    const MeasureTextIntake intake = ReadMeasureText(bytes);
    MeasureReadOptions options;
    options.numberLabels = numberLabels && numberLabels();
    options.currentYear = ctx.now().date().year();
    // The loader tells the user the file's data are wrong, and why.
    MeasureTextValues values;
    // Covers the reading alone. StartDrawingText, for one, throws this error when a text announces
    // more than MeasureMaxVertices vertices.
    try {
      values = ReadMeasureLayout(intake, options);
    } catch (const MeasureTextReadError&) {
      return ReaderResult{
          ReaderResult::Result::Refused,
          {},
          ImportFileKind::Drawing,
          ctx.Text(TextFileCutOrOutOfRange, QStringLiteral("Файл обрезан, или числа в нём вне допустимых пределов."))};
    }
    // Tested before FinishMeasureText so that the user isn't led through the choices for a file
    // that is refused anyway.
    if (values.cutShort)
      return ReaderResult{
          ReaderResult::Result::Refused,
          {},
          ImportFileKind::Drawing,
          ctx.Text(TextFileCutShort, QStringLiteral("Файл обрезан: он кончается раньше, чем его формат."))};
    // The label setting is the one the text was read with; asking for it again could name the
    // seam's side by another scheme than the outline. `values` is moved from here and must not be
    // used afterwards.
    std::optional<ImportValueLines> lines = FinishMeasureText(ctx, prompt(), std::move(values), options.numberLabels);
    // A cancelled choice is no fault of the file, so this result carries no message, unlike the
    // two refusals above.
    if (!lines) return cancelled;
    return ReaderResult{ReaderResult::Result::Values, std::move(*lines), ImportFileKind::Drawing};
  };
}

}  // namespace vls::files::import
