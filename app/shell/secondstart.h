#pragma once
// A start of the program while another copy of it runs for the same user:
// the new start hands its file to the running copy and ends. The running
// copy comes to the front on its own screen; when that is not the screen of
// the new start (another display of the same user), when the running copy
// does not answer, or when it is still ending (its window closed, its backup
// being written), the new start tells its user so instead of closing
// without a word.

#include "platform/singleinstance.h"
#include "app/textids.h"
#include "texts/texttable.h"

#include <QString>

#include <functional>

namespace vls::shell {

inline constexpr TextId TextRunsOnAnotherScreen =
    txt::ProgramAlreadyRunningAnother;  // %1 the screen of the running copy
inline constexpr TextId TextRunningCopySilent = txt::RunningProgramDoesNot;
inline constexpr TextId TextRunningCopyEnding = txt::ProgramStillClosingSaving;

// The screen this process shows its windows on ("xcb::0", "wayland:wayland-0",
// "offscreen:"): the platform and its display.
QString ThisScreen(const QString& platformName);

// What the new start tells its user after the hand-over; empty when the
// running copy took the file and shows it on `ownScreen`.
QString SecondStartNotice(const vls::SingleInstance::HandOverReply& reply, const QString& ownScreen,
                          const std::function<QString(vls::TextId)>& text);

// The interface texts in the language a start of the program would choose now
// (the desktop's, replaced by the stored choice), for a start that ends before
// its main window exists.
vls::TextTable SecondStartTexts();

}  // namespace vls::shell
