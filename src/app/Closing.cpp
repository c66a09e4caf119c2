/*
 * Asks the closing questions: whether to quit, and whether to back up the data before closing.
 */
#include "app/Closing.h"

#include "app/AppTexts.h"
#include "maintenance/Backup.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

namespace Closing {

// True only for an explicit Yes; any other answer keeps the program running.
bool confirmQuit()
{
    return ShowMess(AppTexts::kQuitQuestion, MessQuestion) == MessYes;
}

void offerBackup(TdmData& data, int frequency)
{
    // The backup question is asked only when Backup::questionDue says it is due for this frequency
    // on today's date.
    if (!Backup::questionDue(frequency, clockToday()))
        return;
    if (ShowMess(AppTexts::kBackupOnClosing, MessQuestion) == MessYes)
        Backup::automatic(data);
}

}
