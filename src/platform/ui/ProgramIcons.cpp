/*
 * Builds a QIcon for a name from the compiled-in PNG resources, registering the resources on first
 * use.
 */
#include "platform/ui/ProgramIcons.h"

#include <QFile>

// The icons compiled into the window library (see initDossaraResources).
static void initIconResources()
{
    // A function-local static runs the registration only once, even across threads.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(done);
}

QIcon programIcon(const QString& name)
{
    initIconResources();
    QIcon result;
    for (const int size : {16, 22, 32}) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
        // Sizes without a file are skipped, so an unknown name gives an empty icon.
        if (QFile::exists(file))
            result.addFile(file, QSize(size, size));
    }
    return result;
}
