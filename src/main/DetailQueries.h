#pragma once

#include "archive/ArchiveKey.h"
#include "db/Query.h"

#include <QString>

#include <array>
#include <memory>

class TdmData;

// The kinds of records shown below the archive list.
namespace DetailKind {
constexpr int None = 0;
constexpr int Borrowings = 1;  // t_JYrec
constexpr int Images = 2;      // t_TPrec
constexpr int Attachments = 3; // t_FJrec
constexpr int Reminders = 4;   // t_TXrec
constexpr int Count = 4;
inline bool isValid(int kind) { return kind >= Borrowings && kind <= Reminders; }
}

// The four detail queries of the current archive. Each is opened only when
// asked for (the kind the operator chose, or all four for the detail sheet)
// and from then on follows the current archive: a new archive runs every
// open query again with its group key. Opening goes through the data
// module, which reports a failing statement; the query then stays closed.
class DetailQueries {
public:
    explicit DetailQueries(TdmData& data);

    // "select * from t_JYrec where F_mainID = :F_mainID" and its kin. The
    // attachments leave out the stored content (F_fileOLE), which is read
    // only when an attachment is opened or saved.
    static QString statement(int kind);
    static QString table(int kind);

    Query& rows(int kind);
    const Query& rows(int kind) const;
    bool isOpen(int kind) const { return rows(kind).isActive(); }

    // Runs the kind's statement for the current archive (mode "current").
    void open(int kind);
    // Opens each of the four that is not open yet (mode "all").
    void openAll();
    // Another archive became current: every open query runs again for it.
    void follow(const ArchiveKey& archive);
    const ArchiveKey& archive() const { return m_archive; }

    // Writes the remarks (F_memo1) of one row of a kind; false (the data
    // module showed why) when the statement failed.
    bool writeRemarks(int kind, qint64 id, const QString& text);

private:
    TdmData& m_data;
    std::array<std::unique_ptr<Query>, DetailKind::Count> m_rows;
    ArchiveKey m_archive;
};
