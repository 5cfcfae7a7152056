#pragma once
// Joins the free contour editor to the running program: the construction
// tab's "Редактор контуров" opens it on the current order.

class QWidget;

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {
class ConstructionTab;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::editor::contour::ui {

void RegisterContourEditor(vls::shell::ShellParts& parts);

// Opens the editor modally on the current order, with the room the
// construction tab built for it (none for an order without one); after a
// save or a re-measure the tab solves the order from its measurements
// again. True when the editor wrote the order.
bool OpenContourEditor(vls::editor::ui::ConstructionTab& tab, vls::orders::CurrentOrder& current,
                       const vls::TextTable& texts, vls::Prompt& prompt, QWidget* owner);

}  // namespace vls::editor::contour::ui
