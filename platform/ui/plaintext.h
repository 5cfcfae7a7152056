#pragma once
// Stored and outside text (a client's name, a nick, a file's words, a
// server's message) is shown as plain text: Qt would otherwise take any
// text that looks like HTML as rich text, and a client named
// "<img width=20000 height=20000 src=a>" would stretch the window to
// twenty thousand pixels. The program's own texts hold no markup, so every
// label of the application is plain (those of message boxes, input and
// progress dialogs and tool tips among them) unless it asks for rich text
// itself (setTextFormat(Qt::RichText): the About box's links).

class QCoreApplication;

namespace vls::ui {

// From now on every label of the application that leaves its format to
// Qt's detection shows its text as plain text. Idempotent.
void ShowLabelsAsPlainText(QCoreApplication& app);

}  // namespace vls::ui
