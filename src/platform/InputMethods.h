#pragma once

#include <QStringList>

// The names of the input methods this system offers: the frameworks the
// desktop session names (QT_IM_MODULE, GTK_IM_MODULE, XMODIFIERS) and those
// installed on the search path, each once.
QStringList installedInputMethods();
