#pragma once

// The order import of a DXF drawing: the drawing read by the CAD drawing
// reader, its rings assembled into the room outline, the preview with the
// width, length and number of corners, then the film texture and colour the
// user picks and the values of the new order row.
//
// The texture and colour choice and the order values of a reader that builds
// its own drawing text are shared by the DXF, Zendarick and Tarvel readers.

#include "files/import/orderfileloader.h"
#include "files/cadimport.h"
#include "files/textids.h"

#include <functional>
#include <optional>

namespace vls {
class Prompt;
}

namespace vls::files::import {

inline constexpr TextId TextNoPolylines = txt::UnableImportPolyLine;  // "Нет полилиний для импорта"

// The texture and colour the user chose from the catalogue.
struct ChosenFilm {
  ImportValue textureId;  // faktura.id_server
  QString textureName;
  ImportValue shrink;    // kpr (null when the row has none)
  ImportValue width;     // sfakt
  ImportValue colourId;  // faktwc.id_color
  QString colourName;
};

// The texture and colour requests of a reader whose file names none:
// "Выберите фактуру" and "Выберите цвет" under the dialogs' captions.
ReplacementRequest PickTextureRequest(const ImportContext& ctx);
ReplacementRequest PickColourRequest(const ImportContext& ctx);

// A text of the file as a value; an empty text is no value.
ImportValue ReaderTextOrNull(const QString& text);

// Asks for the texture among the live ones ("name (width)", by name), then
// for one of its live colours. The requests give the captions and labels;
// their items are filled here. Nothing when a choice was not made.
std::optional<ChosenFilm> ChooseImportFilm(ImportContext& ctx, ReplacementRequest texture, ReplacementRequest colour);

// What a reader gives of the order beside the film; a null value stays null.
struct ReaderOrderTexts {
  ImportValue number = ImportValue::Integer(1);  // numzak
  std::optional<double> date;                    // day number; the clock when none
  ImportValue drawing;                           // bform
  ImportValue remark;                            // prim
  ImportValue company;
  ImportValue nick;
  ImportValue street;       // ulica
  ImportValue town;         // gorod
  ImportValue phone;        // tel
  ImportValue coordinates;  // dkoord
};

// The 52 values of a new order row in the order-file layout.
ImportValueLines ReaderOrderValues(const ImportContext& ctx, const ChosenFilm& film, const ReaderOrderTexts& texts);

// The windows of a DXF import: the reading (under a progress window in the
// running program) and the preview; tests script them.
class DxfPreview {
 public:
  virtual ~DxfPreview() = default;
  // Reads and assembles the drawing, vertices named by letters; the
  // default reads at once, without a window.
  virtual CadDrawing Read(const QByteArray& bytes);
  // True when the user took the drawing over; the user may have changed the
  // unit of a drawing whose file names none.
  virtual bool Show(CadDrawing& drawing) = 0;
};

// The drawing text and the coordinate text of a DXF file after the preview.
// A drawing that no room can be is refused with its problem (one too small
// whose file names no unit goes to the preview, where another unit may make
// it a room); the user may stop the reading or decline the preview. A
// drawing the preview took goes on when `sizeTaken` takes it (it asks about a
// room larger than any ceiling), else the preview is shown again.
struct DxfReading {
  enum class Result { Texts, Refused, Cancelled };
  Result result = Result::Refused;
  CadDrawing drawing;
  OutlineTexts texts;
};
DxfReading ReadDxfOrderDrawing(const QByteArray& bytes, DxfPreview& preview,
                               const std::function<bool(const CadDrawing&)>& sizeTaken);

// Why a drawing was refused, in the user's language (Russian without a text
// table).
QString DxfRefusalMessage(const ImportContext& ctx, const CadDrawing& drawing);

// The 52 values of the order of an accepted drawing, after the texture and
// colour choices; nothing when the user chose none.
std::optional<ImportValueLines> DxfOrderValues(ImportContext& ctx, const OutlineTexts& texts);

// The reader of .dxf files; `prompt` tells why a drawing was refused and asks
// about a room larger than any ceiling.
ImportReader MakeDxfImportReader(DxfPreview& preview, std::function<vls::Prompt&()> prompt);

}  // namespace vls::files::import
