#pragma once
// The start switches of the automation service: REGSERVER installs the
// service's activation file on the session bus of the user, UNREGSERVER
// removes it; both end the program before any window exists. The activation
// file starts the program with "--Automation".

#include <QString>
#include <QStringList>

namespace vls::automation {

inline const QString ServiceName = QStringLiteral("VLS3COM.VLS3Server");
inline const QString ObjectPath = QStringLiteral("/VLS3Server");
inline const QString InterfaceName = QStringLiteral("VLS3COM.IVLS3Server");
inline const QString AutomationSwitch = QStringLiteral("Automation");

enum class RegistrationSwitch { None, Register, Unregister };

// The switch among the arguments (the program's own name first): "REGSERVER"
// or "UNREGSERVER" after "-" or "/", in any letter case; REGSERVER wins.
RegistrationSwitch FindRegistrationSwitch(const QStringList& arguments);
// The argument "Automation" after "-", "--" or "/", in any letter case.
bool HasAutomationSwitch(const QStringList& arguments);

// The text of the activation file for the program at `programPath`.
QString ServiceFileText(const QString& programPath);
// <dataHome>/dbus-1/services/VLS3COM.VLS3Server.service
QString ServiceFilePath(const QString& dataHome);

// Writes or removes the activation file; false with a reason.
bool RegisterService(const QString& dataHome, const QString& programPath, QString* error = nullptr);
bool UnregisterService(const QString& dataHome, QString* error = nullptr);

// The user's data home: XDG_DATA_HOME, else ~/.local/share.
QString UserDataHome();

}  // namespace vls::automation
