#pragma once

#include <QLoggingCategory>

// What the connection tells the log about the database file (its storage and
// journal mode).
Q_DECLARE_LOGGING_CATEGORY(databaseLog)
