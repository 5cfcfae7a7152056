/*
 * Hands each picture name lookup to a read on the held database, keeping no results between calls.
 */
#include "construct/drawing/picturenames.h"

#include "construct/drawing/drawingstore.h"

namespace vls::drawing {

std::optional<QString> DatabasePictureNames::ArtPrintName(int idImage) { return ReadArtPrintName(m_db, idImage); }

std::optional<QString> DatabasePictureNames::ApplyName(int idServer) { return ReadApplyName(m_db, idServer); }

}  // namespace vls::drawing
