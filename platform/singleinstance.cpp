#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace vls {

namespace {

constexpr int HeaderBytes = 4;
constexpr int PeerTimeoutMs = 5000;

// The peer must run as the same user as this process.
bool peerIsSameUser(QLocalSocket* socket) {
  const qintptr fd = socket->socketDescriptor();
  if (fd < 0) return false;
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == getuid();
}

bool decodeMessage(const QByteArray& bytes, QString* text) {
  if (bytes.contains('\0')) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(bytes);
  if (decoder.hasError()) return false;
  *text = decoded;
  return true;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_path(resolveSocketPath(name)) {}

SingleInstance::~SingleInstance() { stop(); }

QString SingleInstance::resolveSocketPath(const QString& name) {
  if (name.contains(QLatin1Char('/'))) return name;
  // The runtime folder is private to the user (mode 0700), so the socket of
  // one user never blocks or reaches another user's program.
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath(name);
}

SingleInstance::StartResult SingleInstance::start() {
  if (m_server) return StartResult::Listening;
  // No socket options: with them Qt binds elsewhere and renames the socket
  // into place, which would silently replace the socket of a running program.
  // The runtime folder is the user's own, and every peer's user is checked.
  auto* server = new QLocalServer(this);
  if (!server->listen(m_path)) {
    if (server->serverError() != QAbstractSocket::AddressInUseError) {
      delete server;
      return StartResult::Failed;
    }
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(1000)) {
      probe.disconnectFromServer();
      delete server;
      return StartResult::OtherInstanceRunning;
    }
    // Nobody answers: the socket file is left over from a program that ended abnormally.
    QLocalServer::removeServer(m_path);
    if (!server->listen(m_path)) {
      delete server;
      return StartResult::Failed;
    }
  }
  m_server = server;
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  return StartResult::Listening;
}

void SingleInstance::stop() {
  if (m_thread) {
    // The server lives on the answering thread: it is closed there, and the
    // object comes back to the caller's thread, which may then delete it.
    QThread* caller = QThread::currentThread();
    QMetaObject::invokeMethod(
        this,
        [this, caller] {
          stopHere();
          moveToThread(caller);
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    return;
  }
  stopHere();
}

void SingleInstance::answerEnding() {
  if (m_thread || !m_server) return;
  m_ending = true;
  m_thread = std::make_unique<QThread>();
  m_thread->setObjectName(QStringLiteral("single-instance-ending"));
  // The server and its connections go with the object (its children).
  moveToThread(m_thread.get());
  m_thread->start();
}

void SingleInstance::stopHere() {
  m_ending = false;
  if (!m_server) return;
  m_server->close();
  delete m_server;
  m_server = nullptr;
}

bool SingleInstance::isListening() const { return m_server && m_server->isListening(); }

void SingleInstance::acceptConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    QTimer::singleShot(PeerTimeoutMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0) readFrom(socket);
  }
}

HandOverMessage HandOverMessage::read(QByteArrayView received) {
  HandOverMessage m;
  if (received.size() < HeaderBytes) return m;
  const quint32 length = qFromBigEndian<quint32>(received.data());
  if (length > static_cast<quint32>(SingleInstance::MaxMessageBytes)) {
    m.status = Status::Refused;
    return m;
  }
  if (received.size() < HeaderBytes + static_cast<qsizetype>(length)) return m;
  if (!decodeMessage(received.sliced(HeaderBytes, length).toByteArray(), &m.path)) {
    m.status = Status::Refused;
    return m;
  }
  m.status = Status::Complete;
  m.bytes = HeaderBytes + static_cast<qsizetype>(length);
  return m;
}

void SingleInstance::readFrom(QLocalSocket* socket) {
  if (socket->property("vlsAnswered").toBool()) return;
  auto answer = [this, socket](char byte) {
    socket->setProperty("vlsAnswered", true);
    socket->write(&byte, 1);
    if (byte == Ack) {
      const QByteArray screen = m_screen.toUtf8().left(MaxScreenBytes);
      char header[HeaderBytes];
      qToBigEndian<quint32>(static_cast<quint32>(screen.size()), header);
      socket->write(header, HeaderBytes);
      socket->write(screen);
    }
    socket->flush();
    socket->disconnectFromServer();
  };
  const HandOverMessage m = HandOverMessage::read(socket->peek(HeaderBytes + MaxMessageBytes));
  switch (m.status) {
    case HandOverMessage::Status::Incomplete:
      return;
    case HandOverMessage::Status::Refused:
      answer(Nak);
      return;
    case HandOverMessage::Status::Complete:
      socket->read(m.bytes);
      if (m_ending) {
        answer(Ending);
        return;
      }
      answer(Ack);
      emit messageReceived(m.path);
      return;
  }
}

SingleInstance::HandOverReply SingleInstance::handOver(const QString& name, const QString& path, int timeoutMs) {
  HandOverReply result;
  const QByteArray body = path.toUtf8();
  if (body.size() > MaxMessageBytes) return result;
  QLocalSocket socket;
  socket.connectToServer(resolveSocketPath(name));
  if (!socket.waitForConnected(timeoutMs)) return result;
  char header[HeaderBytes];
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), header);
  socket.write(header, HeaderBytes);
  socket.write(body);
  if (!socket.waitForBytesWritten(timeoutMs)) return result;
  if (socket.bytesAvailable() < 1 && !socket.waitForReadyRead(timeoutMs)) return result;
  char reply = 0;
  if (socket.read(&reply, 1) != 1) return result;
  result.ending = reply == Ending;
  if (reply != Ack) return result;
  result.taken = true;
  // The screen follows the answer in the same write; a listener that does
  // not name one has closed the connection by now.
  QByteArray received;
  while (socket.state() == QLocalSocket::ConnectedState || socket.bytesAvailable() > 0) {
    received += socket.readAll();
    const HandOverMessage screen = HandOverMessage::read(received);
    if (screen.status == HandOverMessage::Status::Complete) {
      if (screen.bytes - HeaderBytes <= MaxScreenBytes) result.screen = screen.path;
      break;
    }
    if (screen.status == HandOverMessage::Status::Refused || !socket.waitForReadyRead(timeoutMs)) break;
  }
  return result;
}

}  // namespace vls

#include "moc_singleinstance.cpp"
