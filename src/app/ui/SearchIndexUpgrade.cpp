/*
 * Checks the archive search index when the database is opened. If the index is already current,
 * nothing is shown. Otherwise ensure() builds it while a modal progress dialog shows how far it
 * has got in thousandths. The dialog's cancel button sets a flag that ensure reads. A cancelled
 * build leads to a notice, and a DbError is reported with the index-failure text; neither stops
 * the program.
 */
#include "app/ui/SearchIndexUpgrade.h"

#include "app/AppTexts.h"
#include "db/ArchiveSearchIndex.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QProgressDialog>

void bringSearchIndexUpToDate(TdmData& data)
{
    Connection& connection = data.connection();
    try {
        if (ArchiveSearchIndex::isCurrent(connection))
            return;
        // The scale is 0 to 1000 so that progress is shown in thousandths. For example, done 3 of
        // total 4 gives 3 * 1000 / 4 = 750.
        QProgressDialog progress(AppTexts::kBuildingSearchIndex, AppTexts::kCancel, 0, 1000);
        progress.setWindowTitle(AppTexts::kApplicationTitle);
        progress.setWindowModality(Qt::ApplicationModal);
        // With a minimum duration of 0 the dialog shows at once. Without auto close and auto
        // reset, reaching 1000 neither hides nor resets it before ensure returns.
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        CancelFlag cancel = false;
        QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });
        progress.show();
        const auto outcome = ArchiveSearchIndex::ensure(
            connection,
            [&progress](qint64 done, qint64 total) {
                // The product is worked out in qint64 before dividing, so large counts do not
                // overflow. A total of 0 shows 0 instead of dividing by zero.
                progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
                // Processing events here lets the cancel click be delivered while the build runs.
                QApplication::processEvents();
            },
            &cancel);
        progress.close();
        if (outcome == ArchiveSearchIndex::Outcome::Cancelled)
            ShowMess(AppTexts::kSearchIndexPostponed, MessNotice);
    } catch (const DbError& error) {
        DataMessages::report(error, AppTexts::kSearchIndexFailed);
    }
}
