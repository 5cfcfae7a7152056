/*
 * Ties a button to a command id kept in a dynamic property, so clicks trigger the command and
 * registry changes update the enabled state.
 */
#include "app/shell/commandbutton.h"

#include "app/shell/commandregistry.h"

#include <QAbstractButton>
#include <QPointer>

namespace vls::shell {

namespace {
constexpr const char *CommandProperty = "vlsCommand";
}

void BindCommandButton(QAbstractButton *button, CommandRegistry &commands, const QString &commandId)
{
    // Read before the property is set. Binding again only swaps the id, which both lambdas look up
    // when they run; connecting twice would trigger the command twice per click.
    const bool bound = button->property(CommandProperty).isValid();
    button->setProperty(CommandProperty, commandId);
    auto refresh = [button, &commands] {
        button->setEnabled(commands.isEnabled(button->property(CommandProperty).toString()));
    };
    if (!bound) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button, &commands] {
            commands.trigger(button->property(CommandProperty).toString());
        });
        QObject::connect(&commands, &CommandRegistry::changed, button, refresh);
    }
    refresh();
}

bool IsCommandButton(const QAbstractButton *button)
{
    return button && button->property(CommandProperty).isValid();
}

} // namespace vls::shell
