#pragma once

#include "db/CodeTree.h"
#include "db/Connection.h"
#include "db/EditedList.h"
#include "db/Params.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DbError;

// The failure messages of the shared routines (kind 3), also shown by the
// windows that report a failing statement of their own the same way.
namespace DataMessages {
inline const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");
inline const QString kDeleteFailed = QStringLiteral("删除操作失败，请检查数据连接... ");
inline const QString kOpenFailed = QStringLiteral("打开操作失败，请检查数据连接... ");
// An editor's write that was rolled back; the input stays (kind 3).
inline const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");
// Asked before a grid's layout is stored (kind 1).
inline const QString kSaveGridQuestion = QStringLiteral("真的要保存当前网格设置吗？");
// A statement that waited in vain for another workstation (kind 2).
inline const QString kDatabaseBusy = QStringLiteral("数据库正被其它工作站使用，请稍后再试！");
// A database file found damaged (kind 3): names the file and the way back.
QString damagedDatabase(const QString& databaseFile);
// The message a failed statement deserves: busy (kind 2), the damaged
// database of the data module (kind 3), or else the given failure message (kind 3).
struct Message {
    QString text;
    int kind;
};
Message messageFor(const DbError& error, const QString& failureMessage);
// Shows that message.
void report(const DbError& error, const QString& failureMessage);
// A write that failed, as the outcome an editor shows: that message.
SaveOutcome failedWrite(const DbError& error, const QString& failureMessage = kSaveFailed);
// True for a saved outcome; otherwise shows its message (an abandoned one has
// none) and returns false.
bool saved(const SaveOutcome& outcome);
}

class IniSettings;
class Query;

// The data module: owns the one connection and the settings object for the
// whole run, and the small routines through which every window runs
// statements. The routines that run a statement show their own failure
// message (kind 3) and return a failure value.
class TdmData : public QObject {
    Q_OBJECT
public:
    // Opens config.ini of the program folder (or the given settings file).
    explicit TdmData(const QString& settingsFile = QString(), QObject* parent = nullptr);
    ~TdmData() override;

    Connection& connection() { return m_connection; }
    IniSettings& settings() { return *m_settings; }

    // Opening the database from the settings, with the recovery dialog loop;
    // sets connected(). The splash callback receives each line to show.
    bool connected() const { return m_connected; }
    void setConnected(bool connected) { m_connected = connected; }
    // The database file the settings name (data folder + "Dossara.mdb"), or
    // the one in the folder given on the command line.
    QString databaseFile() const;
    void setDataFolderOverride(const QString& folder) { m_dataFolderOverride = folder; }

    // ---- shared routines ----
    bool deleteByKey(const QString& table, qint64 key);
    bool execute(const QString& statement, const Params& params = {});
    QString textValue(const QString& statement, const Params& params = {});
    qint64 integerValue(const QString& statement, const Params& params = {});
    bool open(const QString& statement, Query& query, const Params& params = {});
    // The first column's texts, rows of blanks left out (the entries of a drop-down).
    QStringList listEntries(const QString& statement, const Params& params = {});
    void writeLog(const QString& operation);
    bool checkRight(const QString& code);

    // ---- code trees ----
    // The tree of one flag under a root of the given caption, in code order.
    // Throws DbError on a failing statement.
    CodeTreeNode loadTree(const QString& rootCaption, const QString& flag);
    QString nextCode(const QString& code, const QString& flag, int mode);

private:
    Connection m_connection;
    std::unique_ptr<IniSettings> m_settings;
    bool m_connected = false;
    QString m_dataFolderOverride;
};

// The one data module of the program (set while a TdmData lives).
extern TdmData* dmData;
