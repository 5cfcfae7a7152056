// Feeds arbitrary texts to the record readers of a drawing: the record
// splitter, both element-record parsers and the multi-part form text reader
// (both layouts), then writes the drawing back and draws it.

#include "geometry/multifactory.h"
#include "geometry/recordparser.h"
#include "platform/canvas.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

  static RecordParser parser;
  QStringList records;
  SplitBySemicolon(records, text);
  records.append(text);  // the whole text as one record too
  for (const QString& record : std::as_const(records)) {
    int kind = 0, v2 = 0, v3 = 0, v4 = 0, number = 0;
    QString v11;
    ParseShapeRecord(record, kind, v2, v3, v4, number);
    parser.ParseShapeRecordEx(record, kind, v2, v3, v4, number, v11);
  }

  CMultiFactory f;
  f.Angle = 0.3;
  f.OriginX = 10;
  f.OriginY = -20;
  f.AddBaseContour();
  const double outline[][2] = {{0, 0}, {0, 300}, {400, 300}, {400, 0}};
  for (const auto& p : outline) {
    f.Contours[0]->AddPoint(QString(), p[0], p[1]);
    f.AddPoint(false, p[0], p[1]);
  }
  f.Text = text;
  f.ReadFormText();
  f.FindSharedSides();
  f.FitToView(800, 600);
  vls::RecordingCanvas canvas;
  for (CShape* s : std::as_const(f.Shapes)) s->Draw(canvas, 0, 600, f.Scale);
  for (CShape* s : std::as_const(f.Parts)) s->Draw(canvas, 0, 600, f.Scale);
  f.WriteFormText();
  return 0;
}
