#pragma once

#include <QString>

class MainActions;
class QObject;

// Commands whose windows are not part of the program yet. Each of them says
// so (kind 0) when it is run, so that no command does nothing without a word.
namespace PendingCommands {

inline const QString kNotProvided = QStringLiteral("此功能尚未提供");

void wire(const MainActions& actions, QObject* context);

}
