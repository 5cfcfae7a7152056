#include "shell/failuretext.h"

#include "platform/databaseerror.h"
#include "platform/programlog.h"
#include "texts/textedfailure.h"
#include "texts/texttable.h"

#include <QDir>

#include <new>

namespace vls::shell {

namespace {

QString Filled(const TextTable& texts, TextId id, const QStringList& args) {
  QString text = texts.text(id);
  // One pass, so that an argument holding "%2" (a server's words) stays as it is.
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
      const int n = text.at(i + 1).digitValue();
      if (n >= 1 && n <= args.size()) {
        out += args.at(n - 1);
        ++i;
        continue;
      }
    }
    out += text.at(i);
  }
  return out;
}

}  // namespace

QString FailureText(const TextTable& texts, const std::exception* error) {
  if (const auto* lost = dynamic_cast<const LinkLost*>(error))
    return texts.text(lost->outcome() == LinkLost::Outcome::MayBeStored ? TextLinkLostMayBeStored
                                                                        : TextLinkLostNothingStored);
  if (const auto* db = dynamic_cast<const DatabaseError*>(error)) {
    // The database's own words ("database or disk is full") tell the user
    // nothing he can act on; what was asked of it goes to the log. A
    // server's disk is not freed at this computer: its administrator does it.
    if (db->diskFull()) {
      const QString details = DetailsInLogText(texts);
      return texts.text(db->fromServer() ? TextServerDiskFull : TextDiskFull) +
             (details.isEmpty() ? QString() : u'\n' + details);
    }
    const QString log = ProgramLog::Path();
    return log.isEmpty() ? Filled(texts, TextDatabaseFailed, {db->reason()})
                         : Filled(texts, TextDatabaseFailedWithLog, {db->reason(), QDir::toNativeSeparators(log)});
  }
  if (const auto* own = dynamic_cast<const TextedFailure*>(error)) return Filled(texts, own->text(), own->args());
  if (dynamic_cast<const std::bad_alloc*>(error)) return texts.text(TextOutOfMemory);
  if (!error) return Filled(texts, TextCommandFailed, {QString()});
  return QString::fromUtf8(error->what());
}

void LogFailure(const std::exception* error, const char* where) {
  const QString what = error ? QString::fromUtf8(error->what()) : QStringLiteral("a failure that is no exception");
  if (where)
    qWarning("%s failed: %s", where, qPrintable(what));
  else
    qWarning("failed: %s", qPrintable(what));
}

QString DetailsInLogText(const TextTable& texts) {
  const QString log = ProgramLog::Path();
  return log.isEmpty() ? QString() : Filled(texts, TextDetailsInLog, {QDir::toNativeSeparators(log)});
}

}  // namespace vls::shell
