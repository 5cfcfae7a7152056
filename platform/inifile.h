#pragma once
// The installation's ini file "velunaris.ini": read at start, never written.
//
// It is looked for only where the user or the administrator put it: the
// user's configuration folder, then the system's (FindIniFile); never the
// folder the program was started in, where anybody could plant one.
//
// The file is a list of lines "name=value" without sections. A byte-order mark
// selects UTF-8 or UTF-16; without one the text is Windows-1251. Lines of two
// characters or less, lines starting with "#", lines without a name or a value
// and names that are no key are skipped. Names are exact and case-sensitive and
// nothing is trimmed ("net_dealer =1" is no key). Every "=" of a line is dropped:
// "a=b=c" gives the name "a" and the value "bc".

#include "platform/settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

namespace vls {

inline constexpr const char* IniFileName = "velunaris.ini";

struct IniLine {
  QString name;
  QString value;
};

// The text of the file as lines (CR, LF or CR LF end a line).
QStringList IniFileLines(const QByteArray& bytes);

// One line split into name and value, or nothing when the line is skipped.
std::optional<IniLine> SplitIniLine(QStringView line);

// Every line that names something, in file order (names not yet checked as keys).
QList<IniLine> ParseIniFile(const QByteArray& bytes);

// The defaults that every reading sets again: the keys of the key table
// (inifile.cpp) marked to be set by every reading, the registry settings that
// the reading resets before the registry is read, and the status colours. The
// other defaults are the initial values of Settings, kept from an earlier reading.
void ResetIniDefaults(Settings& settings);

// Applies one line; false when the name is no key. Values are converted as the
// key's kind asks (LeadingInt, LeadingNumber or the text unchanged) and then
// limited by the key's range rule.
bool ApplyIniSetting(Settings& settings, QStringView name, QStringView value);

// A whole reading: ResetIniDefaults, then, when the file exists and can be read,
// every line in file order. Returns whether a file was read. Nothing is reported:
// a missing file (or an empty path) keeps the defaults.
bool LoadIniSettings(Settings& settings, const QString& path);

// The folders the ini file may lie in, the user's first: the user's
// configuration folder and then the system's (XDG_CONFIG_HOME, then
// XDG_CONFIG_DIRS; by default ~/.config and /etc/xdg). Relative entries are
// left out, so the working folder never counts.
QStringList IniFileFolders();
// The first "velunaris.ini" found in `folders` (absolute folders only), or
// empty when there is none.
QString FindIniFile(const QStringList& folders = IniFileFolders());

// The keys that replace one interface text of the current language slot; their
// values are kept in Settings::IniTexts under the key.
std::span<const char* const> IniTextKeyNames();

}  // namespace vls
