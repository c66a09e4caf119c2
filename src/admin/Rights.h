#pragma once

#include <QString>

#include <vector>


// The main-window commands governed by the operator's rights.
namespace Rights {

struct GovernedAction {
    QString code;       // rights code, "101"
    QString actionName; // "Action101"
};

// Every governed command in the order its right is checked (101 … 907).
const std::vector<GovernedAction>& table();

// Whether the current operator holds a right (the administrator holds all).
bool holds(const QString& code);

}
