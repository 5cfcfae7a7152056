#include "files/import/valueprep.h"

#include "platform/numtext.h"
#include "platform/settings.h"
#include "files/import/textids.h"

#include <cmath>
#include <optional>

namespace vls::files::import {

namespace {

constexpr TextId TextSourceOrderNote = txt::OrderNumber;  // "Загружен из заказа с номером:"

struct TrailingLine {
  const char* column;
  int line;
  const char* fallback;  // "null" or a number
};

// The columns from splen on, in the long insert's order; prim, kusady,
// shovshift, angcurv, primbrak and fmirror are made apart.
constexpr TrailingLine TrailingLines[] = {
    {"splen", 57, "null"},        {"splenm", 58, "null"},    {"formopl", 62, "null"},      {"dost", 63, "null"},
    {"datezamer", 64, "null"},    {"dateobr", 65, "null"},   {"dateotgr", 66, "null"},     {"idmanobr", 67, "null"},
    {"nameotgr", 68, "null"},     {"allprice", 69, "null"},  {"proizvnum", 70, "null"},    {"stateopl", 71, "0"},
    {"datedost", 72, "null"},     {"PForm", 73, "null"},     {"SForm", 74, "null"},        {"Lprezerv", 75, "null"},
    {"Lisp", 76, "null"},         {"Lotxod", 77, "null"},    {"Lspisan", 78, "null"},      {"Lobrez", 79, "null"},
    {"id_comp", 80, "null"},      {"garpunshift", 81, "0"},  {"id_comp1", 82, "null"},     {"compdata", 83, "null"},
    {"fmultfakt", 84, "0"},       {"fldealer", 85, "0"},     {"flbrak", 86, "0"},          {"primbrak", 87, nullptr},
    {"dateplan", 88, "null"},     {"brakman", 89, "null"},   {"brakdate", 90, "null"},     {"sobr", 91, "null"},
    {"ksobr", 92, "null"},        {"fmirror", -1, nullptr},  {"partm", 94, "0"},           {"ndogovor", 95, "null"},
    {"numzaks", 96, "null"},      {"name", -1, nullptr},     {"id_manproiz", 100, "null"}, {"primmont", 102, "null"},
    {"primproiz", 103, "null"},   {"primspis", 104, "null"}, {"id_manmont", 105, "null"},  {"id_manzamer", 106, "0"},
    {"datedogovor", 107, "null"}, {"zakulica", 110, "null"},
};

ImportValue Fallback(const char* text) {
  const QString t = QString::fromLatin1(text);
  return t == QLatin1String("null") ? ImportValue::Null() : ImportValue::Number(t);
}

// A hexadecimal remark as a text value; null when it holds no text.
ImportValue HexRemark(const ImportValue& line) {
  const QString text = DecodeHexText(RawText(line));
  return text.isEmpty() ? ImportValue::Null() : ImportValue::Text(text);
}

}  // namespace

QString RawText(const ImportValue& value) {
  if (value.isNull()) return QString();
  if (value.isText()) return value.text();
  return value.source();
}

void NormaliseDecimalCommas(ImportValueLines& lines, int line) {
  if (!lines.has(line)) return;
  const ImportValue v = lines.at(line);
  if (v.isText() || v.isNull()) return;
  QString source = v.source();
  if (!source.contains(u',')) return;
  source.replace(u',', u'.');
  lines.set(line, ImportValue::FromLine(source));
}

PreparedOrderValues PrepareImportValues(const ImportContext& ctx, ImportState& state) {
  ImportValueLines& lines = state.lines;
  const bool designer = state.kind == ImportFileKind::Designer;
  const bool own = state.kind == ImportFileKind::OwnOrder;
  PreparedOrderValues out;

  if (designer && lines.size() > 50) {
    for (int line : {48, 49, 50}) lines.set(line, ImportValue::Null());
  }
  if (designer) {
    const qint64 harpoon = qint64(lines.at(5).leadingInt()) + 1;
    if (harpoon >= 0) lines.set(5, ImportValue::Integer(harpoon));
  }
  for (int line : {17, 44, 45, 6, 12, 13, 14}) NormaliseDecimalCommas(lines, line);

  out.kusady = lines.at(17);
  if (lines.has(51)) {
    NormaliseDecimalCommas(lines, 51);
    out.kusady = lines.at(51);
  }
  if (designer) out.kusady = lines.at(17);

  out.shovshift = ImportValue::Integer(0);
  out.angcurv = ImportValue::Null();
  // The remark is line 19; the own order file of 57 lines or more keeps it later.
  out.prim = lines.at(19);
  if (own) {
    if (lines.has(55) && !lines.at(55).isNull()) out.shovshift = lines.at(55);
    if (lines.has(54)) out.angcurv = lines.at(54);
    if (lines.has(56)) {
      out.prim = ImportValue::Null();
      QString note;
      // The source order's number stands a blank apart from the words before
      // it, as every number of the program's texts does.
      if (lines.has(96) && !lines.at(96).isNull()) {
        note = ctx.Text(TextSourceOrderNote, QStringLiteral("Загружен из заказа с номером:"));
        const QString number = RawText(lines.at(96));
        if (!number.isEmpty() && !note.isEmpty() && !note.back().isSpace()) note += u' ';
        note += number;
      }
      // Every remark is kept, one character long too.
      const QString remark = DecodeHexText(RawText(lines.at(56)));
      if (!remark.isEmpty())
        out.prim = ImportValue::Text(note.isEmpty() ? remark : remark + u' ' + note);
      else if (!note.isEmpty())
        out.prim = ImportValue::Text(note);
    }
  }

  out.primbrak = lines.has(87) ? HexRemark(lines.at(87)) : ImportValue::Null();
  out.fmirror = ImportValue::Integer(ctx.settings.fl_mirror ? 1 : 0);
  for (const TrailingLine& t : TrailingLines) {
    const QString column = QString::fromLatin1(t.column);
    if (column == QLatin1String("primbrak"))
      out.trailing.append({column, out.primbrak});
    else if (column == QLatin1String("fmirror"))
      out.trailing.append({column, out.fmirror});
    else if (column == QLatin1String("name"))
      out.trailing.append({column, state.clientName});
    else {
      // A flag or amount that defaults to 0 takes 0 for a null line too:
      // an order with a null kind flag (fmultfakt) is in no order list.
      const ImportValue fallback = Fallback(t.fallback);
      const ImportValue line = lines.at(t.line);
      out.trailing.append({column, lines.has(t.line) && !(line.isNull() && fallback.isNumber()) ? line : fallback});
    }
  }
  // The drawing's turn travels on line 108 of the own order file, "null" in
  // the files of an unturned drawing and in other programs' files.
  out.drawturn = ImportValue::Integer(0);
  if (own && lines.has(108) && lines.at(108).isNumber()) {
    const std::optional<double> turn = vls::ParseNumberText(lines.at(108).text());
    if (turn && std::isfinite(*turn)) out.drawturn = ImportValue::Number(*turn);
  }
  out.pictureText = lines.has(101) ? RawText(lines.at(101)) : QString();
  out.pointText = lines.has(109) ? RawText(lines.at(109)) : QString();
  return out;
}

}  // namespace vls::files::import
