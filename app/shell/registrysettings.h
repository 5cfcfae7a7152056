#pragma once

namespace vls {
class SecretStore;
class SettingsStore;
struct Settings;
}  // namespace vls

namespace vls::shell {

// The settings stage's reading of the user's stored options into the running
// settings, in the stage's order, with its presets and parsing rules:
//   integer  - the leading decimal integer of the text (no digits: 0);
//   number   - the leading decimal number with "." (no number: 0);
//   percent  - a number kept as a fraction (150 -> 1.5);
//   flags    - "= 1", "not 0", "sets on 1" / "sets when not 0" (never clears),
//              "sets on the text 1", "cleared on the text 0".
// A value is taken only when it is stored (FileSave excepted: missing gives the
// empty folder). When the store does not exist at all nothing is read and no
// preset is applied.
//
// `netDealerMode` 0 reads the dealer values of the local mode (id_man,
// id_client, ...); 1 reads the cloud login (user_log, user_pass).
// Passwords never come from the store: `p_proxy` (when the proxy is on, f_proxy
// 1) and, in the networked mode, `user_pass` are read from the user's
// protected store. A password found in
// the clear in the settings store (written by hand or by an older version) is
// moved into the protected store and removed from the settings.
void ReadRegistrySettings(SettingsStore& store, Settings& settings, int netDealerMode, SecretStore* secrets);

// Writes the column widths of the grids (db1_h .. gridcalc_h) as the close
// path does; OrderGridLayout goes to db1_h.
void WriteGridLayouts(SettingsStore& store, const Settings& settings);

// Stores the width of the order-list panel as the splitter does: raised to 100
// when smaller.
void WriteOrderListWidth(SettingsStore& store, Settings& settings, int width);

}  // namespace vls::shell
