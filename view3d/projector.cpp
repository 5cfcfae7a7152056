/*
 * Turns the contours of one strip into a single UDP datagram and sends it to a port on this
 * computer. StripPacket gets the table coordinates from StripOnTable and writes them behind a
 * header, with either finished bytes or an error as its result. ProjectorSender opens a socket for
 * each datagram and keeps just the port. ProjectorStepper remembers the order and number of the
 * last step between calls.
 */
#include "view3d/projector.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::view3d {

namespace {

void Put16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}

void Put32(QByteArray& b, qint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}

void PutDouble(QByteArray& b, double v) {
  char c[8];
  qToLittleEndian(v, c);
  b.append(c, 8);
}

// The fixed fields take 16 bytes, so "CLEAR" gives 21 bytes, and PutTaskName adds 12 more for a
// clear packet of 33.
QByteArray Head(qint32 task, const QByteArray& command) {
  QByteArray b("Points");
  Put16(b, 0);
  Put32(b, task);
  Put16(b, 0);
  Put16(b, quint16(command.size()));
  b.append(command);
  return b;
}

void PutTaskName(QByteArray& b, quint16 contours) {
  Put16(b, 8);
  b.append("TaskName");
  Put16(b, contours);
}

// Moves every point so the bounding box starts at 0; the box's width and height.
QPointF ToOrigin(std::vector<std::vector<QPointF>>& contours) {
  bool first = true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& c : contours)
    for (const QPointF& p : c) {
      if (first) {
        minX = maxX = p.x();
        minY = maxY = p.y();
        first = false;
      }
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  for (auto& c : contours)
    for (QPointF& p : c) p -= QPointF(minX, minY);
  return {maxX - minX, maxY - minY};
}

}  // namespace

QByteArray ClearPacket() {
  QByteArray b = Head(1, "CLEAR");
  PutTaskName(b, 0);
  return b;
}

QByteArray AlignPacket() { return Head(1, "CLEAR&ALIGN&SHOW&PLAY"); }

std::vector<std::vector<QPointF>> StripOnTable(const std::vector<StripContour>& contours, int strip, bool mirrored,
                                               const ProjectorTable& table) {
  std::vector<std::vector<QPointF>> out;
  for (const StripContour& c : contours) {
    // The test for an empty contour must come first, as front() needs a point; it also lets the
    // closing step below call front().
    if (c.empty() || c.front().strip != strip) continue;
    std::vector<QPointF> copy;
    copy.reserve(c.size());
    for (const StripPoint& p : c) copy.emplace_back(p.x, p.y);
    out.push_back(std::move(copy));
  }
  if (out.empty()) return out;
  // The box starts from the first point: no assumption about the coordinates' range.
  const QPointF size = ToOrigin(out);
  for (auto& c : out)
    for (QPointF& p : c) {
      // Both flips stay inside the box: with a height of 50, y = 0 becomes 50 and 50 becomes 0, so
      // no new move to the origin is needed.
      p.setY(size.y() - p.y());
      if (mirrored) p.setX(size.x() - p.x());
    }
  if (table.angle != 0) {
    const double a = table.angle * std::numbers::pi / 180;
    const double cs = std::cos(a), sn = std::sin(a);
    for (auto& c : out)
      for (QPointF& p : c) p = QPointF(p.x() * cs - p.y() * sn, p.x() * sn + p.y() * cs);
    // Turning about the origin can make coordinates negative: at 90 degrees (0, 5) lands at about
    // (-5, 0). The box is therefore moved back to 0 before the offsets are added.
    ToOrigin(out);
  }
  for (auto& c : out) {
    // With x0 = 100, x = 12.5 cm becomes 225 mm.
    for (QPointF& p : c) p = QPointF(p.x() * 10 + table.x0, p.y() * 10 + table.y0);
    c.push_back(c.front());
  }
  return out;
}

ProjectorPacket StripPacket(const std::vector<StripContour>& contours, int strip, qint64 orderId, bool mirrored,
                            const ProjectorTable& table) {
  ProjectorPacket packet;
  const auto onTable = StripOnTable(contours, strip, mirrored, table);
  if (onTable.empty()) {
    packet.bytes = AlignPacket();
    packet.align = true;
    return packet;
  }
  if (onTable.size() > 0xffff) {
    packet.error = QStringLiteral("contours: %1").arg(onTable.size());
    return packet;
  }
  // The task identifier: the low 16 bits of the order key, widened with their sign.
  const qint32 task = qint16(quint16(quint64(orderId) & 0xffff));
  QByteArray b = Head(task, "CLEAR&SHOW&PLAY");
  PutTaskName(b, quint16(onTable.size()));
  for (const auto& c : onTable) {
    // The count carries the closing point: N + 1 must fit 16 bits.
    if (c.size() > 0xffff) {
      packet.error = QStringLiteral("points: %1").arg(c.size() - 1);
      return packet;
    }
    // The char overload appends one zero byte; the literal "\0" would be taken as an empty C
    // string and append nothing.
    b.append('\0');
    Put16(b, quint16(c.size()));
    for (const QPointF& p : c) {
      PutDouble(b, p.x());
      PutDouble(b, p.y());
    }
    // Stops a huge strip from being written out in full, so the size in the error below counts
    // only the contours written so far. A single contour fits with up to 4091 points, the closing
    // one included: 46 + 4091 * 16 = 65502 bytes.
    if (b.size() > MaxDatagram) break;
  }
  if (b.size() > MaxDatagram) {
    packet.error = QStringLiteral("bytes: %1").arg(b.size());
    return packet;
  }
  packet.bytes = std::move(b);
  return packet;
}

QString ProjectorSender::Send(const QByteArray& datagram) {
  QUdpSocket socket;
  const qint64 sent = socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), m_port);
  // A failed write returns -1, which matches no datagram size.
  if (sent == datagram.size()) return {};
  return socket.errorString();
}

int ProjectorStepper::Step(qint64 orderId, int stripCount) {
  if (orderId != m_order) {
    m_order = orderId;
    m_part = 0;
  } else if (++m_part > stripCount) {
    m_part = 0;
  }
  return m_part;
}

}  // namespace vls::view3d
