#include "platform/answerwatch.h"

#include <libpq-fe.h>

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace vls::detail {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point kNever = Clock::time_point::max();

}  // namespace

struct AnswerWatchState {
  std::mutex lock;
  bool armed = false;
  int socket = -1;
  PgAddress server;
  Clock::time_point due = kNever;  // when the server is asked next
  bool gaveUp = false;
  std::uint64_t statement = 0;  // counts the statements armed
};

namespace {

// The one thread that looks at every armed watch of the process.
class Watcher {
 public:
  static Watcher& instance() {
    static Watcher watcher;
    return watcher;
  }

  void add(const std::shared_ptr<AnswerWatchState>& state) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_states.push_back(state);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }

  ~Watcher() {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  Watcher() = default;

  void run() {
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_stop) {
      const Clock::time_point now = Clock::now();
      // Looked at once a second at the least: arming wakes nobody, and a
      // statement is asked about AnswerWaitMs after it began.
      Clock::time_point next = now + std::chrono::seconds(1);
      std::vector<std::shared_ptr<AnswerWatchState>> due;
      for (auto it = m_states.begin(); it != m_states.end();) {
        const std::shared_ptr<AnswerWatchState> state = it->lock();
        if (!state) {
          it = m_states.erase(it);
          continue;
        }
        ++it;
        std::lock_guard<std::mutex> s(state->lock);
        if (!state->armed) continue;
        if (state->due <= now)
          due.push_back(state);
        else if (state->due < next)
          next = state->due;
      }
      if (due.empty()) {
        m_wake.wait_until(hold, next, [this] { return m_stop; });
        continue;
      }
      hold.unlock();
      for (const std::shared_ptr<AnswerWatchState>& state : due) ask(*state);
      hold.lock();
    }
  }

  // Asks the server of a statement that waits; shuts the statement's socket
  // when nothing answers, or looks again later.
  static void ask(AnswerWatchState& state) {
    PgAddress server;
    std::uint64_t statement = 0;
    {
      std::lock_guard<std::mutex> s(state.lock);
      if (!state.armed) return;
      server = state.server;
      statement = state.statement;
      state.due = kNever;  // asked now
    }
    const bool responds = PgServerResponds(server, AskServerSeconds);
    std::lock_guard<std::mutex> s(state.lock);
    // The statement ended meanwhile (its socket may be another one's now).
    if (!state.armed || state.statement != statement) return;
    if (responds) {
      state.due = Clock::now() + std::chrono::milliseconds(AnswerWaitMs);
      return;
    }
    // Wakes the statement's wait with the connection's end; the socket
    // stays the connection's until it is closed.
    ::shutdown(state.socket, SHUT_RDWR);
    state.gaveUp = true;
  }

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::vector<std::weak_ptr<AnswerWatchState>> m_states;
  std::thread m_thread;
  bool m_stop = false;
};

}  // namespace

AnswerWatch::AnswerWatch() : m_state(std::make_shared<AnswerWatchState>()) { Watcher::instance().add(m_state); }

AnswerWatch::~AnswerWatch() = default;

void AnswerWatch::arm(int socket, const PgAddress& server) {
  std::lock_guard<std::mutex> s(m_state->lock);
  m_state->armed = true;
  m_state->socket = socket;
  m_state->server = server;
  m_state->due = Clock::now() + std::chrono::milliseconds(AnswerWaitMs);
  m_state->gaveUp = false;
  ++m_state->statement;
}

bool AnswerWatch::disarm() {
  std::lock_guard<std::mutex> s(m_state->lock);
  m_state->armed = false;
  m_state->socket = -1;
  return m_state->gaveUp;
}

bool PgServerResponds(const PgAddress& server, int seconds) {
  const QByteArray host = server.host.toUtf8();
  const QByteArray port = QByteArray::number(server.port);
  const QByteArray database = server.database.toUtf8();
  const QByteArray timeout = QByteArray::number(seconds);
  const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
  const char* values[] = {host.constData(), port.constData(), database.constData(), timeout.constData(), nullptr};
  return PQpingParams(keys, values, 0) != PQPING_NO_RESPONSE;
}

}  // namespace vls::detail
