#pragma once

#include "db/EditedList.h"

#include <QString>
#include <QVector>

class TdmData;

// One coded list (t_code rows of one F_type) as a page of the window that
// keeps them.
struct CodeListPage {
    QString type;    // "empname"
    QString caption; // " 员    工 ", with its surrounding blanks
    // The page's internal name: "t" followed by the type.
    QString pageName() const { return QStringLiteral("t") + type; }
};

// A row of a page as the window holds it when its changes are saved.
struct CodeListRow {
    qint64 id = 0;      // F_ID; 0 for a row added since the page was read
    QString name;       // as typed, blanks kept
    QString storedName; // as read from the table
};

// The coded lists: their pages, the statement of a page, and the writes of
// the maintenance window, each in one transaction with its audit entry.
class CodeListService {
public:
    explicit CodeListService(TdmData& data);

    // The six lists in page order: staff, security levels, storage places,
    // departments, reminder times, reminder subjects.
    static const QVector<CodeListPage>& pages();
    static QString pageStatement(const QString& type);
    // The distinct entries of a list that an editor's drop-down offers.
    static QString choicesStatement(const QString& type);
    // The grid's column title while the first page shows at opening.
    static inline const QString kFirstTitle = QStringLiteral("业 务 员");

    // Inserts the rows added (those left empty are dropped) and updates the
    // rows whose name changed, with the page's type, all or nothing.
    SaveOutcome save(const CodeListPage& page, const QVector<CodeListRow>& rows);
    SaveOutcome remove(const CodeListPage& page, qint64 id, const QString& name);

private:
    TdmData& m_data;
};
