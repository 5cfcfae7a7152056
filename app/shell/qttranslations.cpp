/*
 * Keeps at most one Qt translator installed and moves the default locale along with it; follow()
 * swaps both, the destructor undoes both.
 */
#include "app/shell/qttranslations.h"

#include "texts/languagefill.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vls::shell {

QtTranslations::QtTranslations(QString folder)
    : m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
  if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
  QLocale::setDefault(m_formerDefault);
}

bool QtTranslations::follow(int slot) {
  const QLocale::Language language = vls::LanguageOfSlot(slot);
  QLocale::setDefault(QLocale(language));
  // A failed load leaves m_language at English, so asking for the same language again gets past
  // this test and tries the file once more.
  if (language == m_language && (m_translator || language == QLocale::English)) return true;
  if (m_translator) {
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
  }
  m_language = QLocale::English;
  if (language == QLocale::English) return true;
  auto translator = std::make_unique<QTranslator>();
  // On failure the default locale already is the new language; the former translator is gone too.
  if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), m_folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  m_translator = std::move(translator);
  m_language = language;
  return true;
}

}  // namespace vls::shell
