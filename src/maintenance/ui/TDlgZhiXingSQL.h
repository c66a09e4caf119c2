#pragma once

#include "db/DataSet.h"

#include <QDialog>

class DataGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TdmData;

// The administrator's statement console: one typed statement at a time on
// the shared connection. A result's rows are shown below the feedback, the
// first thousand of them; other statements report the rows they changed.
class TDlgZhiXingSQL : public QDialog {
    Q_OBJECT
public:
    explicit TDlgZhiXingSQL(TdmData& data, QWidget* parent = nullptr);

    QPlainTextEdit* statementBox() const { return m_statement; }
    QPlainTextEdit* resultBox() const { return m_result; }
    DataGrid* rowsGrid() const { return m_grid; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QWidget* buildPage();
    void runStatement();

    TdmData& m_data;
    DataSet m_rows;
    QPlainTextEdit* m_statement;
    QPlainTextEdit* m_result;
    DataGrid* m_grid;
    QPushButton* m_run;
    QPushButton* m_cancel;
};
