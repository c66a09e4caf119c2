#pragma once

#include "db/EditedList.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TdmData;

// What the settings window stores.
struct SystemSettings {
    QStringList captions;   // system values 1 to 11, as typed
    QVector<int> decimals;  // system values 12 to 14: decimals of quantities, prices, amounts
    QString inputMethod;    // the default Chinese input method
    bool automaticCode = false;
};

// The system values in KeyValue (the n-th row in F_ID order holds value n)
// and the two switches of config.ini. Saving writes the first fifteen rows in
// one transaction with the audit entry; the session and config.ini take the
// new values only once they are stored.
class SystemSettingsService {
public:
    explicit SystemSettingsService(TdmData& data);

    // The settings the session holds now.
    static SystemSettings current();
    SaveOutcome save(const SystemSettings& settings);

    static constexpr int kCaptions = 11;
    static constexpr int kStoredValues = 15;

private:
    TdmData& m_data;
};
