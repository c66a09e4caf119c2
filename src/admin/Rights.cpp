/*
 * Lists the action codes governed by rights and tells whether the current session may perform one.
 */
#include "admin/Rights.h"

#include "admin/Session.h"
#include "db/DataModule.h"

namespace Rights {

const std::vector<GovernedAction>& table()
{
    static const std::vector<GovernedAction> actions = [] {
        static const int kCodes[] = {101, 102, 103, 104, 105, 106, 201, 202, 203, 204, 205, 206, 207,
                                     208, 209, 210, 301, 302, 303, 304, 305, 306, 401, 402, 403, 404,
                                     405, 501, 502, 503, 504, 505, 901, 902, 903, 904, 905, 906, 907};
        std::vector<GovernedAction> list;
        for (int code : kCodes)
            list.push_back({QString::number(code), QStringLiteral("Action") + QString::number(code)});
        return list;
    }();
    return actions;
}

bool holds(const QString& code)
{
    // The administrator holds every code; any other operator's rights are checked by the data
    // module.
    return Session::current().isAdministrator() || dmData->checkRight(code);
}

}
