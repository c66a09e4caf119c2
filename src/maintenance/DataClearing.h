#pragma once

#include <QString>
#include <QVector>

class Connection;

// The tables the data clearing empties, each choice emptying one table
// entirely. Operators, rights, SysInfo, KeyValue, LogRec, cfg_Grid and
// cfg_import are never cleared.
namespace DataClearing {

struct Choice {
    QString caption;
    QString statement;
};

// The seven choices in window order; the first is the archives.
const QVector<Choice>& choices();

// The choices that ticking a choice ticks as well: the archives take their
// borrowings, images, attachments and reminders along.
QVector<int> tickedAlong(int choice);

// Runs the statements of the ticked choices (by index) in the table's order
// in one transaction: all are cleared or none. Throws DbError.
void clear(Connection& connection, const QVector<bool>& ticked);

}
