#include "platform/settingsstore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace vls {

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(StoreName)))
{
    // Only the user's own values count, never a system-wide copy.
    m_settings->setFallbacksEnabled(false);
}

SettingsStore::SettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    m_settings->setFallbacksEnabled(false);
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::exists() const
{
    return QFileInfo::exists(m_settings->fileName()) || !m_settings->allKeys().isEmpty();
}

bool SettingsStore::isReadable() const
{
    return m_settings->status() == QSettings::NoError;
}

bool SettingsStore::contains(const QString& name) const { return m_settings->contains(name); }

std::optional<QString> SettingsStore::value(const QString& name) const
{
    const QVariant v = m_settings->value(name);
    if (!v.isValid())
        return std::nullopt;
    // A value edited by hand with commas reads back as a list: keep its text.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

QString SettingsStore::text(const QString& name, const QString& fallback) const
{
    return value(name).value_or(fallback);
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    m_settings->setValue(name, text);
}

void SettingsStore::remove(const QString& name) { m_settings->remove(name); }

bool SettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::location() const { return m_settings->fileName(); }

}  // namespace vls
