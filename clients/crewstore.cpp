/*
 * Keeps crews in brigada and their memberships in brigada_sostav, and treats status 0 as live.
 * Deleting sets status to 1, so rows stay in their tables and the loaders filter them out. A new
 * row is inserted first and then numbered by AssignIdentifier from the key the insert returned, so
 * both steps must stay in one transaction. Commands find rows by id_index, while id_brigada and
 * id_man link members to crews and users.
 */
#include "clients/crewstore.h"

#include "clients/identifierstore.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "platform/records/brigada.h"
#include "platform/records/brigada_sostav.h"
#include "platform/records/movusers.h"
#include "platform/records/personal.h"

namespace brigada = vls::records::brigada;
namespace brigada_sostav = vls::records::brigada_sostav;
namespace movusers = vls::records::movusers;
namespace personal = vls::records::personal;

namespace vls::clients {

QList<Crew> LoadCrews(Database& db) {
  RowSet r = db.query(
      QStringLiteral("select id_index,id_brigada,namebrigada from brigada where status=0 order by namebrigada"));
  QList<Crew> out;
  for (r.first(); !r.eof(); r.next())
    out.append({brigada::id_index.in(r), brigada::id_brigada.in(r), brigada::namebrigada.in(r)});
  return out;
}

QList<CrewMember> LoadCrewMembers(Database& db, int crewId) {
  // The status test is on the membership row, not on the user. The inner join leaves out a member
  // whose id_man has no movusers row.
  RowSet r = db.query(QStringLiteral("select s.id_index,u.name,s.id_man from brigada_sostav s inner join movusers u on "
                                     "u.id_man=s.id_man where s.status=0 and s.id_brigada=? order by u.name"),
                      {crewId});
  QList<CrewMember> out;
  for (r.first(); !r.eof(); r.next())
    out.append({brigada_sostav::id_index.in(r), brigada_sostav::id_man.in(r), movusers::name.in(r)});
  return out;
}

QList<CrewCandidate> LoadCrewCandidates(Database& db) {
  RowSet r = db.query(QStringLiteral(
      "select u.id_man,u.name,p.namepers from movusers u inner join personal p on p.id_personal=u.id_profile "
      "where u.status=0 and u.id_profile in (6,7,13,9) order by u.name"));
  QList<CrewCandidate> out;
  for (r.first(); !r.eof(); r.next())
    out.append({movusers::id_man.in(r), movusers::name.in(r) + QStringLiteral(" - ") + personal::namepers.in(r)});
  return out;
}

qint64 AddCrew(const AdminContext& ctx, const QString& name) {
  if (name.trimmed().isEmpty()) return 0;
  Transaction tx(ctx.db);
  const qint64 key =
      ctx.db.insertReturningKey(QStringLiteral("insert into brigada(namebrigada,canupdate,status) values(?,1,0)"),
                                {WithinColumn(u"brigada", u"namebrigada", name)}, QStringLiteral("id_index"));
  // Member rows refer to the crew by id_brigada, so it has to be filled before the commit makes
  // the crew visible.
  AssignIdentifier(ctx, "brigada", "id_brigada", "id_index", key);
  tx.commit();
  return key;
}

bool RenameCrew(const AdminContext& ctx, qint64 idIndex, const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  Transaction tx(ctx.db);
  ctx.db.exec(QStringLiteral("update brigada set namebrigada=?,canupdate=1 where id_index=?"),
              {WithinColumn(u"brigada", u"namebrigada", name), idIndex});
  tx.commit();
  return true;
}

void DeleteCrew(const AdminContext& ctx, qint64 idIndex) {
  Transaction tx(ctx.db);
  ctx.db.exec(QStringLiteral("update brigada set status=1,canupdate=1 where id_index=?"), {idIndex});
  tx.commit();
}

// Goes through `offered` only, so a member who was not among the candidates keeps the row
// untouched. With offered 3, 5, 8, members 3 and 5, and ticked 5 and 8, user 3 gets status 1, user
// 5 is left alone and user 8 gets a new row.
void SetCrewMembers(const AdminContext& ctx, int crewId, const QList<CrewMember>& members, const QSet<int>& ticked,
                    const QList<int>& offered) {
  Database& db = ctx.db;
  Transaction tx(db);
  for (int idMan : offered) {
    const CrewMember* member = nullptr;
    for (const CrewMember& m : members)
      if (m.id_man == idMan) {
        member = &m;
        break;
      }
    if (ticked.contains(idMan) && !member) {
      const qint64 key = db.insertReturningKey(
          QStringLiteral("insert into brigada_sostav(id_brigada,id_man,status,canupdate) values(?,?,0,1)"),
          {crewId, idMan}, QStringLiteral("id_index"));
      // The row's own number goes to id_server here, since id_brigada already holds the crew it
      // belongs to.
      AssignIdentifier(ctx, "brigada_sostav", "id_server", "id_index", key);
    } else if (!ticked.contains(idMan) && member) {
      db.exec(QStringLiteral("update brigada_sostav set status=1,canupdate=1 where id_index=?"), {member->id_index});
    }
  }
  tx.commit();
}

}  // namespace vls::clients
