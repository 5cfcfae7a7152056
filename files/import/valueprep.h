#pragma once

// Value preparation: the designer files' resets, decimal commas mended in the
// number lines, the remark with its note of the source order, and the values
// of the columns only the long insert writes, each from its line of the
// order-file layout or its default.

#include "files/import/importstate.h"

#include <QList>
#include <QString>

namespace vls::files::import {

struct PreparedOrderValues {
  ImportValue prim;       // the remark: line 19, or the own order file's later remark
  ImportValue kusady;     // shrink along
  ImportValue shovshift;  // seam shift
  ImportValue angcurv;
  ImportValue primbrak;  // the defect remark, decoded
  ImportValue fmirror;   // from the settings, never from the file
  // The columns from `splen` on that take a trailing line or its default,
  // in the long insert's order (primbrak and fmirror among them).
  QList<std::pair<QString, ImportValue>> trailing;
  ImportValue drawturn;  // the own order file's line 108: the drawing's turn, else 0
  QString pictureText;   // line 101: the picture records
  QString pointText;     // line 109: the linked orders
};

// Every "," of a line becomes "." (the line is read again).
void NormaliseDecimalCommas(ImportValueLines& lines, int line);

// Runs the preparation; rewrites lines 5, 6, 12-14, 17, 44, 45, 48-51 as the
// file kind asks.
PreparedOrderValues PrepareImportValues(const ImportContext& ctx, ImportState& state);

// The text a line stands for as a raw text (hexadecimal remarks, picture
// records): a text's text, nothing for null, else the line as read.
QString RawText(const ImportValue& value);

}  // namespace vls::files::import
