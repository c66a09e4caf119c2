/*
 * Checks that the main window's named actions reach their handlers. Each command is triggered
 * through the fixture, and the test checks which modal dialog class opens, which messages the
 * scripted seams record, or what the list and database hold afterwards. modalOpenedBy depends on a
 * zero-delay timer that runs inside the dialog's own modal loop. It records the dialog's class
 * name and rejects the dialog so trigger() can return. Report windows are replaced by a recorder,
 * so previews are counted rather than shown.
 */
#include "main/ui/MainFixture.h"

#include "reports/engine/ReportEngine.h"
#include "reports/ui/ReportWindows.h"

#include <QTimer>

namespace {

class WiringTest : public MainWindowTest {
protected:
    // The class of the modal window a command opens (cancelled at once), or empty.
    QString modalOpenedBy(const char* actionName)
    {
        QString opened;
        // The timer is queued before trigger() because a modal dialog blocks until it is closed.
        // The timer runs inside that nested loop, finds the dialog as the active modal widget and
        // rejects it. When a command opens no modal dialog, trigger() returns first and the result
        // is empty.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        action(actionName)->trigger();
        return opened;
    }
};

}

TEST_F(WiringTest, NewModifyAndCopyOpenTheArchiveEditor)
{
    addArchive({.code = "0001", .name = "甲"});
    showWindow();
    for (const char* command : {"Action201", "Action202", "Action207"})
        EXPECT_EQ(modalOpenedBy(command), QStringLiteral("TfrmDangAnEdit")) << command;
}

TEST_F(WiringTest, TheStatisticsCommandsOpenTheirWindows)
{
    showWindow();
    EXPECT_EQ(modalOpenedBy("Action401"), QStringLiteral("TfrmDAstatCx"));
    EXPECT_EQ(modalOpenedBy("Action403"), QStringLiteral("TfrmDAJYdetailTJ"));
    EXPECT_EQ(modalOpenedBy("Action404"), QStringLiteral("TfrmDAFJdetailTJ"));
    EXPECT_EQ(modalOpenedBy("Action405"), QStringLiteral("TfrmDATXdetailTJ"));
    // A statistics command that showed a message box instead of its window would leave a recorded
    // message here.
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(WiringTest, DeleteRemovesTheCurrentArchiveAfterYes)
{
    addArchive({.code = "0001", .name = "甲"});
    addArchive({.code = "0002", .name = "乙"});
    showWindow();
    window->archives().first();
    // The first delete is answered No, so both archives must stay. The second is answered Yes and
    // removes the current row, which first() placed on 0001.
    seams.messages.answers = {MessNo};
    action("Action203")->trigger();
    EXPECT_EQ(listedCodes(), QStringList({"0001", "0002"}));

    seams.messages.answers = {MessYes};
    action("Action203")->trigger();
    EXPECT_EQ(listedCodes(), QStringList({"0002"}));
    EXPECT_EQ(data.integerValue("select count(*) from t_Files"), 1);
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 1 个"));
}

namespace {

class RecordedReportWindows : public ReportWindows {
public:
    void preview(const ReportEngine& engine) override { previewed << engine.templateName(); }
    void design(const ReportEngine&, const QString& path) override { designed << path; }
    void printPreview(const GridPrintout&) override {}
    QStringList previewed;
    QStringList designed;
};

}

TEST_F(WiringTest, TheOutputMenuPreviewsTheArchiveReportsOnlyForANonEmptyList)
{
    // The seam takes ownership through unique_ptr. The raw pointer is kept only to read what was
    // recorded, and install(nullptr) at the end drops the recorder.
    auto* windows = new RecordedReportWindows;
    ReportWindowsSeam::install(std::unique_ptr<ReportWindows>(windows));
    showWindow();
    // On an empty list, none of these five report commands may reach preview.
    for (const char* command : {"Action303", "Action304", "Action305", "Action306", "ActionLabels"})
        action(command)->trigger();
    EXPECT_TRUE(windows->previewed.isEmpty()) << "an empty list shows nothing";

    addArchive({.code = "0001", .name = "甲"});
    // queryArchiveList reloads the list, so the archive added after showWindow is listed before
    // the commands run again.
    window->queryArchiveList();
    for (const char* command : {"Action303", "Action304", "Action305", "Action306", "ActionLabels"})
        action(command)->trigger();
    EXPECT_EQ(windows->previewed.size(), 5);
    // Action302 opens the TFrmReportGl dialog rather than a preview, so it is checked on its own
    // and is not part of the five counted previews.
    EXPECT_EQ(modalOpenedBy("Action302"), QStringLiteral("TFrmReportGl"));
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join(" | ").toStdString();
    ReportWindowsSeam::install(nullptr);
}

TEST_F(WiringTest, TheAdministrationCommandsOpenTheirWindows)
{
    showWindow();
    const std::pair<const char*, const char*> commands[] = {
        {"Action101", "TFrmUserInfo"}, {"Action103", "TfrmOperGl"},   {"Action104", "TFrmCodeMan"},
        {"Action106", "TfrmZDYset"},   {"ToolAuditLog", "TfrmAuditLog"}, {"HelpAbout", "TfrmAboutInfo"},
    };
    for (const auto& [command, window] : commands)
        EXPECT_EQ(modalOpenedBy(command), QString::fromLatin1(window)) << command;
    EXPECT_TRUE(seams.messages.messages.empty()) << "none of them is a pending command any more";
}

TEST_F(WiringTest, TheMaintenanceCommandsOpenTheirWindowsAndCompact)
{
    showWindow();
    const std::pair<const char*, const char*> commands[] = {
        {"Action501", "TfrmExcelImport"}, {"Action502", "TFrmDataClear"}, {"Action503", "TFrmDataBack"}, {"Action32", "TDlgZhiXingSQL"},
    };
    for (const auto& [command, window] : commands)
        EXPECT_EQ(modalOpenedBy(command), QString::fromLatin1(window)) << command;
    EXPECT_TRUE(seams.messages.messages.empty()) << "none of them is a pending command any more";

    // Compaction must report success with exactly one message and leave the connection open for
    // the rest of the session.
    action("Action504")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList{"压缩数据库成功！"});
    EXPECT_TRUE(data.connection().isOpen());

    // With a different operator name, the console command opens no dialog, and modalOpenedBy
    // returns an empty string.
    Session::current().operatorName = QStringLiteral("clerk");
    EXPECT_EQ(modalOpenedBy("Action32"), QString()) << "the console is the administrator's alone";
}
