#pragma once

#include "db/GridColumn.h"
#include "main/ArchiveListKeys.h"

#include <QString>
#include <QVector>

#include <optional>

class RowSet;

// What the operator typed and chose in the archive picker.
struct ArchivePickFilter {
    QString code;     // "档案编号：" as typed; blanks around it do not count
    QString name;     // "档案名称："
    QString content;  // "主要内容：", searched in the remarks
    ItemType itemType = ItemType::StoragePlace;
    std::optional<QString> item; // the chosen row of the left list; none for "全部"
};

// The archive handed to the editor that asked for it.
struct PickedArchive {
    qint64 groupKey = -1;  // F_mainID
    QString code;
    QString name;
    QString classification;
    QString filingDate;    // blank by the empty-date rule
    qint64 copies = 0;
    qint64 lent = 0;
    QString securityLevel;
    QString storagePlace;
    QString department;
    QString filedBy;

    static PickedArchive ofRow(const RowSet& rows, int row);
};

// The picker lists all archives, without the operator's department
// restriction: each text box narrows to a part of its column anywhere, the
// left list to one value, all of them together, in code order. The rows are
// found as sets through the indexes, so that every keystroke answers at once
// at any number of archives.
namespace ArchivePicker {

inline const QString kLayoutName = QStringLiteral("dlgDangAnXz");

// "select * from t_Files where (1=1) and F_name Like '%…%' … order by f_code"
QString statement(const ArchivePickFilter& filter);
// The sets that admit exactly the rows of that statement.
ArchiveSets sets(const ArchivePickFilter& filter);
QVector<GridColumn> columns();

}
