/*
 * Builds a demo database. create() checks the archive count, makes the file from the schema, fills
 * it, and deletes the file when the fill fails. fillDatabase runs every write inside one
 * transaction on one connection. The order is: the company row, the custom item names, the
 * operators, the search index removed, the indexes deferred, the Filler's rows, the indexes
 * rebuilt, and the search index made again. A DbError at any step skips the commit and is turned
 * into the reason text.
 */
#include "demo/DemoDatabase.h"

#include "db/ArchiveSearchIndex.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/NewDatabase.h"
#include "db/SqliteEngine.h"
#include "demo/DeferredIndexes.h"
#include "demo/DemoActivity.h"
#include "demo/DemoArchives.h"
#include "demo/DemoClasses.h"
#include "demo/DemoMedia.h"
#include "demo/DemoOperators.h"
#include "demo/DemoStore.h"
#include "platform/Clock.h"

#include <QFile>

#include <algorithm>

#include <sqlite3.h>

namespace DemoDatabase {

namespace {

// Names of the custom items (KeyValue rows 1 to 11); empty keeps the default.
const char* const kCustomItemNames[] = {
    "项目编号", "合同编号", "盒号", "载体形式", "", "金额", "页数", "", "保管期限至", "鉴定日期", "",
};

void writeCompany(Connection& connection)
{
    // The statement has no where clause, so every SysInfo row gets these values.
    connection.execute(
        QStringLiteral("update SysInfo set F_Code = :company,F_Name = :address,F_Manager = :manager,"
                       "F_Phone = :phone,F_HandPhone = :mobile,F_Email = :email,F_Homepage = :homepage,"
                       "F_Enroler = :representative,F_Mem = :profile"),
        {{QStringLiteral("company"), QStringLiteral("东方示范集团有限公司")},
         {QStringLiteral("address"), QStringLiteral("上海市浦东新区")},
         {QStringLiteral("manager"), QStringLiteral("张伟")},
         {QStringLiteral("phone"), QStringLiteral("021-5888 0000")},
         {QStringLiteral("mobile"), QStringLiteral("138 0000 0000")},
         {QStringLiteral("email"), QStringLiteral("archives@example.com")},
         {QStringLiteral("homepage"), QStringLiteral("https://www.example.com")},
         {QStringLiteral("representative"), QStringLiteral("陈静")},
         {QStringLiteral("profile"), QStringLiteral("档案管理示范单位，演示数据")}});
}

void nameCustomItems(Connection& connection)
{
    DataSet rows;
    connection.load(QStringLiteral("select F_ID from KeyValue order by F_ID"), rows);
    // Names are paired with KeyValue rows by their position in F_ID order, up to the smaller
    // count. With 8 rows, only the first 8 names are considered.
    const int count = std::min(rows.recordCount(), static_cast<int>(std::size(kCustomItemNames)));
    for (int row = 0; row < count; ++row) {
        const QString name = QString::fromUtf8(kCustomItemNames[row]);
        // An empty name leaves that row's F_Value unchanged.
        if (name.isEmpty())
            continue;
        connection.execute(QStringLiteral("update KeyValue set F_Value = :value where F_ID = :id"),
                           {{QStringLiteral("value"), name}, {QStringLiteral("id"), rows.intValue(row, 0)}});
    }
}

// The fill writes hundreds of megabytes into a file that nobody else uses
// yet: no syncing, and a page cache large enough for the indexes.
void tuneForBulkWriting(sqlite3* db)
{
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    // SQLite reads a negative cache_size as kibibytes, so this allows 262144 KiB (256 MiB) of page
    // cache.
    sqlite3_exec(db, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
}

// Writes the tree, the coded lists and the archives one by one, each followed
// by the records of its group.
class Filler {
public:
    // The members are initialized in declaration order, so m_classes is filled before m_archives
    // reads it. All three makers share the seed and today. m_options is a reference, so the Filler
    // must not outlive the options it is given.
    Filler(sqlite3* db, const DemoOptions& options, const QDate& today)
        : m_options(options),
          m_classes(DemoClasses::tree()),
          m_store(db),
          m_archives(m_classes, DemoOperators::namesWithAdmin(), today, options.seed),
          m_activity(DemoOperators::namesWithAdmin(), today, options.seed),
          m_media(options.seed)
    {
    }

    void fill()
    {
        // The classes and coded lists are written before any archive.
        m_store.writeClasses(m_classes);
        m_store.writeCodedLists();
        // The first archivesWithMedia archives may get media. A value at or above archives covers
        // all of them, and a value of zero or less covers none.
        for (int i = 0; i < m_options.archives; ++i)
            writeArchive(i < m_options.archivesWithMedia);
    }

private:
    void writeArchive(bool withMedia)
    {
        DemoArchive archive = m_archives.next();
        // Only an archive that starts a group gets loans, reminders and media, so a non-starting
        // archive gets no media even when withMedia is true.
        if (!archive.startsGroup) {
            m_store.write(archive);
            return;
        }
        const std::vector<DemoLoan> loans = m_activity.loansOf(archive.groupKey);
        // lent counts the outstanding loans, capped at copies: 3 outstanding loans with 2 copies
        // give lent = 2. It is set before the archive row is written.
        archive.lent = static_cast<int>(std::min<ptrdiff_t>(
            archive.copies, std::count_if(loans.begin(), loans.end(), [](const DemoLoan& l) { return l.outstanding(); })));
        m_store.write(archive);
        for (const DemoLoan& loan : loans)
            m_store.write(loan);
        for (const DemoReminder& reminder : m_activity.remindersOf(archive.groupKey))
            m_store.write(reminder);
        if (!withMedia)
            return;
        for (const DemoImage& image : m_media.imagesOf(archive))
            m_store.write(image);
        for (const DemoAttachment& attachment : m_media.attachmentsOf(archive))
            m_store.write(attachment);
    }

    const DemoOptions& m_options;
    std::vector<DemoClass> m_classes;
    DemoStore m_store;
    ArchiveMaker m_archives;
    ActivityMaker m_activity;
    MediaMaker m_media;
};

bool fillDatabase(const QString& databaseFile, const DemoOptions& options, QString* reason)
{
    Connection connection;
    if (!connection.open(databaseFile, reason))
        return false;
    try {
        sqlite3* db = static_cast<SqliteEngine&>(connection.engine()).handle();
        tuneForBulkWriting(db);
        Transaction transaction(connection);
        writeCompany(connection);
        nameCustomItems(connection);
        DemoOperators::write(connection);
        // The search index is built in one pass over the archives, not row by row.
        ArchiveSearchIndex::remove(connection);
        // DeferredIndexes handles the indexes of these five tables around the bulk fill, and
        // rebuild() restores them once all rows are written.
        DeferredIndexes indexes(db, {"t_Files", "t_JYrec", "t_TXrec", "t_TPrec", "t_FJrec"});
        Filler(db, options, clockToday()).fill();
        indexes.rebuild();
        ArchiveSearchIndex::ensure(connection);
        // The commit is reached only when every step above succeeded.
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        if (reason)
            *reason = error.message();
        return false;
    }
}

}

bool create(const QString& databaseFile, const DemoOptions& options, QString* reason)
{
    // Both ends are allowed: 0 gives a database without archives, and kMaxArchives is the largest
    // count accepted.
    if (options.archives < 0 || options.archives > kMaxArchives) {
        if (reason)
            *reason = QStringLiteral("档案数量须在 0 到 %1 之间").arg(kMaxArchives);
        return false;
    }
    if (!NewDatabase::create(databaseFile, reason))
        return false;
    if (fillDatabase(databaseFile, options, reason))
        return true;
    // This is reached only when the file was created here, so a file that existed before (when
    // NewDatabase::create fails) is never removed.
    QFile::remove(databaseFile);
    return false;
}

}
