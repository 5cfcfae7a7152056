#pragma once
// What the exchanges tell the user when they end, in the interface language:
// what was done, what was not and why, and what the user can do. Orders,
// clients and users are named as the lists name them.

#include "platform/httpclient.h"
#include "platform/mailclient.h"
#include "sync/applysync.h"
#include "sync/download.h"
#include "sync/update.h"
#include "sync/upload.h"

#include <QString>
#include <QStringList>

namespace vls {
class TextTable;
}

namespace vls::sync::ui {

// An exchange could not open its own connection to the database (it works
// off the window's thread, on a connection of its own): what happened and
// what the user can do, with the pointer to the log, which alone keeps the
// connection's own words.
QString OwnConnectionFailureText(const vls::TextTable& texts);

// Why a transfer to the cloud service failed.
QString TransferFailureText(HttpFailure failure, int status, const vls::TextTable& texts);

// Names joined by ", "; past the first 20 the rest are counted.
QString NameList(const QStringList& names, const vls::TextTable& texts);

struct ExchangeMessage {
  QString text;
  bool problem = false;  // something was not done: a warning rather than a note
};

// The end of an upload of queued orders; `stoppedBy` the failure that
// stopped it (a database's, in words for the user), if one did.
ExchangeMessage UploadMessage(const UploadReport& report, const QString& stoppedBy, const vls::TextTable& texts);

// The end of the Apply picture synchronisation: empty when there is nothing
// to tell (it went through, or it found no service to ask at all).
QString ApplySyncMessage(const ApplySyncReport& report, const vls::TextTable& texts);

// What became of an order mail: the recipients of a sent one, or why it was
// not sent and what field to look at. `server` names the mail server.
ExchangeMessage MailMessage(const MailResult& result, const QString& server, const QStringList& recipients,
                            const vls::TextTable& texts);

// Why a download of the service's data did not end, and what the user can
// do; empty when it ended (done, cancelled) or another download runs.
QString DownloadFailureText(const DownloadReport& report, const vls::TextTable& texts);

// Why the setup file was not downloaded into `folder`, and what to do;
// empty when it was saved or the transfer was cancelled.
QString SetupFailureText(const SetupResult& result, const QString& fileName, const QString& folder,
                         const vls::TextTable& texts);

// "Получено 1,2 МБ из 3,4 МБ" while a reply arrives (`expected` 0: not known);
// empty for a reply that stays under a kilobyte, whose sizes tell nothing.
QString ReceivedText(qint64 received, qint64 expected, const vls::TextTable& texts);

}  // namespace vls::sync::ui
