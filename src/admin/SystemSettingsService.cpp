/*
 * Reads and stores the system settings. current() builds the settings from the session's fifteen
 * system values, its input method and its automatic-code switch. save() merges the settings into a
 * copy of the session values. Inside one transaction it rewrites the KeyValue rows in F_ID order
 * and adds an audit entry listing only what changed. The session and config.ini take the new
 * values only after the commit; on a DbError both stay as they were and the failure outcome is
 * returned.
 */
#include "admin/SystemSettingsService.h"

#include "admin/AdminTexts.h"
#include "admin/AuditLog.h"
#include "admin/Session.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DbError.h"

namespace {

// Labels that name the two config.ini switches in the audit lines, beside the numbered system
// values.
const QString kInputMethodLabel = QStringLiteral("默认中文输入法");
const QString kAutomaticCodeLabel = QStringLiteral("自动生成档案编号");

// The automatic-code switch is logged as yes/no text, so it can go through Differences like the
// other values.
QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

// The session's system values with the settings in place of 1 to 14.
QStringList valuesWith(const SystemSettings& settings)
{
    // Starts from the session's values, so value 15 (index 14) is kept as it is. The captions fill
    // indices 0 to 10 and the decimals fill 11 to 13. For example, decimals {2, 4, 2} give
    // values[11] "2", values[12] "4" and values[13] "2". A shorter captions or decimals list
    // leaves the remaining session values untouched.
    QStringList values = Session::current().systemValues;
    for (int n = 0; n < SystemSettingsService::kCaptions && n < settings.captions.size(); ++n)
        values[n] = settings.captions[n];
    for (int i = 0; i < settings.decimals.size() && SystemSettingsService::kCaptions + i < values.size(); ++i)
        values[SystemSettingsService::kCaptions + i] = QString::number(settings.decimals[i]);
    return values;
}

// The lines of what changed, "n：before" and "n：after".
struct Differences {
    QStringList before, after;
    // Unchanged values are skipped, so the audit holds only real changes. For example, value 3
    // going from "A" to "B" adds "3：A" to before and "3：B" to after.
    void add(const QString& label, const QString& old, const QString& now)
    {
        if (old == now)
            return;
        before << label + QStringLiteral("：") + old;
        after << label + QStringLiteral("：") + now;
    }
};

}

SystemSettingsService::SystemSettingsService(TdmData& data) : m_data(data) {}

SystemSettings SystemSettingsService::current()
{
    const Session& session = Session::current();
    SystemSettings settings;
    // The first eleven values as stored. Values 12 to 14 become ints, and any text that is not a
    // number becomes 0.
    settings.captions = session.systemValues.mid(0, kCaptions);
    for (int n = kCaptions + 1; n <= kCaptions + 3; ++n)
        settings.decimals << session.systemValue(n).toInt();
    settings.inputMethod = session.inputMethod;
    settings.automaticCode = session.autoArchiveCode;
    return settings;
}

SaveOutcome SystemSettingsService::save(const SystemSettings& settings)
{
    Session& session = Session::current();
    // Built before the transaction starts, so the same list is both written and later put into the
    // session.
    const QStringList values = valuesWith(settings);
    Connection& connection = m_data.connection();
    try {
        Transaction transaction(connection);
        DataSet rows;
        connection.load(QStringLiteral("select * from KeyValue order by F_ID"), rows);
        const int id = rows.fieldIndex(QStringLiteral("F_ID"));
        const int value = rows.fieldIndex(QStringLiteral("F_Value"));
        Differences differences;
        // Only rows that exist are written, at most fifteen, and row n in F_ID order gets value
        // n+1. Every row is updated even when unchanged; Differences records only the changed
        // ones.
        for (int row = 0; row < rows.recordCount() && row < kStoredValues; ++row) {
            differences.add(QString::number(row + 1), rows.text(row, value), values[row]);
            connection.execute(QStringLiteral("update KeyValue set F_Value = :value where F_ID = :id"),
                               {{QStringLiteral("value"), values[row]}, {QStringLiteral("id"), rows.intValue(row, id)}});
        }
        // The two switches are compared with the session, not with the database, because they live
        // in config.ini.
        differences.add(kInputMethodLabel, session.inputMethod, settings.inputMethod);
        differences.add(kAutomaticCodeLabel, yesNo(session.autoArchiveCode), yesNo(settings.automaticCode));
        AuditLog::write(connection, {AdminTexts::kSettingsCaption, AdminTexts::kActionSave, AdminTexts::kSettingsCaption,
                                     differences.before.join(QLatin1Char('\n')), differences.after.join(QLatin1Char('\n'))});
        // The audit entry is written inside the same transaction, so it is stored exactly when the
        // values are.
        transaction.commit();
    } catch (const DbError& error) {
        // Returning here skips the session and config.ini updates below, so they never run ahead
        // of the database.
        return DataMessages::failedWrite(error);
    }
    session.systemValues = values;
    session.inputMethod = settings.inputMethod;
    session.autoArchiveCode = settings.automaticCode;
    // config.ini is written last, after the session, and only once the database has taken the
    // values.
    m_data.settings().writeString(QStringLiteral("Config"), QStringLiteral("CurImeName"), settings.inputMethod);
    m_data.settings().writeBool(QStringLiteral("sys"), QStringLiteral("bZDDAcode"), settings.automaticCode);
    return SaveOutcome::saved({});
}
