/*
 * Connects each command named in kPending to a notice that the function is not provided yet.
 * NoAdvancedQuery gets an ask that shows the same notice and returns an empty statement.
 */
#include "main/ui/PendingCommands.h"

#include "main/ui/AdvancedQuery.h"
#include "main/ui/MainActions.h"
#include "platform/Messages.h"

#include <QAction>

namespace PendingCommands {

namespace {

constexpr const char* kPending[] = {
    "Action401", "Action403", "Action404", "Action405", "Action501",
    "Action502", "Action503", "Action504", "Action32",
};

}

void wire(const MainActions& actions, QObject* context)
{
    for (const char* name : kPending)
        QObject::connect(actions[QString::fromLatin1(name)], &QAction::triggered, context,
                         [] { ShowMess(kNotProvided, MessNotice); });
}

}

QString NoAdvancedQuery::ask(QWidget*)
{
    ShowMess(PendingCommands::kNotProvided, MessNotice);
    return {};
}
