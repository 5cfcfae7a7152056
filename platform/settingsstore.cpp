#include "platform/settingsstore.h"

#include "platform/aside.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace vls {

namespace {

// The options hold the user's addresses, logins and choices: the file is the
// user's alone (0600), even when an older version or the file mask made it
// readable by others.
void MakePrivate(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isSymLink()) return;
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  if (info.permissions() & others) QFile::setPermissions(path, info.permissions() & ~others);
}

}  // namespace

SettingsStore::SettingsStore()
    : m_settings(
          std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(StoreName))) {
  // Only the user's own values count, never a system-wide copy.
  m_settings->setFallbacksEnabled(false);
  MakePrivate(m_settings->fileName());
}

SettingsStore::SettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
  m_settings->setFallbacksEnabled(false);
  MakePrivate(m_settings->fileName());
}

SettingsStore::~SettingsStore() {
  // What is still pending is written here, not by QSettings' own end,
  // so that a file made by it is private too.
  sync();
}

bool SettingsStore::exists() const {
  return QFileInfo::exists(m_settings->fileName()) || !m_settings->allKeys().isEmpty();
}

bool SettingsStore::isReadable() const { return m_settings->status() == QSettings::NoError; }

bool SettingsStore::contains(const QString& name) const { return m_settings->contains(name); }

std::optional<QString> SettingsStore::value(const QString& name) const {
  const QVariant v = m_settings->value(name);
  if (!v.isValid()) return std::nullopt;
  // A value edited by hand with commas reads back as a list: keep its text.
  if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(u',');
  return v.toString();
}

QString SettingsStore::text(const QString& name, const QString& fallback) const {
  return value(name).value_or(fallback);
}

void SettingsStore::setValue(const QString& name, const QString& text) { m_settings->setValue(name, text); }

void SettingsStore::remove(const QString& name) { m_settings->remove(name); }

bool SettingsStore::sync() {
  m_settings->sync();
  // QSettings writes its changes again at the next pass of the event loop
  // unless told otherwise; written now, that later pass would only wait for
  // the file, perhaps behind another writer of it.
  QCoreApplication::removePostedEvents(m_settings.get(), QEvent::UpdateRequest);
  MakePrivate(m_settings->fileName());
  return m_settings->status() == QSettings::NoError;
}

std::future<bool> SettingsStore::removeAndWriteAside(const QString& name) {
  // QSettings objects of one process share a file's values and lock each
  // other out while one of them writes it: the thread's own object removes
  // the value for all of them.
  return RunAside([file = m_settings->fileName(), format = m_settings->format(), name] {
    QSettings aside(file, format);
    aside.setFallbacksEnabled(false);
    aside.remove(name);
    aside.sync();
    MakePrivate(file);
    return aside.status() == QSettings::NoError;
  });
}

QString SettingsStore::location() const { return m_settings->fileName(); }

}  // namespace vls
