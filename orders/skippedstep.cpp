#include "orders/skippedstep.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

namespace vls::orders {

namespace {
Q_LOGGING_CATEGORY(lcSteps, "vls.orders")
}  // namespace

bool SkippedStep(const char* step, const char* why) {
  static QMutex mutex;
  static QSet<QByteArray> told;
  {
    QMutexLocker lock(&mutex);
    if (told.contains(step)) return false;
    told.insert(step);
  }
  qCInfo(lcSteps, "%s skipped: %s", step, why);
  return true;
}

void RunHook(const std::function<void()>& hook, const char* step) {
  if (hook)
    hook();
  else
    SkippedStep(step, "the subsystem that provides it is not part of the program yet");
}

}  // namespace vls::orders
