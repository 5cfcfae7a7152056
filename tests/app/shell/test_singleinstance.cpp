#include "platform/singleinstance.h"

#include "tests/support/testapp.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using vls::SingleInstance;

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    name = dir.filePath(QStringLiteral("VLS2Local"));
  }

  // Sends from another thread (the listener answers on this thread's event loop).
  bool sendFromSecondStart(const QString& path) {
    auto sent = std::async(std::launch::async, [this, path] { return SingleInstance::sendToRunning(name, path); });
    vls::test::SpinUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return sent.get();
  }

  // Sends raw bytes as a misbehaving peer would; returns the answer byte (0: none).
  char sendRaw(const QByteArray& bytes) {
    auto answer = std::async(std::launch::async, [this, bytes] {
      QLocalSocket socket;
      socket.connectToServer(name);
      if (!socket.waitForConnected(2000)) return char(0);
      socket.write(bytes);
      socket.waitForBytesWritten(2000);
      if (!socket.waitForReadyRead(2000)) return char(0);
      char reply = 0;
      socket.read(&reply, 1);
      return reply;
    });
    vls::test::SpinUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return answer.get();
  }

  QTemporaryDir dir;
  QString name;
};

QByteArray framed(const QByteArray& body, quint32 length) {
  char header[4];
  qToBigEndian<quint32>(length, header);
  return QByteArray(header, 4) + body;
}

TEST_F(SingleInstanceTest, SecondStartFindsTheRunningInstanceAndHandsOverItsPath) {
  SingleInstance first(name);
  ASSERT_EQ(first.start(), SingleInstance::StartResult::Listening);
  SingleInstance second(name);
  EXPECT_EQ(second.start(), SingleInstance::StartResult::OtherInstanceRunning);

  QSignalSpy received(&first, &SingleInstance::messageReceived);
  const QString path = QStringLiteral("/home/dealer/Заказы/заказ 17.vlq");
  EXPECT_TRUE(sendFromSecondStart(path));
  ASSERT_TRUE(vls::test::SpinUntil([&] { return received.count() == 1; }));
  EXPECT_EQ(received.at(0).at(0).toString(), path);

  // A start without a file sends the empty text.
  EXPECT_TRUE(sendFromSecondStart(QString()));
  ASSERT_TRUE(vls::test::SpinUntil([&] { return received.count() == 2; }));
  EXPECT_EQ(received.at(1).at(0).toString(), QString());
}

// The running instance names the screen it shows on, so that a start on
// another screen can tell its user where the program is.
TEST_F(SingleInstanceTest, TheAnswerNamesTheScreenOfTheRunningInstance) {
  SingleInstance first(name);
  ASSERT_EQ(first.start(), SingleInstance::StartResult::Listening);
  const auto handOver = [this] {
    auto sent =
        std::async(std::launch::async, [this] { return SingleInstance::handOver(name, QStringLiteral("/tmp/a.vlq")); });
    vls::test::SpinUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return sent.get();
  };
  SingleInstance::HandOverReply reply = handOver();
  EXPECT_TRUE(reply.taken);
  EXPECT_EQ(reply.screen, QString());
  first.setScreen(QStringLiteral("xcb::1"));
  reply = handOver();
  EXPECT_TRUE(reply.taken);
  EXPECT_EQ(reply.screen, QStringLiteral("xcb::1"));
  // A peer that reads only the answer byte still gets Ack.
  EXPECT_EQ(sendRaw(framed("/tmp/b.vlq", 10)), SingleInstance::Ack);
}

// Once the program is ending, a second start is answered at once, from the
// answering thread, although this thread takes no events; nothing is
// delivered, and the socket is free for a new start only after stop().
TEST_F(SingleInstanceTest, AnEndingInstanceAnswersWithoutItsEventsAndTakesNothing) {
  SingleInstance first(name);
  ASSERT_EQ(first.start(), SingleInstance::StartResult::Listening);
  QSignalSpy received(&first, &SingleInstance::messageReceived);
  first.answerEnding();
  // No event loop runs on this thread while the answer is awaited.
  const SingleInstance::HandOverReply reply = SingleInstance::handOver(name, QStringLiteral("/tmp/a.vlq"), 2000);
  EXPECT_FALSE(reply.taken);
  EXPECT_TRUE(reply.ending);
  SingleInstance second(name);
  EXPECT_EQ(second.start(), SingleInstance::StartResult::OtherInstanceRunning);
  first.stop();
  QCoreApplication::processEvents();
  EXPECT_EQ(received.count(), 0);
  EXPECT_EQ(second.start(), SingleInstance::StartResult::Listening);
}

TEST_F(SingleInstanceTest, NobodyListeningMeansTheHandOverFails) {
  EXPECT_FALSE(SingleInstance::sendToRunning(name, QStringLiteral("/tmp/a.vlq"), 300));
  SingleInstance first(name);
  ASSERT_EQ(first.start(), SingleInstance::StartResult::Listening);
  first.stop();
  EXPECT_FALSE(first.isListening());
  EXPECT_FALSE(SingleInstance::sendToRunning(name, QStringLiteral("/tmp/a.vlq"), 300));
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedInstanceIsTakenOver) {
  // A bound socket file without a listener, as a killed program leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(name);
  ASSERT_LT(size_t(path.size()), sizeof addr.sun_path);
  memcpy(addr.sun_path, path.constData(), size_t(path.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(name));

  SingleInstance instance(name);
  EXPECT_EQ(instance.start(), SingleInstance::StartResult::Listening);
  QSignalSpy received(&instance, &SingleInstance::messageReceived);
  EXPECT_TRUE(sendFromSecondStart(QStringLiteral("/tmp/b.vlq")));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return received.count() == 1; }));
}

TEST_F(SingleInstanceTest, MalformedMessagesAreRefusedAndNotDelivered) {
  SingleInstance instance(name);
  ASSERT_EQ(instance.start(), SingleInstance::StartResult::Listening);
  QSignalSpy received(&instance, &SingleInstance::messageReceived);

  const QByteArray tooLong(SingleInstance::MaxMessageBytes + 1, 'a');
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"announced length beyond the limit", framed({}, SingleInstance::MaxMessageBytes + 1)},
      {"path beyond the limit", framed(tooLong, quint32(tooLong.size()))},
      {"invalid UTF-8", framed(QByteArray("/tmp/\xff\xfe.vlq"), 11)},
      {"zero byte inside the path", framed(QByteArray("/tmp/a\0b.vlq", 12), 12)},
  };
  for (const auto& c : cases) EXPECT_EQ(sendRaw(c.bytes), SingleInstance::Nak) << c.what;
  EXPECT_EQ(received.count(), 0);

  // The listener still serves a well-formed hand-over afterwards.
  EXPECT_TRUE(sendFromSecondStart(QStringLiteral("/tmp/c.vlq")));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return received.count() == 1; }));
}

TEST_F(SingleInstanceTest, TooLongPathIsNotSent) {
  SingleInstance instance(name);
  ASSERT_EQ(instance.start(), SingleInstance::StartResult::Listening);
  EXPECT_FALSE(SingleInstance::sendToRunning(name, QString(SingleInstance::MaxMessageBytes + 1, QLatin1Char('x'))));
}

TEST(SingleInstancePath, BareNameLivesInTheUsersRuntimeFolder) {
  const QString path = SingleInstance::resolveSocketPath(QStringLiteral("VLS2Local"));
  EXPECT_TRUE(path.endsWith(QStringLiteral("/VLS2Local")));
  EXPECT_EQ(SingleInstance::resolveSocketPath(QStringLiteral("/tmp/x/VLS2Local")), QStringLiteral("/tmp/x/VLS2Local"));
}

}  // namespace
