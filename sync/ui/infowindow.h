#pragma once
// The small "please wait" window of a send or a check that takes its time:
// one caption as title and message, a bar from 0 to 100, no Cancel button.
// It shows at once, is not modal, and stays up at 100 until it is closed.

class QProgressDialog;
class QString;

namespace vls::sync::ui {

void SetUpInfoWindow(QProgressDialog& info, const QString& caption);

}  // namespace vls::sync::ui
