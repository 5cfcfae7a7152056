#include "platform/ui/paintfills.h"

#include "tests/support/testapp.h"

#include <QImage>
#include <QPainter>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Puts the switch back as it was, whatever a test left.
struct SwitchGuard {
  bool was = vls::ui::PaintFillsRunOnCallingThread();
  ~SwitchGuard() { vls::ui::RunPaintFillsOnCallingThread(was); }
};

// A translucent fill taller than Qt's threshold, under a clip of two
// rectangles, and a tall line: the raster engine splits each into segments
// for the global pool.
QImage PaintedFills() {
  QImage image(240, 1024, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setClipRegion(QRegion(0, 0, 100, 1024) + QRegion(140, 0, 100, 1024));
  p.fillRect(image.rect(), QColor(200, 0, 0, 128));
  p.setClipping(false);
  p.setPen(QColor(0, 0, 255, 100));
  p.drawLine(120, 0, 120, 1023);
  return image;
}

// Every worker of the global pool waits until another thread releases it,
// when told or three seconds later: work given to the pool cannot start before.
struct BusyPool {
  QSemaphore started, release, go;
  std::atomic<bool> released{false};
  int workers = QThreadPool::globalInstance()->maxThreadCount();
  std::thread releaser;
  BusyPool() {
    for (int i = 0; i < workers; ++i)
      QThreadPool::globalInstance()->start(QRunnable::create([this] {
        started.release();
        release.acquire();
      }));
    started.acquire(workers);
    releaser = std::thread([this] {
      go.tryAcquire(1, 3000);
      released = true;
      release.release(workers);
    });
  }
  ~BusyPool() {
    go.release();
    releaser.join();
    QThreadPool::globalInstance()->waitForDone();
  }
};

// Work given to the global pool runs on the thread that gave it only while
// the switch is on and that thread is the GUI thread; another thread and an
// own pool keep Qt's pool either way.
TEST(PaintFills, GlobalPoolWorkOfTheGuiThreadRunsThereOnlyWhileOn) {
  vls::test::EnsureApplication();
  SwitchGuard guard;
  ASSERT_TRUE(vls::ui::PaintFillsReplacementInPlace()) << "Qt Gui binds to this program's start";
  QThreadPool own;
  const struct {
    bool on;
    bool globalPool;
    bool fromGuiThread;
    bool onCaller;
  } cases[] = {
      {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
      {false, false, true, false}, {true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << ", global " << c.globalPool << ", GUI thread "
                                    << c.fromGuiThread);
    vls::ui::RunPaintFillsOnCallingThread(c.on);
    QThreadPool* pool = c.globalPool ? QThreadPool::globalInstance() : &own;
    std::atomic<QThread*> ranOn{nullptr};
    QSemaphore done;
    QThread* caller = nullptr;
    auto give = [&] {
      caller = QThread::currentThread();
      pool->start(std::function<void()>([&] {
        ranOn = QThread::currentThread();
        done.release();
      }));
    };
    if (c.fromGuiThread)
      give();
    else
      std::async(std::launch::async, give).get();
    ASSERT_TRUE(done.tryAcquire(1, 10000));
    EXPECT_EQ(ranOn.load() == caller, c.onCaller);
  }
  // An empty function is no work, as in Qt's own.
  vls::ui::RunPaintFillsOnCallingThread(true);
  EXPECT_NO_THROW(QThreadPool::globalInstance()->start(std::function<void()>()));
}

// With the switch on, the raster engine's fills are painted on the GUI thread
// while every worker of the pool is busy, and paint what Qt's pool paints.
TEST(PaintFills, RasterFillsArePaintedWhileThePoolIsBusyOnlyWhileOn) {
  vls::test::EnsureApplication();
  SwitchGuard guard;
  vls::ui::RunPaintFillsOnCallingThread(false);
  const QImage byPool = PaintedFills();
  ASSERT_NE(byPool.pixel(50, 500), QColor(Qt::white).rgb()) << "the fill was painted";
  ASSERT_NE(byPool.pixel(120, 500), QColor(Qt::white).rgb()) << "the line was painted";

  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    vls::ui::RunPaintFillsOnCallingThread(on);
    BusyPool busy;
    const QImage painted = PaintedFills();
    EXPECT_EQ(busy.released.load(), !on) << "painted before the pool was free";
    EXPECT_EQ(painted, byPool);
  }
}

}  // namespace
