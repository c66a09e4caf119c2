/*
 * Collects input method names from the session's environment first, then from frameworks found on
 * the search path.
 */
#include "platform/InputMethods.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

QStringList installedInputMethods()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList names;
    // Trims each name, skips empty ones and drops repeats regardless of case, so "ibus" from
    // XMODIFIERS "@im=ibus" and an installed ibus appear once.
    const auto add = [&names](const QString& name) {
        if (!name.trimmed().isEmpty() && !names.contains(name.trimmed(), Qt::CaseInsensitive))
            names << name.trimmed();
    };
    add(environment.value(QStringLiteral("QT_IM_MODULE")));
    add(environment.value(QStringLiteral("GTK_IM_MODULE")));
    const QString modifiers = environment.value(QStringLiteral("XMODIFIERS"));
    if (modifiers.startsWith(QLatin1String("@im=")))
        add(modifiers.mid(4));
    for (const char* framework : {"fcitx5", "fcitx", "ibus"}) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(framework)).isEmpty())
            add(QString::fromLatin1(framework));
    }
    return names;
}
