#pragma once

// Order copy and sheet copy. A copy is a new, independent order with the same
// client, drawing and material, a fresh number and today's date; a sheet
// ("полотно") is a further ceiling sheet of the same order: a child row that
// points to its base order through `parent`, keeps the base's number and date,
// starts with an empty four-sided drawing and counts the sheets in its version
// text. A copy of a divided ceiling keeps its parts and copies their part
// orders as parts of the copy. One transaction each.

#include <QString>

#include <functional>
#include <optional>

class CDataCatalog;

namespace vls {
class RowSet;
}

namespace vls::orders {

struct NumberingRequest;
struct OrdersContext;

enum class CopyKind { Copy = 0, Sheet = 1 };

// The version text the dialog proposes: the source's version for a copy; for
// a sheet the part of the version before its first "-", "-" and the number
// of the base's live sheets plus one (the number alone without a version).
QString ProposedCopyVersion(OrdersContext& ctx, int sourceId, CopyKind kind);

// The number text the copy will get, as the dialog announces it: the source's
// own for a sheet or with `block_copy_numzak` 1, otherwise the number the
// order numbering (NumberOrder) would give it (read, not taken).
QString ProposedCopyNumber(OrdersContext& ctx, int sourceId, CopyKind kind);
// The number text an order carries (`numzaks`, or `numzak` when it has none).
QString OrderNumberOf(OrdersContext& ctx, int orderId);

// The part text of a copied order: every record as it is, the parts' links
// to their part orders cleared (the copy makes its own); an empty text gives
// nothing.
std::optional<QString> CopyPartText(const QString& fpoint);

// Writes the copy of order `sourceId` with the version text from the dialog
// (trimmed) and returns the new order's key. `catalog` gives a texture's
// shrink for a sheet that keeps its texture (`copy_texture` 1); may be null.
// The copy of a deleted order is live; a divided ceiling is copied with its
// part orders (a deleted one with those deleted with it).
int CopyOrder(OrdersContext& ctx, int sourceId, CopyKind kind, const QString& version, const CDataCatalog* catalog);

// The client row (`id_client`) of an order's client (`id_server`): the row
// whose counter numbers the client's orders; 0 when there is none.
int ClientRowOfServerId(OrdersContext& ctx, int clientServerId);
// The name a copy of the order row `source` carries in its number (the
// source's nick, else its client's name).
QString CopyNumberName(OrdersContext& ctx, const vls::RowSet& source);
// How a new order copied from the row `source` is numbered (its client's
// counter, its name, its kind); `copyId` is the copy's row, when written.
NumberingRequest CopyNumbering(OrdersContext& ctx, const vls::RowSet& source, int copyId);

}  // namespace vls::orders
