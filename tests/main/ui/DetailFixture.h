/*
 * Extends the main-window fixture with what the detail-pane tests need. Helpers insert borrowing,
 * reminder, attachment and picture rows for a main ID straight into their tables and return each
 * new F_ID. Image helpers build and encode test pictures. Other helpers drive the window as the
 * operator does: choosing a kind in lvDetailKinds, making another archive current, and running a
 * command to work inside its modal editor. Accessors reach each kind's rows, grid and remarks box
 * and the image tiles, and every lookup by object name records a failure when nothing is found.
 */
#pragma once

#include "main/DetailQueries.h"
#include "main/ui/ImageTiles.h"
#include "main/ui/MainFixture.h"

#include <QBuffer>
#include <functional>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

// The main window with detail records of its archives: rows added straight
// into the tables, the detail kind chosen in the kinds list as the operator
// does, and the pages' widgets at hand.
class DetailPaneTest : public MainWindowTest {
protected:
    // The defaults fill every date column, so a test sets only the fields it checks. The due and
    // returned defaults share one value.
    struct Borrowing {
        QString borrowed = QStringLiteral("2026-12-01");
        QString department;
        QString due = QStringLiteral("1900-08-14");
        QString returned = QStringLiteral("1900-08-14");
        QString approver;
        QString memo;
    };
    qint64 addBorrowing(qint64 mainID, const Borrowing& row)
    {
        data.connection().execute(
            "insert into t_JYrec(F_mainID,F_JYdate,F_JYdept,F_GHqiXian,F_GHdate,F_PZemp,F_memo1,F_editDate) "
            "values(:k,:d,:dept,:due,:ret,:pz,:memo,'2026-12-01')",
            {{"k", mainID}, {"d", row.borrowed}, {"dept", row.department}, {"due", row.due}, {"ret", row.returned},
             {"pz", row.approver}, {"memo", row.memo}});
        // The largest F_ID is the row just inserted, because the helpers insert one row at a time.
        return lastId("t_JYrec");
    }
    // The entry time and author default to fixed values, so only the reminder date and subject
    // need to be given.
    qint64 addReminder(qint64 mainID, const QString& date, const QString& subject, const QString& entered = "2026-12-01 08:00:00",
                       const QString& author = "王芳")
    {
        data.connection().execute("insert into t_TXrec(F_mainID,F_awokeDate,F_caption,F_editDate,F_operName) values(:k,:d,:c,:e,:o)",
                                  {{"k", mainID}, {"d", date}, {"c", subject}, {"e", entered}, {"o", author}});
        return lastId("t_TXrec");
    }
    // The position is left empty unless given, and the extension is always .txt. The content is
    // bound as the blob in F_fileOLE.
    qint64 addAttachment(qint64 mainID, const QString& name, const QByteArray& content, const QString& position = QString())
    {
        data.connection().execute(
            "insert into t_FJrec(F_mainID,F_fileName,F_filePos,F_fileExt,F_editDate,F_fileOLE) values(:k,:n,:p,'.txt','2026-12-02',:c)",
            {{"k", mainID}, {"n", name}, {"p", position}, {"c", content}});
        return lastId("t_FJrec");
    }
    // The bytes go into F_HTimage as given, so a test can store an encoded picture or bytes that
    // decode to nothing.
    qint64 addPicture(qint64 mainID, const QString& name, const QString& extension, const QByteArray& bytes)
    {
        data.connection().execute("insert into t_TPrec(F_mainID,F_FileName,F_FileExt,F_HTimage) values(:k,:n,:e,:b)",
                                  {{"k", mainID}, {"n", name}, {"e", extension}, {"b", bytes}});
        return lastId("t_TPrec");
    }
    qint64 lastId(const char* table) { return data.integerValue(QStringLiteral("select max(F_ID) from %1").arg(QLatin1String(table))); }

    // A picture of that size and colour, encoded in the format.
    static QImage picture(int width, int height, QColor colour = QColor(30, 90, 200))
    {
        // RGB32 has no alpha, so the fill is opaque and every pixel equals the colour.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        // The buffer writes into bytes. If saving fails, the format is named in the failure and
        // the bytes stay empty.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format)) << format;
        return bytes;
    }

    // Clicks the entry of the kinds list, as the operator chooses a kind.
    void chooseKind(const QString& entry)
    {
        auto* kinds = child<QListWidget>("lvDetailKinds");
        const QList<QListWidgetItem*> found = kinds->findItems(entry, Qt::MatchExactly);
        // This assert returns only from this helper, so a missing or doubled entry still leaves
        // the calling test to run on.
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        // The click lands at the item's centre in viewport coordinates, as a mouse click would.
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->visualItemRect(found[0]).center());
        // Lets the reactions queued by the click run before the test checks the panes.
        QCoreApplication::processEvents();
    }
    QStringList kindEntries() const
    {
        auto* kinds = child<QListWidget>("lvDetailKinds");
        QStringList entries;
        for (int i = 0; i < kinds->count(); ++i)
            entries << kinds->item(i)->text();
        return entries;
    }
    // Makes another archive current, as a click in the list does; the panes follow it.
    void selectArchive(int row)
    {
        // Setting the current row is enough for the detail panes to follow, and the events are
        // then processed so they do.
        window->archives().setCurrentRow(row);
        QCoreApplication::processEvents();
    }

    // Dereferences the window's row set for the kind, so the kind must have one.
    DataSet& rows(int kind) const { return *window->detailRows(kind); }
    DataGrid* grid(int kind) const { return window->detailGrid(kind); }
    // Kind 1 maps to memoDetail1, and any other kind maps to memoDetail4.
    QPlainTextEdit* remarks(int kind) const { return child<QPlainTextEdit>(kind == 1 ? "memoDetail1" : "memoDetail4"); }
    ImageTiles* tiles() const { return child<ImageTiles>("lvImages"); }
    QStringList gridColumnTexts(int kind, const char* field) const
    {
        DataGrid* g = grid(kind);
        // Rows are read from the grid's own data set, so the texts are the cells as the grid shows
        // them.
        const int column = g->columnOfField(QString::fromLatin1(field));
        QStringList texts;
        for (int row = 0; row < g->dataSet()->recordCount(); ++row)
            texts << g->cellText(row, column);
        return texts;
    }
    bool shown(const char* actionName) const { return action(actionName)->isVisible(); }

    // Runs the command; while its editor is open (and active, so that focus
    // checks hold), does what the operator does in it.
    template <typename Editor>
    void inEditor(const char* command, const std::function<void(Editor&)>& operate)
    {
        bool opened = false;
        // The handler is registered before the trigger because the editor's modal loop blocks
        // until it closes.
        whenModal<Editor>([&](Editor& editor) {
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            operate(editor);
            // If the operation left the editor open, it is rejected so the modal loop ends and the
            // trigger returns.
            if (editor.isVisible())
                editor.reject();
        });
        action(command)->trigger();
        // Fails when the command opened no editor of this type.
        EXPECT_TRUE(opened) << command;
    }
    template <typename T>
    static T* in(QWidget& editor, const char* name)
    {
        T* found = editor.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};
