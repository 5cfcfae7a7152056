/*
 * Picks the native SQLite or libpq handle out of the connection's Qt driver once, at construction,
 * so that a later call from another thread goes straight to that library's cancel function. With
 * neither handle found, the call does nothing.
 */
#include "platform/statementinterrupt.h"

#include "platform/database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace vls {

namespace {

template <typename Handle>
Handle InterruptHandleOf(const QVariant& v, const char* type) {
  // The cast reads the variant's bytes as a pointer, so the type name must match exactly first; a
  // mismatch gives null.
  if (v.isValid() && qstrcmp(v.typeName(), type) == 0) return *static_cast<Handle const*>(v.constData());
  return nullptr;
}

}  // namespace

struct StatementInterrupt::Handles {
  sqlite3* sqlite = nullptr;
  PGcancel* pg = nullptr;
};

StatementInterrupt::StatementInterrupt(Database& db) : d(std::make_unique<Handles>()) {
  const QSqlDatabase connection = db.connection();
  const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
  d->sqlite = InterruptHandleOf<sqlite3*>(handle, "sqlite3*");
  // The PostgreSQL driver names the handle's type by libpq's struct (pg_conn).
  PGconn* pg = InterruptHandleOf<PGconn*>(handle, "pg_conn*");
  if (!pg) pg = InterruptHandleOf<PGconn*>(handle, "PGconn*");
  // libpq allows this separate cancel object to be used from another thread while the connection
  // is busy; the destructor frees it.
  if (pg) d->pg = PQgetCancel(pg);
}

StatementInterrupt::~StatementInterrupt() {
  if (d->pg) PQfreeCancel(d->pg);
}

void StatementInterrupt::operator()() const noexcept {
  if (d->sqlite) sqlite3_interrupt(d->sqlite);
  if (d->pg) {
    char error[256];
    PQcancel(d->pg, error, int(sizeof error));
  }
}

}  // namespace vls
