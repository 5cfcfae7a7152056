#include "app/shell/linknotice.h"

#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "shell/failuretext.h"
#include "shell/shell.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <chrono>

namespace vls::shell {

namespace {

qint64 SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How often an answer asked for is looked for while the link is lost.
constexpr int kAnswerLookMs = 200;

}  // namespace

LinkNotice::LinkNotice(Shell& shell, LinkNoticeHost& host, QObject* parent)
    : QObject(parent), m_shell(shell), m_host(host) {
  m_probe.setInterval(kAnswerLookMs);
  connect(&m_probe, &QTimer::timeout, this, [this] { probe(); });
  // A loss found here is told through the link's observer, as one a
  // statement finds.
  m_watch.setInterval(ProbeIntervalMs);
  connect(&m_watch, &QTimer::timeout, this, [this] {
    if (m_db && !m_db->linkLost()) m_db->checkLink();
  });
}

LinkNotice::~LinkNotice() {
  if (m_db) {
    m_db->setLinkObserver({});
    m_db->setRestoresAside(false);
  }
  if (m_answer.valid()) m_answer.wait();
}

void LinkNotice::watch(Database& db) {
  if (m_db == &db || db.backend() != Backend::Postgres) return;
  if (m_db) {
    m_db->setLinkObserver({});
    m_db->setRestoresAside(false);
  }
  m_db = &db;
  // The server is asked here, aside: a statement does not wait for one
  // that gave no answer to open a new link.
  db.setRestoresAside(true);
  // Told from inside a statement: the failure of that statement is taken
  // as told from now on, and the user is told once it has unwound.
  QPointer<LinkNotice> self(this);
  db.setLinkObserver([self](bool up) {
    if (!self) return;
    if (!up) self->m_told = true;
    QTimer::singleShot(0, self, [self, up] {
      if (!self) return;
      if (up)
        self->back();
      else
        self->lost();
    });
  });
  m_watch.start();
}

QString LinkNotice::serverName() const { return ServerNameOf(m_shell.State.Settings); }

void LinkNotice::lost() {
  if (!m_db || m_shown) return;
  if (!m_db->linkLost()) {
    // Healed within the statement that found it (a server restarted
    // while the program was idle): nothing was lost, nothing to tell.
    m_told = false;
    return;
  }
  m_shown = true;
  m_host.statusLine(m_shell.text(TextLinkLostStatus), true);
  m_watch.stop();
  m_askedAtMs = 0;  // asked at once
  m_probe.start();
  tell(Box::Lost, m_shell.text(TextLinkLostNotice, {serverName()}));
}

void LinkNotice::tell(Box box, const QString& text) {
  if (m_boxOpen) {
    m_waiting = std::make_pair(box, text);
    return;
  }
  m_boxOpen = true;
  std::optional<std::pair<Box, QString>> next = std::make_pair(box, text);
  Box shown = box;
  bool first = true;
  while (next) {
    const auto [kind, words] = *next;
    next.reset();
    if (first || kind != shown) {
      if (kind == Box::Lost)
        m_host.prompt().warning(m_shell.text(TextLinkNoticeTitle), words);
      else
        m_host.prompt().information(m_shell.text(TextLinkNoticeTitle), words);
      shown = kind;
      first = false;
    }
    next = std::exchange(m_waiting, std::nullopt);
  }
  m_boxOpen = false;
}

void LinkNotice::back() {
  if (!m_db || m_db->linkLost()) return;
  m_told = false;
  m_probe.stop();
  m_watch.start();
  // What was typed meanwhile is stored, and the lists that a read failed
  // meanwhile left empty read again.
  const QMap<QString, QString> unsaved = m_shell.EditsNotSaved;
  for (const auto& reread : m_shell.LinkRestored) {
    try {
      reread();
    } catch (const std::exception& e) {
      LogFailure(&e, "a read after the link came back");
    }
  }
  QStringList stored;
  for (auto it = unsaved.cbegin(); it != unsaved.cend(); ++it)
    if (!m_shell.EditsNotSaved.contains(it.key())) stored << it.value();
  if (!m_shown) return;
  m_shown = false;
  m_host.statusLine(QString(), true);
  m_host.statusLine(m_shell.text(TextLinkBackNotice, {serverName()}), false);
  QString told = m_shell.text(TextLinkBackNotice, {serverName()});
  if (!stored.isEmpty())
    told += QLatin1Char('\n') + m_shell.text(TextStoredWhenLinkBack, {stored.join(QStringLiteral("; "))});
  tell(Box::Back, told);
}

void LinkNotice::probe() {
  if (!m_db || !m_db->linkLost()) {
    m_probe.stop();
    back();
    return;
  }
  if (!m_answer.valid()) {
    // Asked again once a second: a server that refuses while it is down
    // answers at once, one that is stopped when it goes on.
    const qint64 now = SteadyNowMs();
    if (now - m_askedAtMs < RestorePaceMs) return;
    m_askedAtMs = now;
    m_answer = m_db->serverAnswersAside();
    return;
  }
  if (m_answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // Opened anew on this thread, where the connection lives; a refusal
  // (a transaction still unwinding) waits for the next round.
  if (m_answer.get()) m_db->restoreLink();
}

bool LinkNotice::aside(const std::exception& error, const QString& text) {
  Q_UNUSED(text);
  // A write that may have been stored is told in a box of its own.
  const auto* lost = dynamic_cast<const LinkLost*>(&error);
  if (!m_told || !lost || lost->outcome() != LinkLost::Outcome::NothingStored) return false;
  m_host.statusLine(m_shell.text(TextActionNotDoneNoLink), false);
  return true;
}

}  // namespace vls::shell
