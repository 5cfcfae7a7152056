#pragma once

// User accounts and staff members (`movusers`) as the administration windows
// keep them: the account add, edit and delete with their checks, the reduced
// staff window's commands, and the personnel page's pay figures and new
// staff members. The lists by role and the statements are the account
// store's (clients/accountstore.h).
//
// Passwords are stored only as argon2id hashes, and only when a non-blank one
// is typed; no list reads them. In the networked mode only the administrator
// (`id_man` 1) changes accounts; in local mode the one local user does. The
// administrator cannot be deleted or lose the login role, and no change may
// leave the program without a live login account that has a password. Every
// write names its row by `id_index`, marks it for upload and is one
// transaction.

#include "clients/accountstore.h"
#include "clients/admincontext.h"

#include <QString>

#include <optional>

namespace vls::clients {

// Whether the user at the keyboard may add, edit or delete accounts.
bool MayAdministerAccounts(const AdminContext& ctx);

// What the account dialog gives.
struct AccountInput {
  QString name;
  QString login;
  QString password;  // empty: no password (add) or the stored one kept (edit)
  int role = 0;
  QString branchText;  // the branch field's text; must name a live branch
  int managerId = 0;
  int factoryId = 1;
  int storeId = 1;
  int profileId = 0;
  int dealerId = 0;  // id_server of the dealer's client; role 4 only
  QString dealerNick;
};

// Adds an account; its checks in order: the branch, a login given, the login
// unused among live users (trimmed, any case), a name given. `newKey` gets the
// row's id_index.
Outcome AddAccount(const AdminContext& ctx, const AccountInput& input, qint64* newKey = nullptr);
// Changes the account of row `idIndex`.
Outcome EditAccount(const AdminContext& ctx, qint64 idIndex, const AccountInput& input);
// Marks row `idIndex` deleted; the administrator stays.
Outcome DeleteAccount(const AdminContext& ctx, qint64 idIndex);

// The reduced staff window: a row with a name and a role only; an edit
// changes name and role only.
Outcome AddStaffAccount(const AdminContext& ctx, const QString& name, int role, qint64* newKey = nullptr);
Outcome EditStaffAccount(const AdminContext& ctx, qint64 idIndex, const QString& name, int role);

// The personnel page's save of row `idIndex`. Without a profile nothing is
// written (false). An empty name keeps the stored one.
struct PayInput {
  QString name;
  int profileId = 0;
  int branchId = 0;
  QString zp;
  QString percentOfTurnover;
  QString percentOfArea;
};
bool SavePersonnel(const AdminContext& ctx, qint64 idIndex, const PayInput& input);
// A pay figure as its field shows it: "." the decimal separator, a stored 0
// as "0", nothing when none is stored.
QString PayFigureText(const std::optional<double>& figure);
// A new staff member (role 3, no login): checks the name, the branch, the profile.
Outcome AddStaffMember(const AdminContext& ctx, const QString& name, const QString& branchText, int profileId,
                       qint64* newKey = nullptr);

}  // namespace vls::clients
