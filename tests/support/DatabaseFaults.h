#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Damage as a failing disk or a stray program leaves it: one page of the
// file overwritten with noise. The file is filled first, so that t_Files
// spans many pages.
namespace DatabaseFaults {
// Overwrites a leaf page of t_Files; the schema stays readable.
void damageArchivePage(const QString& databaseFile);
// Overwrites the page that holds the schema.
void damageSchemaPage(const QString& databaseFile);
QByteArray contents(const QString& file);
}

// Another program holding a database file exclusively (readers and writers
// wait), from its own thread, until released (or for at most holdMs).
// Take it while no connection of the test has the file open in write-ahead
// mode, or on a file kept in rollback mode.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const QString& databaseFile, int holdMs = 10000);
    ~ExclusiveHolder();
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_released = false;
    std::thread m_thread;
};
