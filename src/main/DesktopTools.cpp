/*
 * Opens program files and the vendor home page through the desktop. It also starts a calculator or
 * a text editor from a fixed list of program names, and shows a notice when none is installed.
 */
#include "main/DesktopTools.h"

#include "platform/Desktop.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

#include <QStringList>

namespace DesktopTools {

namespace {

// These lists are handed whole to findProgram, and the program it returns is the one started.
const QStringList kCalculators = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                  QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
const QStringList kTextEditors = {QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                                  QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"),
                                  QStringLiteral("pluma"), QStringLiteral("featherpad"), QStringLiteral("leafpad")};

// An empty answer from findProgram means nothing is started and the missing-program notice is
// shown instead.
void startFirstOf(const QStringList& candidates, const QString& missingText)
{
    const QString program = DesktopSeam::get().findProgram(candidates);
    if (program.isEmpty()) {
        ShowMess(missingText, MessNotice);
        return;
    }
    // The program is started with no arguments.
    DesktopSeam::get().startProgram(program, {});
}

}

void openProgramFile(const QString& name)
{
    openWithDesktop(ProgramFolder::file(name));
}

void openVendorHomePage()
{
    openWithDesktop(kVendorHomePage);
}

void startCalculator()
{
    startFirstOf(kCalculators, QStringLiteral("系统中没有找到计算器程序，请先安装一个计算器（例如 gnome-calculator、kcalc 或 galculator）。"));
}

void startTextEditor()
{
    startFirstOf(kTextEditors, QStringLiteral("系统中没有找到文本编辑器，请先安装一个文本编辑器（例如 gedit、kate 或 mousepad）。"));
}

}
