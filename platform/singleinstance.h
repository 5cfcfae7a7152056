#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QThread;
class QLocalSocket;

namespace vls {

// One running program per user. The first start listens on a local socket
// (named "VLS2Local", placed in the user's private runtime folder); a later
// start hands its file path to it and ends.
//
// Wire format of a hand-over: a 4-byte big-endian length, then that many bytes
// of UTF-8 text (the path; empty = a plain second start). The listener answers
// one byte: Ack when it took the message, Nak when it refused it. After Ack it
// names the screen its window is on, in the same form (a 4-byte length and at
// most MaxScreenBytes of UTF-8), so that a second start on another screen can
// tell its user where the program is; a peer that reads only the first byte
// still understands the answer. A program that is ending (its window closed,
// its backup still being written) answers Ending instead and takes nothing.
// Only a peer running as the same user is served; a message longer than
// MaxMessageBytes, with a zero byte or with invalid UTF-8 is refused.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr int MaxMessageBytes = 4096;
  static constexpr int MaxScreenBytes = 256;
  static constexpr char Ack = 0x06;
  static constexpr char Nak = 0x15;
  static constexpr char Ending = 0x16;

  enum class StartResult { Listening, OtherInstanceRunning, Failed };

  // name: a bare name (placed in the user's runtime folder) or a full path.
  explicit SingleInstance(const QString& name = QStringLiteral("VLS2Local"), QObject* parent = nullptr);
  ~SingleInstance() override;

  // Becomes the listening instance unless another one answers on the socket.
  // A socket file left behind by a crashed instance is replaced.
  StartResult start();
  void stop();
  bool isListening() const;
  // From now on every hand-over is answered Ending, from a thread of its
  // own, so that a second start is told at once even while this thread
  // takes no events (the exit backup, the windows let go); the socket stays
  // taken until stop() or the end of the object, and no messageReceived
  // follows any more.
  void answerEnding();
  // The screen the answers name (e.g. "xcb::0"); empty: none.
  void setScreen(const QString& screen) { m_screen = screen; }
  QString socketPath() const { return m_path; }

  // What the listening instance answered a hand-over.
  struct HandOverReply {
    bool taken = false;   // it acknowledged the message
    bool ending = false;  // it is ending and took nothing
    QString screen;       // the screen its window is on; empty when it did not say
  };
  // Sends `path` to the listening instance and waits for its answer.
  static HandOverReply handOver(const QString& name, const QString& path, int timeoutMs = 3000);
  // True only when it acknowledged the message.
  static bool sendToRunning(const QString& name, const QString& path, int timeoutMs = 3000) {
    return handOver(name, path, timeoutMs).taken;
  }

  // Full socket path for a bare name or a path.
  static QString resolveSocketPath(const QString& name);

 signals:
  // A second start handed over this path (empty: it was started without one).
  void messageReceived(const QString& path);

 private:
  void acceptConnection();
  void readFrom(QLocalSocket* socket);

  void stopHere();

  QString m_path;
  QString m_screen;
  QLocalServer* m_server = nullptr;
  bool m_ending = false;  // read and written on the thread the object lives in
  std::unique_ptr<QThread> m_thread;
};

// A hand-over read from the bytes a peer sent so far (the wire format above).
struct HandOverMessage {
  enum class Status { Incomplete, Refused, Complete };
  Status status = Status::Incomplete;
  QString path;         // when Complete
  qsizetype bytes = 0;  // length of the whole message when Complete

  static HandOverMessage read(QByteArrayView received);
};

}  // namespace vls
