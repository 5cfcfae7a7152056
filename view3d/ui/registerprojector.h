#pragma once
// How the laser projector joins the running program: the print tab's
// "Проектор" button on the working-drawing page (cmd::ProjectorStep) sends the
// current order's next film strip, a scanned order code does the same for the
// order it locates (with scaner_laser_locate 1), and the command
// cmd::ProjectorClear sends the clear packet.

#include "view3d/projector.h"

#include <QString>

#include <vector>

namespace vls::shell {
struct ShellParts;
}

namespace vls::view3d::ui {

// The projector of a main window: its step over the strips and its sender.
class Projector {
 public:
  explicit Projector(quint16 port = DefaultProjectorPort) : m_sender(port) {}
  // One step for the order: its next strip, or the align packet after the
  // last; the reason when nothing could be sent.
  QString Step(qint64 orderId, const std::vector<StripContour>& contours, int stripCount, bool mirrored,
               const ProjectorTable& table);
  QString Clear() { return m_sender.Send(ClearPacket()); }
  const ProjectorStepper& Stepper() const { return m_stepper; }

 private:
  ProjectorStepper m_stepper;
  ProjectorSender m_sender;
};

// The port the main window's projector sends to (tests set another before start).
void SetProjectorPort(quint16 port);

void RegisterProjector(vls::shell::ShellParts& parts);

}  // namespace vls::view3d::ui
