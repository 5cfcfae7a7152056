// The laser projector's packets: the clear and align commands, a strip's
// contour block, the order key as task id, the strip moved into table
// millimetres, the steps over the strips, the refused oversized contour and
// the datagram as a socket on 127.0.0.1 receives it.

#include "tests/support/testapp.h"
#include "view3d/projector.h"
#include "view3d/ui/registerprojector.h"
#include "tests/support/pointsnear.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace vls::view3d;

namespace {

// Gives the four corners in order and leaves the contour open; the code under test repeats the
// first point at the end. Each point carries the strip number itself.
StripContour Rect(int strip, double x0, double y0, double w, double h) {
  return {{strip, x0, y0}, {strip, x0 + w, y0}, {strip, x0 + w, y0 + h}, {strip, x0, y0 + h}};
}

QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// The task id is the little-endian 32-bit number at byte 8, so the packet must hold at least 12
// bytes.
qint32 TaskId(const QByteArray& packet) { return qFromLittleEndian<qint32>(packet.constData() + 8); }

// The tolerance only absorbs floating-point rounding. Order and count matter too, so the closing
// point has to be listed in the expected points.
void ExpectTablePoints(const std::vector<QPointF>& got, const std::vector<QPointF>& expected, const char* name) {
  vls::test::ExpectPointsNear(got, expected, 1e-9, name, "point");
}

}  // namespace

TEST(ProjectorPackets, ClearAlignAndStrip) {
  EXPECT_EQ(ClearPacket(), Hex("50 6F 69 6E 74 73 00 00 01 00 00 00 00 00 05 00 43 4C 45 41 52 08 00 54 61 73 6B 4E "
                               "61 6D 65 00 00"));
  const QByteArray align = AlignPacket();
  // 16 bytes come before the command text and 21 belong to the text itself, so nothing follows it.
  EXPECT_EQ(align.size(), 37);
  EXPECT_TRUE(align.endsWith("CLEAR&ALIGN&SHOW&PLAY"));
  EXPECT_FALSE(align.contains("TaskName"));

  const ProjectorPacket p = StripPacket({Rect(0, 0, 0, 100, 50)}, 0, 123, false, {});
  ASSERT_TRUE(p.error.isEmpty());
  // 46 bytes stand before the points, then come 5 points of 16 bytes: 46 + 80 = 126.
  ASSERT_EQ(p.bytes.size(), 126);
  EXPECT_EQ(p.bytes.mid(16, 15), QByteArray("CLEAR&SHOW&PLAY"));
  EXPECT_EQ(p.bytes.mid(41, 2), Hex("01 00")) << "one contour";
  EXPECT_EQ(p.bytes.mid(43, 3), Hex("00 05 00")) << "five points";
  EXPECT_EQ(p.bytes.mid(46, 16), p.bytes.mid(46 + 4 * 16, 16)) << "the fifth point is the first";
  // A strip without contour sends the align packet.
  const ProjectorPacket none = StripPacket({Rect(0, 0, 0, 100, 50)}, 3, 123, false, {});
  EXPECT_TRUE(none.align);
  EXPECT_EQ(none.bytes, AlignPacket());
}

TEST(ProjectorPackets, OrderKeyAsTaskId) {
  // The key keeps only its low 16 bits, read as a signed number and widened to 32. 70000 - 65536 =
  // 4464 stays positive; 40000 - 65536 = -25536, which fills the upper two bytes with FF.
  const std::pair<qint64, const char*> cases[] = {{123, "7B 00 00 00"}, {70000, "70 11 00 00"}, {40000, "40 9C FF FF"}};
  for (const auto& [key, bytes] : cases) {
    const QByteArray p = StripPacket({Rect(0, 0, 0, 10, 10)}, 0, key, false, {}).bytes;
    EXPECT_EQ(p.mid(8, 4), Hex(bytes)) << key;
  }
  // The clear command takes no order key; its task id is fixed.
  EXPECT_EQ(TaskId(ClearPacket()), 1);
}

TEST(ProjectorPackets, StripOnTheTable) {
  const std::vector<StripContour> strip = {Rect(0, 20, 30, 100, 50), Rect(1, 500, 500, 10, 10)};
  // The strip's own box is moved to the origin, scaled by 10 and flipped in Y. The corner (20, 30)
  // of a box reaching up to Y 80 becomes ((20 - 20) * 10, (80 - 30) * 10) = (0, 500).
  ExpectTablePoints(StripOnTable(strip, 0, false, {})[0], {{0, 500}, {1000, 500}, {1000, 0}, {0, 0}, {0, 500}},
                    "plain");
  // Mirroring replaces X by the width less X, here 1000 - X, and leaves Y and the point order
  // alone.
  ExpectTablePoints(StripOnTable(strip, 0, true, {})[0], {{1000, 500}, {0, 500}, {0, 0}, {1000, 0}, {1000, 500}},
                    "mirrored");
  // A quarter turn takes (x, y) to (500 - y, x): the turned strip is moved back so that its box
  // starts at (0, 0) again.
  ExpectTablePoints(StripOnTable(strip, 0, false, {0, 0, 90})[0], {{0, 0}, {0, 1000}, {500, 1000}, {500, 0}, {0, 0}},
                    "turned");
  // The offsets are added in table units, after the scaling: 0 + 7 and 500 - 3.
  ExpectTablePoints(StripOnTable(strip, 0, false, {7, -3, 0})[0],
                    {{7, 497}, {1007, 497}, {1007, -3}, {7, -3}, {7, 497}}, "offsets");
  // The box starts from the first point: coordinates beyond 100000 stay right.
  ExpectTablePoints(StripOnTable({Rect(2, 200000, 150000, 10, 5)}, 2, false, {})[0],
                    {{0, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}}, "far");
  // Only the first point decides the strip.
  StripContour mixed = Rect(1, 0, 0, 10, 10);
  // The third point now names strip 0 while the first still names strip 1, so the contour must be
  // found under 1 only.
  mixed[2].strip = 0;
  EXPECT_EQ(StripOnTable({mixed}, 1, false, {}).size(), 1u);
  EXPECT_TRUE(StripOnTable({mixed}, 0, false, {}).empty());
}

TEST(ProjectorPackets, OversizedContoursAreRefused) {
  StripContour big;
  // With the closing point this makes 65,536 points, one more than a 16-bit count can hold.
  for (int i = 0; i < 65535; ++i) big.push_back({0, double(i), double(i % 7)});
  const ProjectorPacket p = StripPacket({big}, 0, 5, false, {});
  EXPECT_FALSE(p.error.isEmpty());
  EXPECT_TRUE(p.bytes.isEmpty());
  // 4,095 points fit the count but not one datagram.
  big.resize(4095);
  // Closed, the contour has 4,096 points, and 46 + 4,096 * 16 = 65,582 bytes exceed the 65,507 a
  // UDP datagram over IPv4 can carry.
  EXPECT_FALSE(StripPacket({big}, 0, 5, false, {}).error.isEmpty());
  big.resize(4000);
  // 46 + 4,001 * 16 = 64,062 bytes still fit.
  EXPECT_TRUE(StripPacket({big}, 0, 5, false, {}).error.isEmpty());
}

TEST(ProjectorSteps, StripsThenAlignThenAgain) {
  // The stepper remembers the order and the position between calls, so all steps must go through
  // the same object.
  ProjectorStepper s;
  std::vector<int> parts;
  for (int i = 0; i < 5; ++i) parts.push_back(s.Step(77, 3));
  EXPECT_EQ(parts, (std::vector<int>{0, 1, 2, 3, 0}));  // 3 selects no strip: the align packet
  // Order 77 would have gone on with 1, so the 0 comes from the change of order.
  EXPECT_EQ(s.Step(78, 3), 0) << "another order starts at 0";
}

TEST(ProjectorSteps, DatagramsReachTheProjector) {
  vls::test::EnsureApplication();
  QUdpSocket listener;
  // Port 0 lets the system pick a free port. The socket must be bound before the first step, since
  // a datagram sent to an unbound port is lost.
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  vls::view3d::ui::Projector projector(listener.localPort());
  const std::vector<StripContour> strips = {Rect(0, 0, 0, 100, 50), Rect(1, 100, 0, 60, 50)};
  auto receive = [&] {
    EXPECT_TRUE(vls::test::SpinUntil([&] { return listener.hasPendingDatagrams(); }, 5000));
    return listener.receiveDatagram().data();
  };
  ASSERT_TRUE(projector.Step(40000, strips, 2, false, {}).isEmpty());
  // The expected bytes come from the same packet functions, so this test covers the stepping and
  // the sending; the byte layout is checked in the tests above.
  EXPECT_EQ(receive(), StripPacket(strips, 0, 40000, false, {}).bytes);
  projector.Step(40000, strips, 2, false, {});
  EXPECT_EQ(receive(), StripPacket(strips, 1, 40000, false, {}).bytes);
  projector.Step(40000, strips, 2, false, {});
  // With two strips the third step selects number 2, which has no contour.
  EXPECT_EQ(receive(), AlignPacket());
  ASSERT_TRUE(projector.Clear().isEmpty());
  EXPECT_EQ(receive(), ClearPacket());
}
