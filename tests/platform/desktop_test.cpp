/*
 * Checks openWithDesktop against a scripted desktop and message seam. An existing local file,
 * given as a path or as a file URL, is handed on as its local path; web and mail addresses are
 * handed on unchanged. Each of these returns true with no message. A path on another drive, a
 * missing file, an empty target, or a desktop that takes nothing returns false, opens nothing and
 * shows one notice naming the target.
 */
#include "platform/Desktop.h"
#include "support/Scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class OpenWithDesktop : public ::testing::Test {
protected:
    ScriptedSeams seams;
    QTemporaryDir folder;

    // Creates an empty file in the temporary folder and returns its path; the folder is removed
    // with the fixture.
    QString existingFile(const QString& name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
};

TEST_F(OpenWithDesktop, LocalFilesAreHandedOnAsFilesAndMissingOnesAreNamed)
{
    const QString readme = existingFile("readme.txt");
    // handedAs is what the desktop seam must receive. A file URL arrives as the plain local path.
    const struct {
        QString target;
        bool handed;
        QString handedAs;
    } cases[] = {
        {readme, true, readme},
        {QUrl::fromLocalFile(readme).toString(), true, readme},
        {"https://www.example.com/", true, "https://www.example.com/"},
        {"mailto:office@example.com", true, "mailto:office@example.com"},
        {"D:\\电子文档\\合同.doc", false, {}},
        {folder.filePath("gone.pdf"), false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // Both seams are cleared per case because their contents are compared whole.
        seams.desktop.opened.clear();
        seams.messages.clear();
        EXPECT_EQ(openWithDesktop(c.target), c.handed) << c.target.toStdString();
        if (c.handed) {
            EXPECT_EQ(seams.desktop.opened, QStringList({c.handedAs}));
            EXPECT_TRUE(seams.messages.messages.empty());
        } else {
            EXPECT_TRUE(seams.desktop.opened.isEmpty()) << c.target.toStdString();
            ASSERT_EQ(seams.messages.messages.size(), 1u);
            EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
            EXPECT_TRUE(seams.messages.messages[0].text.contains(c.target)) << seams.messages.messages[0].text.toStdString();
        }
    }
}

TEST_F(OpenWithDesktop, ADesktopThatTakesNothingIsReported)
{
    // The scripted desktop refuses everything here, so even an existing file gives false and a
    // notice.
    seams.desktop.opensDocuments = false;
    const QString readme = existingFile("readme.txt");
    EXPECT_FALSE(openWithDesktop(readme));
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_TRUE(seams.messages.messages[0].text.contains(readme));
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
}

}
