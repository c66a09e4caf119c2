#pragma once

class MainActions;
class TFrmMain;
class TdmData;

// The data maintenance commands of the main window: import (501), data
// clearing (502), backup and restore (503), compaction (504) and the
// administrator's statement console (32).
namespace MaintenanceCommands {

void wire(const MainActions& actions, TFrmMain& window, TdmData& data);

}
