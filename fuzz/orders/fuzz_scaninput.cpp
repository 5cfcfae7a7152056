// Arbitrary key events of the scanner's device, translated to characters and
// fed to the code reader in every mode of the settings: nothing crashes, the
// code buffer stays within its limit, and only positive values reach an order.
//
// Byte 0 chooses the mode; then each 4 bytes are one event: type (key or
// sync), key code, value (0 up, 1 down, 2 repeat). A byte 0xFF instead feeds
// the following byte to the reader directly as a character.
#include "orders/scanner/scaninput.h"
#include "platform/scanner.h"
#include "platform/settings.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingActions : public vls::orders::ScanActions {
 public:
  void locateForProjector(int serverId) override { Positive(serverId); }
  void showStatusWindow() override {}
  void setStatusByScan(int serverId, int, int makerId) override {
    Positive(serverId);
    if (makerId < 0) std::abort();
  }
  bool isBadgeUser(int idMan) override { return idMan % 3 == 0; }
  void showBadgeState(bool) override {}

 private:
  static void Positive(int v) {
    if (v <= 0) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static QTemporaryDir logDir;
  vls::Settings settings;
  settings.scaner_log = (data[0] & 1) ? 1 : 0;
  settings.scaner_laser_locate = (data[0] & 2) ? 1 : 0;
  settings.scaner_set_status4 = (data[0] & 4) ? 1 : 0;
  CheckingActions actions;
  vls::orders::ScanInput input(settings, actions, logDir.path());
  vls::ScanKeyTranslator keys;
  for (std::size_t k = 1; k < size;) {
    if (data[k] == 0xFF && k + 1 < size) {
      input.feed(QChar(data[k + 1] == '\n' ? '\r' : data[k + 1]));
      k += 2;
    } else if (k + 3 < size) {
      input_event e{};
      e.type = (data[k] & 1) ? EV_KEY : EV_SYN;
      e.code = static_cast<__u16>(data[k + 1] | (data[k + 2] << 8)) % (KEY_MAX + 1);
      e.value = data[k + 3] % 3;
      if (const std::optional<QChar> c = keys.feed(e)) input.feed(*c);
      k += 4;
    } else {
      break;
    }
    if (input.scanBuffer().size() > vls::orders::ScanInput::MaxCodeChars) std::abort();
  }
  return 0;
}
