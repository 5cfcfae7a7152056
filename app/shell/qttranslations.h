#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

namespace vls::shell {

// Qt's own texts (file dialogs, the Yes and No of questions, the menus of
// text boxes) in the interface language: Qt's translation of that language,
// as the desktop installs it (qtbase_<language>.qm in Qt's translations
// folder), is installed on the application while the interface speaks it.
// The language is also the application's default locale, so that what Qt
// words from it (the file types of a file dialog, "Inconnu" in a French
// one, not the desktop's "Sconosciuto") follows the interface too; the
// default the application had comes back when this goes.
class QtTranslations {
 public:
  // `folder` empty: Qt's own translations folder.
  explicit QtTranslations(QString folder = QString());
  ~QtTranslations();

  // Follows the interface language of text slot `slot`; false when Qt's
  // translation of that language is not installed (Qt then speaks English).
  bool follow(int slot);
  // The language now installed; English when none is.
  QLocale::Language language() const { return m_language; }

 private:
  QString m_folder;
  std::unique_ptr<QTranslator> m_translator;
  QLocale::Language m_language = QLocale::English;
  QLocale m_formerDefault;
};

}  // namespace vls::shell
