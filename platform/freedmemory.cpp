#include "platform/freedmemory.h"

#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <unistd.h>

namespace vls {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

long long ResidentBytes() {
  // The second field of statm is the resident pages.
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
  if (fields.size() < 2) return 0;
  return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace vls
