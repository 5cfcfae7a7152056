#include "app/shell/formmain.h"

#include "platform/singleinstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vlsdealer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.7.6"));

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Order file to open."));
    parser.addHelpOption();
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    const QString file = files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();

    // A second start hands its file to the running program and ends.
    vls::SingleInstance instance;
    if (instance.start() == vls::SingleInstance::StartResult::OtherInstanceRunning) {
        if (vls::SingleInstance::sendToRunning(QStringLiteral("VLS2Local"), file))
            return 0;
        std::fputs("vlsdealer: the running program did not take the file\n", stderr);
        return 1;
    }

    TFormMain window;
    QObject::connect(&instance, &vls::SingleInstance::messageReceived, &window, [&window](const QString &path) {
        vls::shell::AcceptHandedOverPath(window.State, path, {});
        window.raise();
        window.activateWindow();
    });
    vls::shell::AcceptHandedOverPath(window.State, file, {});
    window.show();
    return app.exec();
}
