/*
 * Connects the main window's maintenance actions to their commands, looked up by action name, and
 * runs each command as a modal step on the window and the shared data module. The import refreshes
 * the archive list only when the wizard was completed. Clearing and restoring ask the window to
 * reload its classification through their dialogs' signals, and the backup dialog passes a saved
 * frequency back to the window. The statement console opens only for an administrator, which is
 * checked each time the action fires.
 */
#include "maintenance/ui/MaintenanceCommands.h"

#include "admin/Session.h"
#include "maintenance/Backup.h"
#include "maintenance/ui/TDlgZhiXingSQL.h"
#include "maintenance/ui/TFrmDataBack.h"
#include "maintenance/ui/TFrmDataClear.h"
#include "maintenance/ui/TfrmExcelImport.h"
#include "main/ui/MainActions.h"
#include "main/ui/TFrmMain.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>

namespace MaintenanceCommands {

namespace {

void importArchives(TFrmMain& window, TdmData& data)
{
    if (TfrmExcelImport::import(data, QStringLiteral("t_Files"), &window))
        window.queryArchiveList();
}

void clearData(TFrmMain& window, TdmData& data)
{
    TFrmDataClear clearing(data, &window);
    QObject::connect(&clearing, &TFrmDataClear::cleared, &window, &TFrmMain::reloadClassification);
    clearing.exec();
}

void backUpAndRestore(TFrmMain& window, TdmData& data)
{
    TFrmDataBack backup(data, window.backupFrequency(), &window);
    QObject::connect(&backup, &TFrmDataBack::frequencySaved, &window, &TFrmMain::setBackupFrequency);
    QObject::connect(&backup, &TFrmDataBack::restored, &window, &TFrmMain::reloadClassification);
    backup.exec();
}

void runStatements(TFrmMain& window, TdmData& data)
{
    if (!Session::current().isAdministrator())
        return;
    TDlgZhiXingSQL console(data, &window);
    DispFormPos(&console, 1);
    console.exec();
}

}

void wire(const MainActions& actions, TFrmMain& window, TdmData& data)
{
    const std::pair<const char*, void (*)(TFrmMain&, TdmData&)> commands[] = {
        {"Action501", &importArchives}, {"Action502", &clearData}, {"Action503", &backUpAndRestore},
        {"Action504", [](TFrmMain&, TdmData& d) { Compaction::run(d); }}, {"Action32", &runStatements},
    };
    // command is copied into the lambda because the structured binding names an element of the
    // local array. window and data are captured by reference and must outlive the connection,
    // which ends when the window is destroyed.
    for (const auto& [name, command] : commands)
        QObject::connect(actions[QString::fromLatin1(name)], &QAction::triggered, &window,
                         [&window, &data, command = command] { command(window, data); });
}

}
