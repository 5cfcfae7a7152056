/*
 * Reads what the drawing editor needs from the database, with one statement per call and nothing
 * cached, so repeated calls query again. The store keeps a reference to its Database, which must
 * outlive it. Ceilings and their part orders share the table `zakaz`, where `partm` 1 marks a part
 * and `status` 0 a live row; a method without one of these tests returns other rows too. Textures
 * and colours have a local and a server key, and `zakaz` holds the server one.
 */
#include "editor/editorstore.h"

#include "images/picturestore.h"
#include "platform/database.h"

namespace vls::editor {

RowSet EditorStore::DrawingColumns(qint64 id) const {
  return m_db.query(QStringLiteral("select bform, steps, drawturn from zakaz where id_zakaz=?"), {id});
}

RowSet EditorStore::DrawingAndSteps(qint64 id) const {
  return m_db.query(QStringLiteral("select bform, steps from zakaz where id_zakaz=?"), {id});
}

RowSet EditorStore::SnapshotColumns(qint64 id) const {
  return m_db.query(
      QStringLiteral("select steps, bform, mshov, dkoord, qang, prim, angcurv from zakaz where id_zakaz=?"), {id});
}

QString EditorStore::CurveSides(qint64 id) const {
  return m_db.scalar(QStringLiteral("select angcurv from zakaz where id_zakaz=?"), {id}).toString();
}

// The `partm=1` test makes the key of an undivided order read as empty. Status is not tested here,
// unlike in LivePartOrder.
RowSet EditorStore::PartOrderColumns(qint64 id) const {
  return m_db.query(QStringLiteral("select bform,dkoord,qang,dvers,primproiz,id_faktura,id_color,steps,kusad,kusady,"
                                   "sform,pform,pusad,susad,pdug,pcut,sopl,dcut,dscut,splen,splenm,lotxod,lobrez,"
                                   "pshov,lpshov,dang,nang,lapply,sfoto from zakaz where id_zakaz=? and partm=1"),
                    {id});
}

// The two columns named `id_faktura` are different keys: an order storing 70 joins the texture
// whose `id_server` is 70, and the local key returned may be 12.
RowSet EditorStore::OrderTextureEntry(qint64 id) const {
  return m_db.query(QStringLiteral("select faktura.id_faktura, faktura.kpr from faktura, zakaz "
                                   "where zakaz.id_faktura=faktura.id_server and zakaz.id_zakaz=?"),
                    {id});
}

RowSet EditorStore::OrderColourEntry(qint64 id) const {
  return m_db.query(
      QStringLiteral("select mcolor.id_color from mcolor, zakaz where zakaz.id_color=mcolor.id_server and "
                     "zakaz.id_zakaz=?"),
      {id});
}

// This is the server key as the order stores it, not the local one of OrderColourEntry. A missing
// order, a null and a stored 0 all give 0.
qint64 EditorStore::OrderColour(qint64 id) const {
  return m_db.scalar(QStringLiteral("select id_color from zakaz where id_zakaz=?"), {id}).toLongLong();
}

// Both arguments are server keys, bound in the order texture, colour. The inner select finds the
// groups of the pair, so a pair in no live group gives no rows, and `typechange>0` keeps ungrouped
// rows from matching each other. The pair itself is among the results while its texture and colour
// are live.
RowSet EditorStore::InterchangeableTextures(qint64 texture, qint64 colour) const {
  return m_db.query(
      QStringLiteral(
          "select faktura.id_faktura, mcolor.id_server as colour, faktura.id_server as texture, faktura.sfakt, "
          "faktura.kpr from faktwc "
          "join mcolor on mcolor.id_server=faktwc.id_color join faktura on faktura.id_server=faktwc.id_faktura "
          "where faktura.status=0 and mcolor.status=0 and faktwc.status=0 and faktwc.typechange>0 and "
          "faktwc.typechange in (select own.typechange from faktwc own where own.id_faktura=? and own.id_color=? "
          "and own.status=0) order by faktwc.id_num"),
      {texture, colour});
}

RowSet EditorStore::CardFigures(qint64 id) const {
  return m_db.query(
      QStringLiteral("select dang, sopl, pform, pdug, pcut, id_client, zakdate, spayk from zakaz where id_zakaz=?"),
      {id});
}

// The upper bound is exclusive, so adjoining periods never count an order twice.
QVariant EditorStore::ClientPerimeterBetween(qint64 client, double from, double to) const {
  return m_db.scalar(
      QStringLiteral("select sum(pform) from zakaz where status=0 and id_client=? and zakdate>=? and zakdate<?"),
      {client, from, to});
}

// Without coalesce a null number text on both sides would not compare as equal in SQL, and such
// parts would be missed. The parent's own status and `partm` are not tested.
bool EditorStore::IsLivePartOf(qint64 child, qint64 parent) const {
  return m_db.scalar(QStringLiteral("select count(*) from zakaz c, zakaz p where c.id_zakaz=? and p.id_zakaz=? "
                                    "and c.status=0 and c.partm=1 and c.numzak=p.numzak "
                                    "and coalesce(c.numzaks,'')=coalesce(p.numzaks,'')"),
                     {child, parent})
             .toInt() > 0;
}

RowSet EditorStore::CeilingForParts(qint64 id) const {
  return m_db.query(QStringLiteral("select id_client,numzak,numzaks,cod,zakdate,nik,name,company,ulica,dom,gorod,"
                                   "postind,strana,email,tel,telmob,faks,primcl from zakaz where id_zakaz=?"),
                    {id});
}

RowSet EditorStore::LivePartPlaces(const QVariant& number, const QString& text) const {
  return m_db.query(QStringLiteral("select id_zakaz, dvers from zakaz where partm=1 and status=0 and numzak=? "
                                   "and coalesce(numzaks,'')=?"),
                    {number, text});
}

RowSet EditorStore::LivePartOrders(const QVariant& number, const QString& text) const {
  return m_db.query(QStringLiteral("select id_zakaz, numzaks, dvers from zakaz where partm=1 and status=0 and numzak=? "
                                   "and coalesce(numzaks,'')=? order by id_zakaz"),
                    {number, text});
}

RowSet EditorStore::LivePartOrder(qint64 id) const {
  return m_db.query(
      QStringLiteral("select numzak, numzaks, dvers, bform from zakaz where id_zakaz=? and status=0 and partm=1"),
      {id});
}

RowSet EditorStore::UserName(int user) const {
  return m_db.query(QStringLiteral("select name from movusers where id_man=?"), {user});
}

QVariant EditorStore::LiveUserName(int user) const {
  return m_db.scalar(QStringLiteral("select name from movusers where id_man=? and status=0 order by id_index"), {user});
}

// An order by clause cannot be a bound value, so it is appended; its text has to bring its own
// leading space.
RowSet EditorStore::ArtPictures(int order) const {
  return m_db.query(
      QStringLiteral("select id_image,filname,md5,type,fpath,id_server,canupdate,data from vlnimage where status=0") +
      vls::images::PictureListOrderBy(order));
}

RowSet EditorStore::ApplyPictures() const {
  return m_db.query(
      QStringLiteral("select id_server,filname,data,lmin,blocksize from applyimage where status=0 order by filname"));
}

}  // namespace vls::editor
