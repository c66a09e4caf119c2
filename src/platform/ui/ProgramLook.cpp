/*
 * Gives every window one font family and gives Qt's own dialogs Simplified Chinese texts.
 * fontFamily() settles the family once, and font() and apply() build on it. apply() also sets the
 * default locale to Chinese (China) and installs the "qtbase" translation from Qt's translations
 * folder when that translation loads.
 */
#include "platform/ui/ProgramLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ProgramLook {

QString fontFamily()
{
    // The choice is made on the first call only. It takes the first listed family found installed,
    // compared without case, or else the family of the application font at that moment.
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")}) {
            if (installed.contains(family, Qt::CaseInsensitive))
                return family;
        }
        return QApplication::font().family();
    }();
    return chosen;
}

QFont font(int pixelSize)
{
    QFont font(fontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

void apply(QApplication& application)
{
    QFont font = QApplication::font();
    font.setFamily(fontFamily());
    QApplication::setFont(font);

    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The translator is parented to the application so that it lives as long as the application.
    // If the load fails, it is deleted instead of being installed.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

}
