#pragma once

// Crews (`brigada`) and their members (`brigada_sostav`): the crews list, the
// members of a crew, the candidates of the members dialog, and the add,
// rename, delete and member commands. Each command is one transaction that
// marks what it writes for upload; a new row's identifier is its own.
// Its statements are in clients/clientstore.cpp with the subsystem's others.

#include "clients/admincontext.h"

#include <QList>
#include <QSet>
#include <QString>

namespace vls::clients {

struct Crew {
  qint64 id_index = 0;
  int id_brigada = 0;
  QString name;
};
struct CrewMember {
  qint64 id_index = 0;
  int id_man = 0;
  QString name;
};
struct CrewCandidate {
  int id_man = 0;
  QString text;  // "name - profile"
};

// Live crews by name.
QList<Crew> LoadCrews(Database& db);
// Live members of crew `crewId` with a users row, by name.
QList<CrewMember> LoadCrewMembers(Database& db, int crewId);
// Live staff of the workshop and installer profiles (6, 7, 9, 13) that have
// a profile row, by name.
QList<CrewCandidate> LoadCrewCandidates(Database& db);

// A crew named as typed; a blank name adds nothing (0). Returns the id_index.
qint64 AddCrew(const AdminContext& ctx, const QString& name);
// A blank name changes nothing (false).
bool RenameCrew(const AdminContext& ctx, qint64 idIndex, const QString& name);
void DeleteCrew(const AdminContext& ctx, qint64 idIndex);
// Makes the crew's live members the `ticked` users: new member rows for the
// ticked users who were not members, deletion marks for the members not
// ticked. `members` is the list as it stood when the dialog opened.
void SetCrewMembers(const AdminContext& ctx, int crewId, const QList<CrewMember>& members, const QSet<int>& ticked,
                    const QList<int>& offered);

}  // namespace vls::clients
