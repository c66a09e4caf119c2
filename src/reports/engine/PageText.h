#pragma once

#include <QStringList>
#include <QVector>

class PreparedReport;

// The texts of a prepared page in reading order: objects whose tops lie
// within a millimetre of each other form one line, left to right.
namespace PageText {

QVector<QStringList> lines(const PreparedReport& report, int page);

}
