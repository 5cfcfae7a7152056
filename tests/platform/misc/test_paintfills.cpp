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

// Every worker of the global pool waits until released: work given to the
// pool can then not start.
struct BusyPool {
  QSemaphore started, release;
  int workers = QThreadPool::globalInstance()->maxThreadCount();
  BusyPool() {
    for (int i = 0; i < workers; ++i)
      QThreadPool::globalInstance()->start(QRunnable::create([this] {
        started.release();
        release.acquire();
      }));
    started.acquire(workers);
  }
  ~BusyPool() {
    release.release(workers);
    QThreadPool::globalInstance()->waitForDone();
  }
};

// Work given to the global pool runs on the thread that gave it only while
// the switch is on; an own pool keeps its threads either way.
TEST(PaintFills, GlobalPoolWorkRunsOnTheCallingThreadOnlyWhileOn) {
  vls::test::EnsureApplication();
  SwitchGuard guard;
  QThreadPool own;
  const struct {
    bool on;
    bool globalPool;
    bool onCaller;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const auto& c : cases) {
    vls::ui::RunPaintFillsOnCallingThread(c.on);
    QThreadPool* pool = c.globalPool ? QThreadPool::globalInstance() : &own;
    std::atomic<QThread*> ranOn{nullptr};
    QSemaphore done;
    pool->start(std::function<void()>([&] {
      ranOn = QThread::currentThread();
      done.release();
    }));
    ASSERT_TRUE(done.tryAcquire(1, 10000)) << "on " << c.on << ", global " << c.globalPool;
    EXPECT_EQ(ranOn.load() == QThread::currentThread(), c.onCaller) << "on " << c.on << ", global " << c.globalPool;
  }
}

// With the switch on, the raster engine's fills are painted while every
// worker of the pool is busy: they run on the painting thread, whatever that
// thread is, and paint what Qt's pool paints.
TEST(PaintFills, RasterFillsArePaintedWhileThePoolIsBusyOnlyWhileOn) {
  vls::test::EnsureApplication();
  SwitchGuard guard;
  vls::ui::RunPaintFillsOnCallingThread(false);
  const QImage byPool = PaintedFills();
  ASSERT_NE(byPool.pixel(50, 500), QColor(Qt::white).rgb()) << "the fill was painted";
  ASSERT_NE(byPool.pixel(120, 500), QColor(Qt::white).rgb()) << "the line was painted";

  for (const bool on : {true, false}) {
    vls::ui::RunPaintFillsOnCallingThread(on);
    std::future<QImage> painted;
    {
      BusyPool busy;
      painted = std::async(std::launch::async, PaintedFills);
      const auto wait = on ? std::chrono::seconds(20) : std::chrono::seconds(1);
      EXPECT_EQ(painted.wait_for(wait) == std::future_status::ready, on) << "on " << on;
    }  // the pool's workers are released here
    EXPECT_EQ(painted.get(), byPool) << "on " << on;
  }
}

}  // namespace
