#pragma once
// Whole-picture checks of the painters: a painted picture is compared with a
// small PNG kept in tests/data/views/. Pixels may differ a little (fonts and
// antialiasing of the machine), so a picture matches when few of its pixels
// differ clearly from the kept one. VLS_UPDATE_GOLDEN=1 writes the PNG
// instead of comparing (then look at it before committing it).

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vls::test {

// Texts need a GUI application for their fonts; painters of lines and fills do not.
inline void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vls_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

inline ::testing::AssertionResult MatchesGolden(const QImage& picture, const QString& name,
                                                double allowedShare = 0.03) {
  const QString path =
      qEnvironmentVariable("VLS_TEST_DATA") + QStringLiteral("/views/") + name + QStringLiteral(".png");
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (qEnvironmentVariable("VLS_UPDATE_GOLDEN") == QLatin1String("1")) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG", 9)) return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    return ::testing::AssertionSuccess();
  }
  QImage kept(path);
  if (kept.isNull()) return ::testing::AssertionFailure() << "no picture " << path.toStdString();
  kept = kept.convertToFormat(QImage::Format_RGB32);
  if (kept.size() != image.size())
    return ::testing::AssertionFailure() << "size " << image.width() << "x" << image.height() << " instead of "
                                         << kept.width() << "x" << kept.height();
  qint64 differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (d > 64) ++differing;
    }
  }
  const qint64 allowed = static_cast<qint64>(allowedShare * image.width() * image.height());
  if (differing > allowed)
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path.toStdString() << " (at most "
                                         << allowed << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace vls::test
