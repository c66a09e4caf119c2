#pragma once

#include <QIcon>
#include <QString>

// The pictures of the program's windows, compiled in from resources/icons:
// each name exists in one or more sizes ("document-new-16.png", "document-new-32.png").
QIcon programIcon(const QString& name);
