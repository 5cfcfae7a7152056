#pragma once

// One-time migration of dealer logos: databases of older levels name a logo
// picture file in client.datalogo. Each live client whose file exists gets the
// picture saved as a JPEG "<id>.jpg" in <dataFolder>/images/dealerlogo, a
// logoimage row with that id as id_server, and datalogo "<id>.jpg" (the row is
// marked for the upload). Pictures of 500000 pixels or more are scaled down to
// about 500000 pixels, keeping their proportions.
//
// A missing or unreadable file, or a missing logo folder, skips that client;
// the client keeps its datalogo. Database errors throw vls::DatabaseError.
// Its statements are in app/upgrade/schemaupgrade.cpp with the upgrade's others.

#include <QSize>
#include <QString>

namespace vls {
class Database;
}

// Returns the number of clients whose logo was moved.
int ImportDealerLogos(vls::Database& db, const QString& dataFolder);

// The size a logo of `size` pixels is stored with.
QSize DealerLogoSize(QSize size);
