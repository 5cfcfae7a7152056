/*
 * Turns encoded pictures into opaque 32-bit bitmaps and measures them pixel by pixel. Both decode
 * functions go through Read, which checks the size in the header, reduces to the budget and
 * flattens transparency onto white. The scans then read rows as 32-bit values, converting any
 * bitmap of another depth first. The remaining functions derive names, numbers and preview boxes
 * from plain values and share no state with the decoding.
 */
#include "images/pictureimage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace vls::images {

namespace {

// Every failure returns a null image, so callers need only one test. A budget of 0 or less keeps
// the full size.
QImage Read(QImageReader& reader, qint64 budget) {
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(DecodeAllocationLimitMb);
  const QSize size = reader.size();
  // Runs before read() so that an oversized picture costs no pixel memory. A format whose header
  // yields no size is refused too. The product is taken in 64 bits because two int sides could
  // overflow.
  if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > MaxDecodedPixels) return {};
  const QSize wanted = budget > 0 ? ReducedSize(size, budget) : size;
  // The JPEG decoder scales while it decodes, which is what makes a large
  // photograph quick to import; other formats are decoded whole and scaled.
  const bool scaledDecode = wanted != size && reader.format() == "jpeg";
  if (scaledDecode) reader.setScaledSize(wanted);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return {};
  // Does nothing after a scaled JPEG decode that already delivered the wanted size.
  if (image.size() != wanted) image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Transparent parts become white: pictures are combined with the drawing by AND.
  if (image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

// A negative quality leaves the writer's default in place; a failed write gives an empty array,
// not a partial one.
QByteArray Encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

}  // namespace

QSize ReducedSize(QSize size, qint64 budget) {
  const qint64 pixels = qint64(size.width()) * size.height();
  if (budget <= 0 || pixels < budget) return size;
  // Dividing both sides by the root divides the area by the full ratio: 2000 x 1000 under a budget
  // of 500000 gives k = 2 and so 1000 x 500. A very thin picture keeps at least one pixel per
  // side.
  const double k = std::sqrt(double(pixels) / double(budget));
  return QSize(std::max(1, int(size.width() / k)), std::max(1, int(size.height() / k)));
}

QImage DecodePicture(const QByteArray& bytes, qint64 budget) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  // The reader works directly on this buffer, so it must be open and outlive the read.
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Read(reader, budget);
}

QImage DecodePictureFile(const QString& path, qint64 budget) {
  QImageReader reader(path);
  return Read(reader, budget);
}

QByteArray EncodeJpeg(const QImage& image) { return Encode(image, "jpeg", 90); }
QByteArray EncodePng(const QImage& image) { return Encode(image, "png", -1); }

QString PictureFileFilter(const QString& caption) {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  return caption + u'|' + patterns.join(u';');
}

QString ImportedPictureName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return name.size() > 50 ? name.right(50) : name;
}

QString ApplyArticleName(const QString& path) {
  const QFileInfo info(path);
  const QString base = info.completeBaseName();
  // A name such as ".jpg" has nothing before its last dot, so the whole file name is used instead
  // of an empty one.
  return base.isEmpty() ? info.fileName() : base;
}

double LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
  bool digits = false, point = false;
  QString number = t.left(end);
  for (; end < t.size(); ++end) {
    const QChar c = t[end];
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps ASCII ones only.
    if (c.isDigit() && c.unicode() < 128) {
      digits = true;
      number += c;
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
      number += u'.';
    } else {
      break;
    }
  }
  if (!digits) return 0;
  bool ok = false;
  const double v = number.toDouble(&ok);
  return ok ? v : 0;
}

QRect PreviewRect(int left, int top, int width, int height) {
  if (height <= 0) return {};
  const double ratio = double(width) / double(height);
  if (ratio > 3) return QRect(QPoint(left + 5, top + 5), QPoint(left + 245, top + 5 + int(245 / ratio)) - QPoint(1, 1));
  // QRect takes an inclusive bottom-right corner, hence the subtracted point: 400 x 200 at (0, 0)
  // spans x 5 to 164 and y 5 to 84, which is 160 x 80.
  return QRect(QPoint(left + 5, top + 5), QPoint(left + 5 + int(80 * ratio), top + 85) - QPoint(1, 1));
}

double CountDarkPixels(const QImage& source, int threshold) {
  if (source.isNull() || source.width() < 1 || source.height() < 1) return 0;
  const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
  // (3R + G + 4B) >> 3 < t exactly when 3R + G + 4B < 8t: one comparison per
  // pixel without a shift or branch, which the compiler turns into vector code.
  const quint32 limit = quint32(std::max(0, threshold)) * 8;
  qint64 count = 0;
  const int w = image.width();
  for (int r = 0; r < image.height(); ++r) {
    const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(r));
    quint32 dark = 0;
    for (int i = 0; i < w; ++i) {
      const quint32 p = row[i];
      dark += (3 * ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + 4 * (p & 0xff)) < limit;
    }
    count += dark;
  }
  return double(count);
}

// Finds all four extremes in one pass, reading rows from the top for the left edge and from the
// bottom for the right edge. Each row is searched only beyond the best column so far, so on a tie
// the topmost leftmost pixel and the lowest rightmost pixel win.
void FindPictureBounds(const QImage& source, bool centred, int cx, int cy, FramePoints& points) {
  if (source.isNull() || source.width() < 1 || source.height() < 1) return;
  const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
  const int W = image.width(), H = image.height();
  int x0 = W, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = -1;
  bool rightFound = false;
  auto painted = [](quint32 p) { return PixelBrightness(p) < PaintedBelow; };
  for (int r = 0; r < H; ++r) {
    const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(r));
    for (int i = 0; i < x0; ++i) {
      if (!painted(row[i])) continue;
      x0 = i;
      y0 = r;
      // The first hit from the top lies in the highest painted row; -1 marks that none was found
      // yet.
      if (y3 == -1) {
        x3 = i;
        y3 = r;
      }
      break;
    }
    const int rb = H - 1 - r;
    const auto* back = reinterpret_cast<const quint32*>(image.constScanLine(rb));
    // x1 starts at 0, so without rightFound the test k > x1 would never examine column 0.
    for (int k = W - 1; k >= 0 && (!rightFound || k > x1); --k) {
      if (!painted(back[k])) continue;
      x1 = k;
      y1 = rb;
      rightFound = true;
      if (y2 == 0) {
        x2 = k;
        y2 = rb;
      }
      break;
    }
  }
  if (y3 == -1) {
    x3 = 0;
    y3 = 0;
  }
  const int xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  if (centred) {
    // Moves the origin to the centre and turns y upwards: in a 400 x 300 picture, pixel (0, 0)
    // becomes (-200, 150).
    const int hw = W / 2, hh = H / 2;
    const int corners[4][2] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
    for (int i = 0; i < 4; ++i) {
      points[6 + i].sx = corners[i][0];
      points[6 + i].sy = corners[i][1];
      points[i].sx = xs[i] - hw;
      points[i].sy = hh - ys[i];
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      points[i].sx = xs[i] - cx;
      points[i].sy = cy - ys[i];
    }
  }
}

const QImage& PlaceholderPicture() {
  static const QImage picture = [] {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(154, 205, 50));
    // Drawing text needs a running QGuiApplication. The picture is built once, so a first call
    // without one leaves it unlabelled for the whole run.
    if (qGuiApp) {
      QPainter p(&image);
      QFont font(QStringLiteral("Arial"));
      font.setPixelSize(48);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ФОТОПЕЧАТЬ"));
    }
    return image;
  }();
  return picture;
}

}  // namespace vls::images
