#pragma once
// The user's stored options: one store of named text values, kept by QSettings
// in the native format of the user scope under the name "VLS30_VidadUrozir"
// (on Linux ~/.config/VLS30_VidadUrozir.conf). Every value is read and written
// as a string; numbers and flags are decimal texts with "." (platform/numtext.h).
//
// Callers receive the store they work on: the program opens the user's own
// store, tests and portable set-ups give a file of their own. The store's file
// is kept readable by its user alone (0600): when it is opened and after each
// write.

#include <QString>

#include <future>
#include <memory>
#include <optional>

class QSettings;

namespace vls {

class SettingsStore {
 public:
  static constexpr const char* StoreName = "VLS30_VidadUrozir";

  // The user's own store.
  SettingsStore();
  // A store in an ini-format file of its own.
  explicit SettingsStore(const QString& filePath);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Whether the store exists at all (anything was ever written to it).
  bool exists() const;
  // False when the store's file exists but cannot be read or is no settings
  // file (garbled); its values must not be trusted nor written over then.
  bool isReadable() const;
  bool contains(const QString& name) const;
  // The stored text, or nothing when the value is missing.
  std::optional<QString> value(const QString& name) const;
  // The stored text, or `fallback` when the value is missing.
  QString text(const QString& name, const QString& fallback = QString()) const;

  void setValue(const QString& name, const QString& text);
  void remove(const QString& name);
  // Writes pending changes out; false when the store cannot be written.
  bool sync();
  // Removes the value and writes the store out on a thread of its own, for a
  // removal the disk must hold before something later, while the caller does
  // other work meanwhile: a write waits for the disk twice (the lock file and
  // the store). Every store of this file, this one too, sees the value gone
  // once the thread has removed it. Until the result is ready any use of a
  // store of this file waits for the write, so the caller leaves them alone
  // till then. The result says whether the file was written.
  std::future<bool> removeAndWriteAside(const QString& name);

  // Where the values live (the file of the store).
  QString location() const;

 private:
  std::unique_ptr<QSettings> m_settings;
};

}  // namespace vls
