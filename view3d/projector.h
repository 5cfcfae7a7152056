#pragma once
// The laser projector's UDP packets: the outline of one film strip of the
// current order at a time, moved into the projector's table coordinates
// (millimetres, rotated and offset as the installation's settings say), and
// the align and clear commands. All numbers little-endian, texts ASCII.
//
//   "Points" 00 00 | task id (int32) | 00 00 | command length (uint16) | command
//   then, except for the align packet: 08 00 "TaskName" | contour count (uint16)
//   and per contour: 00 | points + 1 (uint16) | x, y doubles of each point, the first again

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <vector>

namespace vls::view3d {

struct StripPoint {
  int strip = 0;        // the strip the point belongs to
  double x = 0, y = 0;  // cm
};
using StripContour = std::vector<StripPoint>;

// The installation's table: offsets in mm added after the factor 10, and the
// strip's rotation in degrees.
struct ProjectorTable {
  double x0 = 0, y0 = 0, angle = 0;
};

inline constexpr quint16 DefaultProjectorPort = 11000;
inline constexpr int MaxDatagram = 65507;  // the largest UDP payload over IPv4

QByteArray ClearPacket();
QByteArray AlignPacket();

// The contours of strip `strip` (those whose first point is of that strip),
// in table millimetres, each closed by its first point again: moved so the
// bounding box starts at 0, flipped upside down, mirrored when the film is
// laid mirrored, turned by the table's angle and moved to 0 again, times 10
// plus the offsets.
std::vector<std::vector<QPointF>> StripOnTable(const std::vector<StripContour>& contours, int strip, bool mirrored,
                                               const ProjectorTable& table);

struct ProjectorPacket {
  QByteArray bytes;
  bool align = false;  // the strip had no contour: the align packet
  QString error;       // set when the strip cannot be sent (too many points)
};
// The packet of strip `strip` of order `orderId`.
ProjectorPacket StripPacket(const std::vector<StripContour>& contours, int strip, qint64 orderId, bool mirrored,
                            const ProjectorTable& table);

// The projector button's steps: another order starts at strip 0; the same
// order goes to the next strip, and after the last strip (number
// stripCount) selects no strip, so the align packet goes, then 0 again.
// Sends datagrams to the projector program on this computer (127.0.0.1).
class ProjectorSender {
 public:
  explicit ProjectorSender(quint16 port = DefaultProjectorPort) : m_port(port) {}
  // Empty when the whole datagram went out, else the reason.
  QString Send(const QByteArray& datagram);

 private:
  quint16 m_port;
};

class ProjectorStepper {
 public:
  int Step(qint64 orderId, int stripCount);
  qint64 OrderId() const { return m_order; }
  int Part() const { return m_part; }

 private:
  qint64 m_order = 0;
  int m_part = 0;
};

}  // namespace vls::view3d
