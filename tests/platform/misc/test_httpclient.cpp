// The web client against servers that misbehave: a reply trickled a byte at a
// time never holds a transfer past its total time-out or its cancel flag, and
// only a 2xx reply counts as an answer.
#include "platform/httpclient.h"
#include "tests/support/rawhttppeer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <thread>

using vls::HttpClient;
using vls::HttpOptions;
using vls::HttpResult;
using vls::test::RawHttpPeer;

namespace {

const QByteArray kTrickledHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n";

}  // namespace

// A server that sends a byte every 200 ms never trips the stall limit (one
// byte a second); before, such a transfer ran until the server stopped.
TEST(HttpClient, ATrickledReplyEndsAtTheTotalTimeOut) {
  RawHttpPeer peer(RawHttpPeer::trickle(kTrickledHead));
  ASSERT_GT(peer.port(), 0);
  HttpOptions options;
  options.stallSeconds = 60;
  options.totalSeconds = 2;
  HttpClient http(options);
  QElapsedTimer clock;
  clock.start();
  const HttpResult r = http.get(peer.url());
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.cancelled);
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(r.failure, vls::HttpFailure::TimedOut);
  EXPECT_LT(clock.elapsed(), 6000);
}

// Either flag stops the transfer under way: the user's cancel, or the
// caller's own reason to give it up.
TEST(HttpClient, ATrickledReplyStopsWhenTheCancelOrTheStopFlagIsSet) {
  for (const bool stopFlag : {false, true}) {
    SCOPED_TRACE(stopFlag ? "stop flag" : "cancel flag");
    RawHttpPeer peer(RawHttpPeer::trickle(kTrickledHead));
    ASSERT_GT(peer.port(), 0);
    HttpClient http;  // the default total time-out is minutes away
    std::atomic_bool cancel{false}, stop{false};
    http.setCancelFlag(&cancel);
    http.setStopFlag(&stop);
    std::thread stopper([&] {
      while (peer.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      (stopFlag ? stop : cancel) = true;
    });
    QElapsedTimer clock;
    clock.start();
    const HttpResult r = http.post(peer.url(), "a=1", "application/x-www-form-urlencoded");
    stopper.join();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.failure, vls::HttpFailure::Cancelled);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(http.post(peer.url(), "a=1", "application/x-www-form-urlencoded").cancelled)
        << "a raised flag refuses the next transfer before it is sent";
  }
}

// A window shows the share of a long download from these counters while the
// transfer runs on a thread of its own.
TEST(HttpClient, ATransferUnderWayReportsTheBytesReceivedAndAnnounced) {
  RawHttpPeer peer(RawHttpPeer::trickle(kTrickledHead));
  ASSERT_GT(peer.port(), 0);
  HttpClient http;
  std::atomic_bool cancel{false};
  std::atomic<qint64> received{-1};
  std::atomic<qint64> expected{-1};
  http.setCancelFlag(&cancel);
  http.setProgressCounters(&received, &expected);
  qint64 seenReceived = 0;
  qint64 seenExpected = 0;
  std::thread watcher([&] {
    QElapsedTimer waited;
    waited.start();
    while (received.load() < 1 && waited.elapsed() < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    seenReceived = received.load();
    seenExpected = expected.load();
    cancel = true;
  });
  const HttpResult r = http.get(peer.url());
  watcher.join();
  EXPECT_TRUE(r.cancelled);
  EXPECT_GE(seenReceived, 1);
  EXPECT_LT(seenReceived, 100000);
  EXPECT_EQ(seenExpected, 100000);
}

// A redirect is not followed, and its body (a provider's page, a login form)
// is not the reply that was asked for.
TEST(HttpClient, OnlyASuccessStatusIsAnAnswer) {
  const struct {
    const char* what;
    QByteArray reply;
    bool ok;
    int status;
    vls::HttpFailure failure;  // what the caller tells the user
  } cases[] = {
      {"200 with a body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, 200, vls::HttpFailure::None},
      {"302 with a body", "HTTP/1.1 302 Found\r\nLocation: https://example.org/\r\nContent-Length: 5\r\n\r\nhello",
       false, 302, vls::HttpFailure::Status},
      {"301 with a body", "HTTP/1.1 301 Moved Permanently\r\nLocation: /x\r\nContent-Length: 5\r\n\r\nhello", false,
       301, vls::HttpFailure::Status},
      {"304 without one", "HTTP/1.1 304 Not Modified\r\n\r\n", false, 304, vls::HttpFailure::Status},
      {"500 with a body", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\nhello", false, 500,
       vls::HttpFailure::Status},
      {"200 cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello", false, 200, vls::HttpFailure::CutShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpPeer peer(RawHttpPeer::once(c.reply));
    ASSERT_GT(peer.port(), 0);
    HttpClient http;
    const HttpResult r = http.get(peer.url());
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.body, c.ok ? QByteArray("hello") : QByteArray());
  }
}

// Where no answer comes at all, the caller learns why before anything is sent.
TEST(HttpClient, ATransferWithoutAnAnswerSaysWhy) {
  int closedPort = 0;
  {
    RawHttpPeer peer(RawHttpPeer::once(""));
    closedPort = peer.port();
  }  // nobody listens there any more
  HttpClient http;
  EXPECT_EQ(http.get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)).failure, vls::HttpFailure::NoConnection);
  const HttpResult plain = http.get(QStringLiteral("http://example.org/"));
  EXPECT_EQ(plain.failure, vls::HttpFailure::Address) << "plain http only to this machine";
  EXPECT_EQ(plain.status, 0);
}
