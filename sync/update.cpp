/*
 * Builds the update request, reads the service's reply, and fetches and checks the setup file.
 * DownloadSetup works under a ".part" name: the file goes to disk, its signature to memory, and
 * CheckSetupFile judges the bytes read back from disk. The final name is given after both checks
 * pass. Once the transfer has begun, failures leave through one helper that removes the partial
 * file.
 */
#include "sync/update.h"

#include "platform/numtext.h"
#include "platform/codepage.h"
#include "platform/privatefiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sodium.h>

namespace vls::sync {

// Collects the texts that end in "&" and drops what follows the last one. With the check value
// "k", the reply "k&712&ab12&Fixes&" gives version 712, digest "AB12" and the notes "Fixes". The
// valid flag says only that the check value matched: absent fields leave version 0 or empty texts.
UpdateReply ReadUpdateReply(const QByteArray& reply, const QString& checkValue) {
  UpdateReply out;
  const QString text = fromCp1251(reply);
  QStringList fields;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    fields << text.mid(start, i - start);
    start = i + 1;
  }
  // An empty check value is refused outright, since an empty first field would otherwise match it.
  if (fields.isEmpty() || fields[0] != checkValue || checkValue.isEmpty()) return out;
  out.valid = true;
  out.version = fields.size() > 1 ? LeadingInt(fields[1]) : 0;
  out.digest = fields.value(2).toUpper();
  out.notes = fields.value(3);
  return out;
}

// The check value sent here as "test" is the one ReadUpdateReply must be given for the reply.
FormFields UpdateRequest(const UpdateRequestValues& v) {
  return {{QStringLiteral("prog"), QStringLiteral("vln_adm")},
          {QStringLiteral("logus"), v.loginNumber},
          {QStringLiteral("test"), v.checkValue},
          {QStringLiteral("vers"), QString::number(v.programVersion)},
          {QStringLiteral("type"), QStringLiteral("4")},
          {QStringLiteral("typeprem"), QStringLiteral("0")},
          {QStringLiteral("lang"), QString::number(v.language)},
          {QStringLiteral("id_man"), QString::number(v.userId)}};
}

SetupResult::Outcome CheckSetupFile(const QByteArray& bytes, const QString& expectedMd5, const QByteArray& signature,
                                    const QByteArray& publicKey) {
  using Outcome = SetupResult::Outcome;
  // The digest is in upper case, so an expected digest in lower case would not match.
  const QString md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
  if (bytes.isEmpty() || expectedMd5.isEmpty() || md5 != expectedMd5) return Outcome::BadDigest;
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure. The sizes are tested first because the verify call takes bare pointers and reads a
  // fixed 64 bytes of signature and 32 of key.
  if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
    return Outcome::BadSignature;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(bytes.constData()),
                                     static_cast<unsigned long long>(bytes.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0
             ? Outcome::Saved
             : Outcome::BadSignature;
}

// Both kinds of slash are refused on every platform: "setup.exe" passes, "../setup.exe" and
// "a\b.exe" do not.
bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

SetupResult DownloadSetup(HttpClient& http, const SetupDownload& setup) {
  SetupResult result;
  // The name comes from the stored options: it names a file of the update
  // folder, never a path that leads out of it.
  if (!IsPlainFileName(setup.fileName)) {
    result.outcome = SetupResult::Outcome::BadName;
    result.error = QStringLiteral("the setup file name \"%1\" is not a plain file name").arg(setup.fileName);
    return result;
  }
  if (!MakePrivateFolder(setup.folder)) {
    // The outcome keeps its initial value, Failed.
    result.error = QStringLiteral("cannot make %1").arg(setup.folder);
    return result;
  }
  const QDir folder(setup.folder);
  const QString part = folder.filePath(setup.fileName + QStringLiteral(".part"));
  const QString path = folder.filePath(setup.fileName);
  auto fail = [&](SetupResult::Outcome outcome, const QString& why) {
    QFile::remove(part);
    result.outcome = outcome;
    result.error = why;
    return result;
  };
  // Cancellation is tested first, so a stopped transfer is reported as Cancelled whatever its
  // failure says. A local failure becomes Failed, the others Transfer.
  auto failedTransfer = [&](const HttpResult& transfer) {
    result.failure = transfer.failure;
    result.status = transfer.status;
    return fail(transfer.cancelled                       ? SetupResult::Outcome::Cancelled
                : transfer.failure == HttpFailure::Local ? SetupResult::Outcome::Failed
                                                         : SetupResult::Outcome::Transfer,
                transfer.error);
  };
  const HttpResult file = http.getToFile(setup.url, part);
  if (!file.ok) return failedTransfer(file);
  const HttpResult signature = http.get(setup.url + QStringLiteral(".sig"));
  // The page holds the setup file but not its signature: no second try
  // brings what is not there, and the file cannot be checked without it.
  if (!signature.ok && signature.failure == HttpFailure::Status &&
      (signature.status == 404 || signature.status == 410)) {
    result.status = signature.status;
    return fail(
        SetupResult::Outcome::NoSignature,
        QStringLiteral("the page has no signature file %1.sig (HTTP %2)").arg(setup.fileName).arg(signature.status));
  }
  if (!signature.ok) return failedTransfer(signature);
  QFile saved(part);
  if (!saved.open(QIODevice::ReadOnly)) return fail(SetupResult::Outcome::Failed, saved.errorString());
  // Reading the file back means the checks cover what was really written to disk, not just what
  // arrived.
  const QByteArray bytes = saved.readAll();
  // Closed before the file is renamed or removed, which Windows can refuse while it is open.
  saved.close();
  switch (CheckSetupFile(bytes, setup.expectedMd5, signature.body, setup.publicKey)) {
    case SetupResult::Outcome::Saved:
      break;
    case SetupResult::Outcome::BadDigest:
      return fail(SetupResult::Outcome::BadDigest,
                  QStringLiteral("the setup file's MD5 digest differs from the announced %1").arg(setup.expectedMd5));
    default:
      return fail(SetupResult::Outcome::BadSignature,
                  QStringLiteral("the setup file is not signed by the maker's key (%1 bytes of signature)")
                      .arg(signature.body.size()));
  }
  // QFile::rename does not replace an existing file, so an earlier one of that name goes first,
  // and only once the new file has passed its checks.
  QFile::remove(path);
  if (!QFile::rename(part, path)) return fail(SetupResult::Outcome::Failed, QStringLiteral("cannot name %1").arg(path));
  result.outcome = SetupResult::Outcome::Saved;
  result.path = path;
  return result;
}

}  // namespace vls::sync
