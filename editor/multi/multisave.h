#pragma once
// Where the multi-texture window keeps its drawing: the order row's part text
// (zakaz.fpoint). A save marks the row for the upload (canupdate 1) and
// writes only over the text the window opened with, so a drawing changed
// elsewhere meanwhile is never overwritten unseen.

#include "editor/textids.h"

#include <QString>
#include <QtGlobal>

namespace vls {
class Database;
}

namespace vls::editor::multi {

inline constexpr TextId TextChangedElsewhere =
    txt::OrderPartsDrawingChanged;  // the stored drawing changed since the window opened

enum class SaveOutcome { Saved, ChangedElsewhere };

// The order's stored part text ("" when none).
QString StoredMultiText(vls::Database& db, qint64 idZakaz);

// One update of the order row: fpoint = text, canupdate = 1, while the row
// still holds `opened`.
SaveOutcome SaveMultiText(vls::Database& db, qint64 idZakaz, const QString& text, const QString& opened);

}  // namespace vls::editor::multi
