/*
 * Turns the results of the exchange into the text the user reads: order uploads, picture
 * synchronisation, order mail, server downloads and setup files. The functions keep no state and
 * take their wording from the text table they are given. Reasons are shared: transfer failures go
 * through TransferFailureText, database failures through ExchangeDatabaseFailureText or
 * OwnConnectionFailureText. For uploads and mail the result is a text with a problem flag, while
 * the failure texts for pictures, downloads and setup files are empty when there is nothing to
 * tell.
 */
#include "sync/ui/exchangemessages.h"

#include "shell/failuretext.h"
#include "sync/ui/synctext.h"
#include "texts/languagefill.h"
#include "finance/textids.h"
#include "sync/textids.h"

#include <QLocale>

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace vls::sync::ui {

namespace {

QString T(const vls::TextTable& texts, vls::TextId number, const char* russian) {
  return SyncText(&texts, number, russian);
}

// A database failure of the exchange told as every other database failure
// is: the interface language's wording, with the statement left to the log.
QString ExchangeDatabaseFailureText(const std::exception_ptr& failure, const vls::TextTable& texts) {
  // The failure was caught elsewhere and is carried as an exception_ptr, so rethrowing it is the
  // way to see its type. The text is made inside the handler, while the exception is certain to be
  // alive. A null pointer, or an exception not derived from std::exception, ends at the general
  // text after the block.
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return vls::shell::FailureText(texts, &e);
  } catch (...) {
  }
  return vls::shell::FailureText(texts, nullptr);
}

// The longest list of names written out in full; NameList shortens anything longer.
constexpr int kListedNames = 20;

}  // namespace

QString OwnConnectionFailureText(const vls::TextTable& texts) {
  QString text = T(texts, txt::ProgramCouldNotOpen,
                   "Программа не смогла открыть своё соединение с базой данных для обмена с сервером. Проверьте, что "
                   "база данных доступна (файл базы на месте и открыт для записи, сервер базы данных работает), и "
                   "перезапустите программу.");
  // An empty log text adds neither a line nor a stray line break.
  if (const QString log = vls::shell::DetailsInLogText(texts); !log.isEmpty()) text += QLatin1Char('\n') + log;
  return text;
}

// The reasons are worded as clauses, in lower case and without a full stop, because callers put
// them inside a sentence of their own, such as "Загрузка с сервера не завершена: %1." The status
// is read for HttpFailure::Status alone, so callers may pass 0 with the other failures.
QString TransferFailureText(HttpFailure failure, int status, const vls::TextTable& texts) {
  switch (failure) {
    case HttpFailure::Status:
      return T(texts, txt::ServerAnsweredError, "сервер ответил ошибкой %1").arg(status);
    case HttpFailure::Certificate:
      return T(texts, txt::ServerCertificateNotTrusted,
               "сертификат сервера не подтверждён — укажите сертификат центра (CA) на странице «Облачный сервис»");
    case HttpFailure::TimedOut:
      return T(texts, txt::ServerDidNotAnswer, "сервер не ответил вовремя");
    case HttpFailure::Address:
      return T(texts, txt::ServiceAddressNotDo, "адрес сервиса не годится: нужен адрес https://");
    case HttpFailure::TooLarge:
      return T(texts, txt::ServerReplyTooLarge, "ответ сервера слишком велик");
    case HttpFailure::CutShort:
      return T(texts, txt::ServerReplyDidNot,
               "ответ сервера пришёл не полностью — связь оборвалась во время передачи, из него ничего не записано");
    case HttpFailure::NoConnection:
      return T(texts, txt::NoConnectionServerCheck,
               "нет связи с сервером — проверьте подключение к сети и адрес сервиса на странице «Облачный сервис»");
    // These three have no wording of their own and get the general sentence below. They are listed
    // without a default, so a compiler that checks switches can point out a failure added later.
    case HttpFailure::None:
    case HttpFailure::Cancelled:
    case HttpFailure::Local:
      break;
  }
  return T(texts, txt::ErrorConnectionServer, "Ошибка соединения с сервером");
}

// Twenty names are still written in full. With 23, the first twenty are followed by "и ещё 3".
QString NameList(const QStringList& names, const vls::TextTable& texts) {
  if (names.size() <= kListedNames) return names.join(QStringLiteral(", "));
  return T(texts, txt::More, "%1 и ещё %2")
      .arg(names.first(kListedNames).join(QStringLiteral(", ")), QString::number(names.size() - kListedNames));
}

// Sorts the orders by outcome and writes a line for each group that has any, first the accepted
// ones and then the reasons for the others. The closing lines depend on what the groups found, so
// they must stay after them. The text is never empty, because a report that yields no line gets a
// sentence saying that nothing waits.
ExchangeMessage UploadMessage(const UploadReport& report, const QString& stoppedBy, const vls::TextTable& texts) {
  using Outcome = UploadedOrder::Outcome;
  ExchangeMessage out;
  QStringList lines;
  // Keeps the order of the report, so the names in a line stand as the orders were handled.
  auto labels = [&report](Outcome outcome) {
    QStringList l;
    for (const UploadedOrder& o : report.orders)
      if (o.outcome == outcome) l << o.label;
    return l;
  };
  // Writes nothing for an outcome no order had. MadeLive is the one outcome that does not mark the
  // message as a problem, so a new call for a harmless outcome would need the same exception.
  auto line = [&](Outcome outcome, int number, const char* russian) {
    const QStringList l = labels(outcome);
    if (l.isEmpty()) return;
    lines << T(texts, vls::TextId::FromNumber(number), russian).arg(NameList(l, texts));
    if (outcome != Outcome::MadeLive) out.problem = true;
  };
  line(Outcome::MadeLive, 2570, "Приняты сервером: %1");
  line(Outcome::NotDrawn, 2571, "Не отправлены, у заказа нет чертежа: %1");
  line(Outcome::NotBuilt, 2572, "Не отправлены, построение заказа не начато (вкладка «Построение»): %1");
  line(Outcome::NoParts, 2573, "Не отправлены, в составном потолке не записаны его части: %1");
  // One line per order instead of one per group, because each names the part it waits for.
  for (const UploadedOrder& o : report.orders) {
    if (o.outcome != Outcome::PartWaits) continue;
    lines << T(texts, txt::JoinedCeilingNotSent,
               "Не отправлен составной потолок %1: его часть %2 ещё не принята сервером")
                 .arg(o.label, o.partLabel);
    out.problem = true;
  }
  // Failed requests, one line per reason.
  QList<QPair<HttpFailure, int>> reasons;
  // A reason is the failure together with its status. Three orders that failed with status 500,
  // 500 and 503 give two reasons: the first line names two orders, the second names one.
  for (const UploadedOrder& o : report.orders)
    if (o.outcome == Outcome::RequestFailed && !reasons.contains(qMakePair(o.failure, o.status)))
      reasons << qMakePair(o.failure, o.status);
  for (const auto& [failure, status] : reasons) {
    QStringList l;
    for (const UploadedOrder& o : report.orders)
      if (o.outcome == Outcome::RequestFailed && o.failure == failure && o.status == status) l << o.label;
    lines << T(texts, txt::NotSent, "Не отправлены (%1): %2")
                 .arg(TransferFailureText(failure, status, texts), NameList(l, texts));
    out.problem = true;
  }
  // Orders the service answered with words instead of records: its words,
  // one line for each thing it said.
  QStringList said;
  // Collects each different answer once, in the order it first came. Orders refused without words
  // are left out here and get a line of their own further down.
  for (const UploadedOrder& o : report.orders)
    if (o.outcome == Outcome::NotAccepted && !o.serviceWords.isEmpty() && !said.contains(o.serviceWords))
      said << o.serviceWords;
  for (const QString& words : said) {
    QStringList l;
    for (const UploadedOrder& o : report.orders)
      if (o.outcome == Outcome::NotAccepted && o.serviceWords == words) l << o.label;
    lines << T(texts, txt::NotAcceptedServerServer, "Не приняты сервером: %1. Сервер ответил: «%2»")
                 .arg(NameList(l, texts), words);
    out.problem = true;
  }
  {
    QStringList l;
    // These have no answer to quote, so a single line without a reason covers them all.
    for (const UploadedOrder& o : report.orders)
      if (o.outcome == Outcome::NotAccepted && o.serviceWords.isEmpty()) l << o.label;
    if (!l.isEmpty()) {
      lines << T(texts, txt::NotAcceptedServer, "Не приняты сервером: %1").arg(NameList(l, texts));
      out.problem = true;
    }
  }
  line(Outcome::IdentifierTaken, 2576, "Не приняты, сервер дал номер, который уже носит другой заказ: %1");
  line(Outcome::NotSent, 2578, "Отправка прервана, не отправлены: %1");
  // Decides whether the message points to the log: for failed requests, taken identifiers and a
  // stopped run, but not for orders that merely lack a drawing. The pointer is also left out when
  // stoppedBy already contains it, so it does not appear twice.
  bool logged = !reasons.isEmpty() || !labels(Outcome::IdentifierTaken).isEmpty();
  if (!stoppedBy.isEmpty()) {
    // The stop is told after the groups, and it counts as a problem even when every order before
    // it was accepted.
    lines << T(texts, txt::SendingStopped, "Отправка остановлена: %1").arg(stoppedBy);
    out.problem = true;
    logged = true;
  }
  // Any problem above brings this line, so the test has to follow everything that can set the
  // flag.
  if (out.problem)
    lines << T(texts, txt::OrdersNotSentStay,
               "Не отправленные заказы остались в очереди и будут отправлены при следующем сохранении на сервере.");
  // What the service or the database said is in the log.
  if (const QString log = vls::shell::DetailsInLogText(texts); logged && !log.isEmpty() && !stoppedBy.contains(log))
    lines << log;
  // Must stay last: it speaks only when no group, stop or hint has written a line.
  if (lines.isEmpty()) lines << T(texts, txt::NoOrdersWaitingSent, "Нет заказов, ожидающих отправки");
  out.text = lines.join(QLatin1Char('\n'));
  return out;
}

// An empty result means silence, and ApplyLoad::OnSyncFinished shows anything else as a warning. A
// database failure returns its own two-line text from inside the switch; the other failures only
// set the reason for the sentence at the end.
QString ApplySyncMessage(const ApplySyncReport& report, const vls::TextTable& texts) {
  using Outcome = ApplySyncReport::Outcome;
  using Refusal = ApplySyncReport::Refusal;
  QString why;
  switch (report.outcome) {
    case Outcome::Done:
    case Outcome::NotConfigured:
      return QString();
    case Outcome::Failed:
      return T(texts, txt::ApplyCatalogueNotFully,
               "Каталог Apply обновлён не до конца. Недостающие картинки будут загружены при следующем входе в "
               "программу.") +
             QLatin1Char('\n') + ExchangeDatabaseFailureText(report.databaseFailure, texts);
    // The run never got a connection, so there is no exception to describe and the fixed advice
    // about the connection is given.
    case Outcome::NoDatabase:
      return T(texts, txt::ApplyCatalogueNotFully,
               "Каталог Apply обновлён не до конца. Недостающие картинки будут загружены при следующем входе в "
               "программу.") +
             QLatin1Char('\n') + OwnConnectionFailureText(texts);
    case Outcome::CountFailed:
    case Outcome::DataFailed:
      // A refusal that concerns the content of the reply is named directly. Transfer and None say
      // nothing about the content, so the transfer failure gives the reason.
      switch (report.refusal) {
        case Refusal::NoCheck:
          why = T(texts, txt::PictureServiceReplyLacks, "в ответе сервиса картинок нет его проверочной записи");
          break;
        case Refusal::WrongCheck:
          why = T(texts, txt::ReplyCarriesAnotherCheck,
                  "ответ пришёл с другим проверочным значением (cloud_test в velunaris.ini)");
          break;
        case Refusal::CutShort:
          why = T(texts, txt::PictureServiceReplyCut, "ответ сервиса картинок оборван");
          break;
        case Refusal::Transfer:
        case Refusal::None:
          // The program ending stops the run; a service out of reach at the
          // start of a session asks for nothing to be done.
          if (report.failure == HttpFailure::Cancelled) return QString();
          // Only the first request is excused. A time-out while counting stays silent, but the
          // same time-out in DataFailed is told, because the catalogue may then be partly updated.
          if (report.outcome == Outcome::CountFailed &&
              (report.failure == HttpFailure::NoConnection || report.failure == HttpFailure::TimedOut))
            return QString();
          why = TransferFailureText(report.failure, report.status, texts);
          break;
      }
      break;
  }
  return T(texts, txt::ApplyCatalogueNotFullyUpdated,
           "Каталог Apply обновлён не до конца: %1. Недостающие картинки будут загружены при следующем входе в "
           "программу.")
      .arg(why);
}

// Each failure is worded after what the user can change, and the settings field is named by its
// label where one is to blame. The server's name appears only where the server was not reached or
// did not answer in time.
ExchangeMessage MailMessage(const MailResult& result, const QString& server, const QStringList& recipients,
                            const vls::TextTable& texts) {
  // All recipients are listed here, without the limit of NameList.
  if (result.ok)
    return {T(texts, txt::MailOrderSent, "Письмо с заказом отправлено: %1").arg(recipients.join(QStringLiteral(", "))),
            false};
  QString text;
  switch (result.failure) {
    case MailFailure::LoginDenied:
      text = T(texts, txt::MailServerRefusedAccount,
               "Сервер почты не принял логин или пароль аккаунта. Проверьте поля «%1» и «%2».")
                 .arg(T(texts, txt::LoginServerAccount, "логин аккаунта сервера"),
                      T(texts, txt::ServerAccountPassword, "пароль аккаунта сервера"));
      break;
    case MailFailure::NoEncryption:
      text = T(texts, txt::MailServerOffersNo,
               "Сервер почты не предлагает шифрования (STARTTLS): письмо и пароль не отправлены. Укажите порт "
               "защищённого соединения сервера (обычно 587 или 465).");
      break;
    case MailFailure::Certificate:
      text = T(texts, txt::NoSecureConnectionMail,
               "Не удалось установить защищённое соединение с сервером почты: его сертификат не подтверждён. Если "
               "сертификат подписан собственным центром, укажите файл центра в поле «%1».")
                 .arg(T(texts, txt::CertificateAuthorityFileCA, "Сертификат центра (CA)"));
      break;
    // A server that was never set reads the same as one out of reach, since the advice to check
    // address and port fits both.
    case MailFailure::NoConnection:
    case MailFailure::NotSet:
      text = T(texts, txt::NoConnectionMailServer,
               "Нет связи с сервером почты %1: проверьте адрес и порт сервера и подключение к сети.")
                 .arg(server);
      break;
    case MailFailure::TimedOut:
      text = T(texts, txt::MailServerDidNot, "Сервер почты %1 не ответил вовремя. Попробуйте отправить письмо позже.")
                 .arg(server);
      break;
    case MailFailure::SenderRefused:
      text = T(texts, txt::MailServerRefusedSender, "Сервер почты не принял адрес отправителя. Проверьте поле «%1».")
                 .arg(T(texts, txt::SenderEmail, "Email отправителя"));
      break;
    case MailFailure::RecipientRefused:
      text = T(texts, txt::MailServerRefusedRecipient, "Сервер почты не принял адрес получателя. Проверьте поле «%1».")
                 .arg(T(texts, txt::Email, "Кому"));
      break;
    case MailFailure::MessageRefused:
      text = T(texts, txt::MailServerRefusedMail, "Сервер почты не принял письмо.");
      break;
    // A cancelled mail is told here like an unknown failure. The library's words are added only
    // when there is no log to point to; otherwise the line after the switch names the log, so the
    // user gets one or the other.
    case MailFailure::None:
    case MailFailure::Cancelled:
    case MailFailure::Other:
      // The mail library's own words, when no log keeps them.
      text = T(texts, txt::ErrorSendingEmail, "Ошибки отправки email") +
             (vls::shell::DetailsInLogText(texts).isEmpty() ? QStringLiteral(": ") + result.error : QString());
      break;
  }
  // The mail library's words of every failure are in the log.
  if (const QString log = vls::shell::DetailsInLogText(texts); !log.isEmpty()) text += QLatin1Char('\n') + log;
  return {text, true};
}

// Done, Cancelled and Busy give an empty text. The other outcomes either return a complete message
// from the switch or leave a reason in why, which is put into a sentence after it.
QString DownloadFailureText(const DownloadReport& report, const vls::TextTable& texts) {
  using Outcome = DownloadReport::Outcome;
  QString why;
  switch (report.outcome) {
    case Outcome::Done:
    case Outcome::Cancelled:
    case Outcome::Busy:
      return QString();
    // Returns at once, so the note about data kept from earlier passes is not added, and the same
    // holds for an answer in the service's own words.
    case Outcome::CheckFailed:
      return T(texts, txt::ConnectionError, "Ошибка связи с сервером") + QLatin1Char('\n') +
             T(texts, txt::ReplyCameAnotherCheck,
               "Ответ пришёл с другим проверочным значением: проверьте значение cloud_test в velunaris.ini.");
    case Outcome::NoConnection:
      why = TransferFailureText(report.failure, report.status, texts);
      break;
    case Outcome::CutShort:
      // Borrows the wording of a cut transfer so that both read alike; the status is not used for
      // it, hence the 0.
      why = TransferFailureText(HttpFailure::CutShort, 0, texts);
      break;
    case Outcome::Unchecked:
      // A service that refuses the dealer says why in words of its own: a
      // wrong password must not read as a wrong address.
      if (!report.serviceWords.isEmpty())
        return T(texts, txt::DownloadServerAnswered,
                 "Загрузка с сервера не завершена. Сервер ответил: «%1». Исправьте то, о чём говорит ответ (например, "
                 "пароль на странице «Облачный сервис»), и повторите загрузку; если это не ответ облачного сервиса, "
                 "проверьте адрес сервиса на той же странице.")
            .arg(report.serviceWords);
      why = T(texts, txt::ServerDidNotAnswerCloud,
              "сервер ответил не как облачный сервис (в ответе нет его проверочного значения) — проверьте адрес "
              "сервиса на странице «Облачный сервис»");
      break;
    // The reason stays empty on purpose: the text for these two is built below from the database
    // failure or the connection advice and has no place for it.
    case Outcome::Failed:
    case Outcome::NoDatabase:
      break;
  }
  QString text;
  if (report.outcome == Outcome::Failed || report.outcome == Outcome::NoDatabase)
    text = T(texts, txt::DownloadServerDidNot, "Загрузка с сервера не завершена.") + QLatin1Char('\n') +
           (report.outcome == Outcome::Failed ? ExchangeDatabaseFailureText(report.databaseFailure, texts)
                                              : OwnConnectionFailureText(texts));
  else
    text =
        T(texts, txt::DownloadServerDidNotFinish, "Загрузка с сервера не завершена: %1. Повторите загрузку.").arg(why);
  // With at least one pass completed, the user learns that a repeat does not start from the
  // beginning. The note follows database failures as well as transfer failures.
  if (report.passes > 0)
    text += QLatin1Char('\n') + T(texts, txt::DataReceivedBeforeFailure,
                                  "Данные, полученные до сбоя, сохранены: следующая загрузка продолжит с этого места.");
  return text;
}

// Each outcome says whether downloading again can help, as the cause differs: a damaged file is
// worth another try, a wrong or absent signature is not. The folder is used only when the file
// could not be written.
QString SetupFailureText(const SetupResult& result, const QString& fileName, const QString& folder,
                         const vls::TextTable& texts) {
  using Outcome = SetupResult::Outcome;
  switch (result.outcome) {
    case Outcome::Saved:
    case Outcome::Cancelled:
      break;
    // A digest that does not match is treated as damage on the way, so this text asks for a
    // repeat, unlike the signature cases below.
    case Outcome::BadDigest:
      return T(texts, txt::SetupFileDeletedMD5,
               "Файл установки %1 удалён: его контрольная сумма MD5 не совпала с той, что объявил сервер обновлений, — "
               "файл повреждён при загрузке. Повторите загрузку.")
          .arg(fileName);
    case Outcome::BadSignature:
      // Downloading again does not help against a file that is not the maker's.
      return T(texts, txt::SetupFileDeletedSignature,
               "Файл установки %1 удалён: его подпись не подтверждена ключом производителя (поле «%2» на странице "
               "«%3»). Такой файл мог быть подменён, и повторная загрузка не поможет: не устанавливайте его из другого "
               "места. Проверьте, что в поле «%2» записан ключ производителя, и сообщите производителю.")
          .arg(fileName, T(texts, txt::SetupSigningKeyBase64, "Ключ подписи установки (Base64)"),
               T(texts, txt::CloudService, "Облачный сервис"));
    case Outcome::NoSignature:
      // Downloading again brings no signature the page does not hold.
      return T(texts, txt::SetupSignatureMissing,
               "Файл установки %1 удалён: на странице обновлений нет его подписи (файла %1.sig), а без неё нельзя "
               "проверить, что файл выпущен производителем. Повторная загрузка не поможет: сообщите производителю, "
               "что подпись не выложена.")
          .arg(fileName);
    // Here fileName holds what was typed in the settings field, so it is quoted back as the
    // mistake.
    case Outcome::BadName:
      return T(texts, txt::SetupFileNotDownloaded,
               "Файл установки не загружен: «%1» в поле «%2» на странице «%3» — это путь, а не имя файла. Укажите в "
               "этом поле только имя файла, без папок.")
          .arg(fileName, T(texts, txt::SetupFile, "Файл установки"), T(texts, txt::CloudService, "Облачный сервис"));
    case Outcome::Transfer:
      return T(texts, txt::SetupFileNotDownloadedDownload, "Файл установки не загружен: %1. Повторите загрузку позже.")
          .arg(TransferFailureText(result.failure, result.status, texts));
    case Outcome::Failed:
      return T(texts, txt::SetupFileCouldNot,
               "Файл установки не удалось записать в папку %1. Проверьте, что на диске есть место и эта папка "
               "доступна для записи, и повторите загрузку.")
          .arg(folder);
  }
  // Reached by Saved and Cancelled, which need no failure text.
  return QString();
}

// The larger of the two sizes decides whether there is a text. With 100 bytes received of 5000
// announced the progress is shown; with 100 received and nothing announced the result is empty.
QString ReceivedText(qint64 received, qint64 expected, const vls::TextTable& texts) {
  // A reply under a kilobyte would read "0,0 кБ из 0,0 кБ" beside a bar that
  // moves: its bar alone tells how far it came.
  if (std::max(received, expected) < 1024) return QString();
  // Follows the language of the text table and not that of the system, so the numbers and units
  // match the sentence around them.
  const QLocale locale(vls::LanguageOfSlot(texts.slot()));
  const auto size = [&locale](qint64 bytes) {
    // The traditional format counts in steps of 1024 but keeps the short unit names, so 1536 bytes
    // read as 1.5 kilobytes.
    if (bytes >= 1024) return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    // Below a kilobyte too the size reads in kilobytes ("0,1 кБ"): the
    // locale's word for bytes does not agree with every number.
    const QString one = locale.formattedDataSize(1024, 1, QLocale::DataSizeTraditionalFormat);
    // Formats exactly one kilobyte and swaps its number. For 512 bytes in Russian, "1,0 кБ"
    // becomes "0,5 кБ", because 512 / 1024 is 0.5. The number searched for must be written with
    // the same locale and the same single decimal, or nothing would be replaced.
    return QString(one).replace(locale.toString(1.0, 'f', 1), locale.toString(bytes / 1024.0, 'f', 1));
  };
  // An expected size of 0 means the reply did not announce its length, so only the received part
  // can be told.
  if (expected > 0) return T(texts, txt::Received, "Получено %1 из %2").arg(size(received), size(expected));
  return T(texts, txt::ReceivedSync, "Получено %1").arg(size(received));
}

}  // namespace vls::sync::ui
