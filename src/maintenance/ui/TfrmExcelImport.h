#pragma once

#include "db/DataSet.h"
#include "maintenance/ImportReview.h"

#include <QDialog>
#include <QSet>

#include <memory>

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TdmData;
class Workbook;

// The import wizard for a table ("t_Files"): choose the workbook, choose its
// sheet, match the table's fields to the sheet's columns, review and correct
// the rows, then write them all at once. Nothing reaches the database before
// the last step, and that step writes every row or none.
class TfrmExcelImport : public QDialog {
    Q_OBJECT
public:
    TfrmExcelImport(TdmData& data, const QString& table, QWidget* parent = nullptr);
    ~TfrmExcelImport() override;

    // Shows the wizard modally; true when it ended with a successful import.
    static bool import(TdmData& data, const QString& table, QWidget* parent);

    int step() const { return m_step; }
    QLineEdit* sampleBox() const { return m_sample; }
    QPushButton* sampleOpenButton() const { return m_openSample; }
    QLineEdit* sourceBox() const { return m_source; }
    QPushButton* sourceOpenButton() const { return m_openSource; }
    QComboBox* sheetBox() const { return m_sheets; }
    DataGrid* previewGrid() const { return m_preview; }
    QTableWidget* mappingGrid() const { return m_mapping; }
    DataGrid* reviewGrid() const { return m_review; }
    const DataSet& reviewRows() const { return m_reviewRows; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Whether the review marks the cell (a value that does not fit its field).
    bool isMarked(int row, int field) const;

    // The review grid's context menu.
    void batchModify();
    void deleteSelectedRows();

    void reject() override;

private:
    QWidget* buildPreparationPage();
    QWidget* buildSourcePage();
    QWidget* buildMappingPage();
    QWidget* buildReviewPage();
    void next();
    void back();
    void runStep();
    void showPage(int page);
    bool openWorkbook();
    void loadSheet(const QString& sheet);
    void loadMapping();
    void buildReview();
    void writeReview();
    QVector<ImportField> chosenMapping() const;
    void markProblems(const QVector<ImportReview::Problem>& problems);
    void showProblems(const QVector<ImportReview::Problem>& problems);
    void remarkRow(int row);
    void openSample();
    void chooseSource();
    RowProgress beginWork(qint64 total);
    void endWork();

    TdmData& m_data;
    QString m_table;
    int m_step = 0;
    std::unique_ptr<Workbook> m_workbook;
    DataSet m_sheet;
    QVector<ImportField> m_fields; // the mapping as read from cfg_import
    std::unique_ptr<ImportReview> m_reviewRules;
    DataSet m_reviewRows;
    QSet<quint64> m_marks; // bookmark and field of each value that does not fit
    bool m_working = false;
    bool m_stopRequested = false;

    QLabel* m_pageTitle;
    QStackedWidget* m_pages;
    QLineEdit* m_sample;
    QPushButton* m_openSample;
    QLineEdit* m_source;
    QPushButton* m_openSource;
    QComboBox* m_sheets;
    DataGrid* m_preview;
    QTableWidget* m_mapping;
    DataGrid* m_review;
    QLabel* m_problemLine;
    QProgressBar* m_progress;
    QPushButton* m_stop;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
};
