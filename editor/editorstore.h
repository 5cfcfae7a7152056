#pragma once

// What the drawing editor reads of the database: the drawing columns of the
// order row its undo history and edits keep, the figures the cutting tab's
// card shows and the textures a cut may swap to, the part orders of a
// divided ceiling and the pictures the shapes tab offers. Each function is
// one statement with bound values and returns what it read; the editor's
// writes of the order row go through the order store (orders/orderstore.h).
//
// Every function throws vls::DatabaseError when its statement fails.

#include "platform/rowset.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace vls {
class Database;
}

namespace vls::editor {

class EditorStore {
 public:
  explicit EditorStore(Database& db) : m_db(db) {}

  // ---- the order's drawing, by the order's key; an empty row set (or text)
  // when no row has it.
  // The drawing text, the stage bits and the drawing's turn.
  RowSet DrawingColumns(qint64 id) const;
  // The drawing text and the stage bits.
  RowSet DrawingAndSteps(qint64 id) const;
  // What an undo step puts back: stage bits, drawing text, hand-laid cut
  // list, coordinates, angle answers, note and curved sides.
  RowSet SnapshotColumns(qint64 id) const;
  // The sides laid as curves (`angcurv`).
  QString CurveSides(qint64 id) const;
  // The columns of a part order (`partm` 1) that an outline change of its
  // ceiling writes: bform, dkoord, qang, dvers, primproiz, id_faktura,
  // id_color, steps, kusad, kusady and the figures of its cut; empty when
  // the key names no part order.
  RowSet PartOrderColumns(qint64 id) const;

  // ---- the cutting tab.
  // The local key and shrink (`faktura.id_faktura`, `kpr`) of the order's texture.
  RowSet OrderTextureEntry(qint64 id) const;
  // The local key (`mcolor.id_color`) of the order's colour.
  RowSet OrderColourEntry(qint64 id) const;
  // The order's colour (`id_color`), 0 for none.
  qint64 OrderColour(qint64 id) const;
  // The live textures and colours that the texture-and-colour pair may be
  // swapped for in one group of interchangeable ones, in their list's order:
  // id_faktura, colour (its server key), texture (its server key), sfakt, kpr.
  RowSet InterchangeableTextures(qint64 texture, qint64 colour) const;
  // The figures the card shows: dang, sopl, pform, pdug, pcut, id_client,
  // zakdate, spayk.
  RowSet CardFigures(qint64 id) const;
  // The sum of the perimeters of a client's live orders dated within
  // [from, to); null when there is none.
  QVariant ClientPerimeterBetween(qint64 client, double from, double to) const;

  // ---- the part orders of a divided ceiling.
  // Whether `child` is a live part order (status 0, `partm` 1) of the same
  // number and number text as `parent`.
  bool IsLivePartOf(qint64 child, qint64 parent) const;
  // What a new part order copies from its ceiling: id_client, numzak,
  // numzaks, cod, zakdate and the client's columns (nik, name, company,
  // ulica, dom, gorod, postind, strana, email, tel, telmob, faks, primcl).
  RowSet CeilingForParts(qint64 id) const;
  // The live part orders of a number and number text (null as empty):
  // id_zakaz and dvers, in no set order; with numzaks too, in key order.
  RowSet LivePartPlaces(const QVariant& number, const QString& text) const;
  RowSet LivePartOrders(const QVariant& number, const QString& text) const;
  // A live part order: numzak, numzaks, dvers, bform; empty when the key
  // names none.
  RowSet LivePartOrder(qint64 id) const;

  // ---- the users who make orders.
  // The name of a user (any status); empty row set when there is none.
  RowSet UserName(int user) const;
  // The name of a live user, the first by list position; null when none.
  QVariant LiveUserName(int user) const;

  // ---- the pictures the shapes tab offers.
  // The live pictures of the picture base, sorted as the picture list's
  // setting `order` says (images/picturestore.h): id_image, filname, md5,
  // type, fpath, id_server, canupdate, data.
  RowSet ArtPictures(int order) const;
  // The live pictures of the applied elements by name: id_server, filname,
  // data, lmin, blocksize.
  RowSet ApplyPictures() const;

 private:
  Database& m_db;
};

}  // namespace vls::editor
