#pragma once

// The order's part texts and the designer program's element records.
//
// An own order file carries the order's `spayk` and `fpoint` texts; the local
// keys of the linked orders in `fpoint` mean nothing here and become 0 (their
// server keys stay). The designer program numbers four element kinds apart
// from this program (vertex shift, contour shift, rotation, outline offset);
// its records are rewritten as this program's records of the same meaning.

#include "files/import/importstate.h"

#include <QString>

namespace vls::files::import {

// Sets state.spayk and state.fpoint from lines 52 and 53 of an own order file.
void PrepareImportPartTexts(ImportState& state);

// The part text with the fifth field of every linked-order entry (an entry
// starts at a letter "a" or "b") set to "0". Text after the last ";" is
// dropped, except a final entry letter.
QString ResetLinkedOrderIds(const QString& text);

// One designer element record of kind 11 to 14 as this program's record;
// every other record comes back unchanged.
QString ConvertDesignerRecord(const QString& record);

// Designer files: converts the records of the drawing text (line 11; its first
// record never), sets bit 8192 of the construction state (line 15) and asks
// the cut to find its seam pair again.
void ConvertDesignerDrawingText(ImportState& state);

}  // namespace vls::files::import
