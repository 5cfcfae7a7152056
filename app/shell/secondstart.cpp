/*
 * Prepares what a second start tells its user before it ends: the name of its own screen, the
 * notice chosen from the running copy's reply, and the texts in the right language.
 */
#include "app/shell/secondstart.h"

#include "platform/settingsstore.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"

#include <QLocale>

namespace vls::shell {

QString ThisScreen(const QString& platformName) {
  const char* variable = platformName.startsWith(QLatin1String("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY";
  return platformName + QLatin1Char(':') + qEnvironmentVariable(variable);
}

QString SecondStartNotice(const vls::SingleInstance::HandOverReply& reply, const QString& ownScreen,
                          const std::function<QString(vls::TextId)>& text) {
  // Tested before taken, so a copy that is closing is reported as closing, not as silent.
  if (reply.ending) return text(TextRunningCopyEnding);
  if (!reply.taken) return text(TextRunningCopySilent);
  if (reply.screen.isEmpty() || reply.screen == ownScreen) return {};
  // The display is what the user knows the screen by.
  const qsizetype colon = reply.screen.indexOf(QLatin1Char(':'));
  // Cuts at the first colon only: "xcb::0" gives ":0". "offscreen:" leaves nothing, so the whole
  // name is shown.
  const QString display = colon >= 0 ? reply.screen.mid(colon + 1) : reply.screen;
  return text(TextRunsOnAnotherScreen).arg(display.isEmpty() ? reply.screen : display);
}

vls::TextTable SecondStartTexts() {
  vls::TextTable table;
  vls::FillLanguageTable(table, vls::BuiltInTexts::Embedded(), {});
  const vls::SettingsStore store;
  // An unreadable store counts as no stored choice.
  const QString stored = store.isReadable() ? store.text(QStringLiteral("interface_lang")) : QString();
  table.setSlot(vls::ChooseLanguageSlot(QLocale::system().language(), stored, QString()));
  return table;
}

}  // namespace vls::shell
