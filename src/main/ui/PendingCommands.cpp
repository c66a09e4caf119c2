#include "main/ui/PendingCommands.h"

#include "main/ui/MainActions.h"
#include "platform/Messages.h"

#include <QAction>

namespace PendingCommands {

namespace {

constexpr const char* kPending[] = {
    "Action208", "Action209", "Action402",
};

}

void wire(const MainActions& actions, QObject* context)
{
    for (const char* name : kPending)
        QObject::connect(actions[QString::fromLatin1(name)], &QAction::triggered, context,
                         [] { ShowMess(kNotProvided, MessNotice); });
}

}
