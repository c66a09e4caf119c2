/*
 * Fills a database so t_Files spans many pages, then overwrites one chosen page with repeatable
 * noise through a plain file write. ExclusiveHolder takes an exclusive lock from its own thread;
 * the constructor and that thread meet through a mutex, a condition variable and two flags, so
 * construction returns holding the lock or throws.
 */
#include "support/DatabaseFaults.h"

#include "db/Connection.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace DatabaseFaults {

namespace {

void fill(const QString& databaseFile)
{
    Connection connection;
    if (!connection.open(databaseFile))
        throw std::runtime_error("cannot open the database to fill");
    Transaction transaction(connection);
    // 300 rows with long names spread the table over many leaf pages.
    for (int i = 0; i < 300; ++i)
        connection.execute("insert into t_Files(F_code,F_name) values(:c,:n)",
                           {{"c", QString::number(i)}, {"n", QString(40, QChar(u'档')) + QString::number(i)}});
    transaction.commit();
}

int pageOf(const QString& databaseFile, const QString& statement)
{
    Connection connection;
    if (!connection.open(databaseFile))
        throw std::runtime_error("cannot open the database to read");
    return connection.scalar(statement).toInt();
}

void overwritePage(const QString& databaseFile, int page, int skip)
{
    const int pageSize = pageOf(databaseFile, "PRAGMA page_size");
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot write the database file");
    // Pages count from 1: page 3 of 4096-byte pages with skip 0 starts at byte 8192.
    file.seek(qint64(page - 1) * pageSize + skip);
    QByteArray noise(pageSize - skip, '\0');
    // A fixed seed gives the same noise on each run.
    quint32 state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    file.write(noise);
}

}

void damageArchivePage(const QString& databaseFile)
{
    fill(databaseFile);
    // The fourth leaf page of t_Files in page order, found through the dbstat table.
    overwritePage(databaseFile,
                  pageOf(databaseFile, "select pageno from dbstat where name = 't_Files' and pagetype = 'leaf' order by pageno limit 1 offset 3"),
                  0);
}

void damageSchemaPage(const QString& databaseFile)
{
    fill(databaseFile);
    overwritePage(databaseFile, 1, 100); // the file header stays: it is still a database file
}

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

// m_thread is declared last, so the mutex, condition variable and flags exist before the thread
// uses them.
ExclusiveHolder::ExclusiveHolder(const QString& databaseFile, int holdMs)
    : m_thread([this, path = QFile::encodeName(databaseFile), holdMs] {
          sqlite3* db = nullptr;
          sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
          const bool held = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                             "insert into t_code(F_name,F_type) values('held','holder');",
                                         nullptr, nullptr, nullptr)
              == SQLITE_OK;
          std::unique_lock lock(m_mutex);
          m_holding = held;
          // On failure m_released is set instead, which wakes the constructor and lets the wait
          // below return at once.
          m_released = !held;
          m_changed.notify_all();
          m_changed.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return m_released; });
          sqlite3_close(db); // rolls the insert back and gives the file up
      })
{
    bool holding;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_holding || m_released; });
        holding = m_holding;
    }
    if (!holding) {
        // Joined before throwing, because a joinable std::thread destroyed while unwinding ends
        // the program.
        m_thread.join();
        throw std::runtime_error("cannot hold the database exclusively");
    }
}

ExclusiveHolder::~ExclusiveHolder()
{
    release();
}

void ExclusiveHolder::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
    // Guards a second call, as from the destructor after an explicit release().
    if (m_thread.joinable())
        m_thread.join();
}
