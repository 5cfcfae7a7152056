#pragma once
// The links from a multi-texture order's part text (`fpoint`) to its part
// orders: in the current layout every "Form" record of kind 2 with more than
// six values (value 5 the part order's local key, value 6 its shared key), in
// the older layout every entry that starts at a letter "a" or "b" (field 5
// the local key, field 6 the shared key). A copy of the order and the load of
// an order file point them at the part orders they make.

#include <QList>
#include <QString>

#include <utility>

namespace vls::geo {

// How many records of the part text name a part order.
int CountLinkedRecords(const QString& fpoint);

// The part text with the keys of the n-th record that names a part order
// set to keys[n] (local key, shared key); records beyond the list, and every
// other character of the text, stay as they are.
QString PointLinkedRecords(const QString& fpoint, const QList<std::pair<qint64, qint64>>& keys);

}  // namespace vls::geo
