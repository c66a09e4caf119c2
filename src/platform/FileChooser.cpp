/*
 * Converts '|'-separated filters to Qt's filter form, and supplies the chooser used where no
 * dialog exists; that chooser logs the title and returns empty, which means cancelled.
 */
#include "platform/FileChooser.h"

#include <QDebug>
#include <QStringList>

QString qtFileFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads description and pattern pairs: "A|*.a;*.b|B|*.*" gives "A (*.a *.b);;B (*.*)". A
    // trailing description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QLatin1String(";;"));
}

namespace {

QString cancelled(const QString& title)
{
    qWarning().noquote() << "no file dialog to ask:" << title;
    return {};
}

}

QString NoFileChooser::openFile(const QString& title, const QString&, const QString&)
{
    return cancelled(title);
}

QString NoFileChooser::saveFile(const QString& title, const QString&, const QString&)
{
    return cancelled(title);
}

QString NoFileChooser::pickFolder(const QString& title, const QString&)
{
    return cancelled(title);
}

QString NoFileChooser::pickPicture(const QString& title, const QString&)
{
    return cancelled(title);
}
