#pragma once
// The pictures of the tool buttons, drawn for the program and shipped inside
// it (resources/icons), so a button looks the same on every desktop and never
// depends on an icon theme or on a font that happens to hold a sign.

#include <QIcon>
#include <QString>

class QToolButton;

namespace vls::ui {

// The picture `name` (the file name under resources/icons without ".svg");
// a null icon for a name the program does not ship.
QIcon ToolIcon(const QString& name);

// Gives `button` the picture `name` and shows the picture alone; the caption
// the button had stays its hint when it has none of its own.
void SetToolIcon(QToolButton* button, const QString& name);

}  // namespace vls::ui
