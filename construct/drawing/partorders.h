#pragma once
// The orders of the parts of a ceiling welded from several films, as the
// multi-texture page and the drawing sheet's parts drawing read them: each part
// is an order of its own, named in the parent's part text by its local key or,
// once uploaded, by its server key.

#include <QList>
#include <QString>

#include <vector>

namespace vls {
class Database;
}

namespace vls::drawing {

// The columns of a part's order that the page reads.
struct PartOrderRow {
  qint64 id_zakaz = 0;
  qint64 id_server = 0;
  int status = 0;
  double susad = 0, splen = 0, splenm = 0, sopl = 0, pform = 0;
  double kusad = 0, kusady = 0, shovshift = 0;
  QString nik, numzak, numzaks, dvers;
  int dang = 0;
  int steps = 0;
  QString bform, dkoord;
};

// A part's order is found by its server key once it was uploaded (above 0),
// else by its local key.
struct PartOrderKey {
  qint64 local = 0;
  qint64 server = 0;
};

// The part orders of the keys, read in one statement (any status).
std::vector<PartOrderRow> ReadPartOrders(vls::Database& db, const QList<PartOrderKey>& keys);

// The row of a key among the rows read; with liveOnly only a row of status 0.
const PartOrderRow* FindPartOrder(const std::vector<PartOrderRow>& rows, const PartOrderKey& key, bool liveOnly);

// A divided ceiling's area to pay is the sum of its live part orders' areas.
// When the figures of part order `partOrderId` were stored, the ceilings
// that name it in their part text take the new sum (in the caller's
// transaction); an order that is no part order changes nothing.
void FollowCeilingArea(vls::Database& db, qint64 partOrderId);

}  // namespace vls::drawing
