#pragma once
// A statement on a server connection that gets no answer is given up.
//
// A server whose processes stop (a hung or overloaded machine, a process
// stopped by hand) keeps its connections open: the machine's network stack
// takes the statement and acknowledges it, and no answer ever comes, so the
// statement would wait for good and the window with it. A watch armed around
// each statement asks, once the statement has had no answer for
// AnswerWaitMs, whether the server answers at all (a new connection's first
// exchange, on a thread of its own); when that gets no answer within
// AskServerSeconds either, the statement's socket is shut, and the statement
// ends with the link's loss. A server that answers is only slow (a long
// report, an upgrade of a large table): the statement goes on, and is looked
// at again after the same wait.
//
// One thread of the process serves every watch; arming and disarming take
// a lock and wake nothing.

#include "platform/nativerows.h"

#include <memory>

namespace vls::detail {

// How long a statement waits for its first answer before the server is
// asked: far beyond any statement of a window (they answer within a second
// on a large office's database), and short enough that a user waiting does
// not take the program for hung.
inline constexpr int AnswerWaitMs = 3000;
// How long that question waits: the shortest connect time-out libpq keeps.
inline constexpr int AskServerSeconds = 2;

struct AnswerWatchState;

class AnswerWatch {
 public:
  AnswerWatch();
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // Watches the statement about to run on the socket `socket` of a
  // connection to `server`.
  void arm(int socket, const PgAddress& server);
  // The statement ended: true when the watch gave it up (its socket is
  // shut; the connection is of no more use).
  bool disarm();

 private:
  std::shared_ptr<AnswerWatchState> m_state;
};

// Whether anything answers as a PostgreSQL server at `server` within
// `seconds`: a server that refuses the connection (starting, in recovery,
// too many clients) answers too; nothing at the address at all does not.
bool PgServerResponds(const PgAddress& server, int seconds);

}  // namespace vls::detail
