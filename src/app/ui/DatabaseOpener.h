#pragma once

#include <QString>

class TdmData;
class TfrmSplash;

// Opens the database named by the settings. A database held by another
// workstation is waited for and then offered again; a missing one is offered
// back from a complete copy that an interrupted run left beside it; a damaged
// one is refused with a word. Otherwise, and when the operator declines, he
// is asked for the data folder until an open succeeds or he cancels. Owns the
// splash window while it runs (destroyed while a dialog shows, made anew for
// each retry). Once the database is open, the work files that interrupted
// runs left in the data and backup folders are removed.
class DatabaseOpener {
public:
    DatabaseOpener(TdmData& data, TfrmSplash*& splash);

    // Sets and returns the data module's connected flag.
    bool open();

private:
    enum class Next { Opened, Retry, AskForFolder, GiveUp };

    Next tryOpen();
    Next offerRecoveryCopy(const QString& databaseFile);
    Next offerRetry(const QString& databaseFile);
    Next refuseDamaged(const QString& databaseFile);
    bool askForFolder();
    void removeSplash();
    void showNewSplash();
    void showLine(const QString& text);

    TdmData& m_data;
    TfrmSplash*& m_splash;
};

// The command that chooses the data folder for the next start.
void chooseNetworkDataFolder(TdmData& data);

// Waits for the check of the open database file, which runs while the
// operator logs in. A damaged file is reported, the connection closed and
// false returned: the program does not work on it.
bool confirmSoundDatabase(TdmData& data);
