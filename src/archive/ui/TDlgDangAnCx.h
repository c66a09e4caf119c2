#pragma once

#include "archive/ArchiveQuery.h"

#include <QDialog>

#include <array>

class DateBox;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TdmData;

// "档案查询对话框": criteria over almost every column of the archives,
// turned into one statement on "查询(&P)" (or Ctrl+S). The dialog runs no
// archive query itself; it is made anew for each search.
class TDlgDangAnCx : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDangAnCx(TdmData& data, QWidget* parent = nullptr);

    // Shows the dialog modally; the statement when the operator queried, an
    // empty text when he closed the dialog otherwise.
    QString Ask();

    // What the controls hold, as the statement reads it.
    ArchiveQueryCriteria criteria() const;
    QString statement() const;

    // One date row: its check box and its two pickers.
    struct DateRow {
        QCheckBox* check = nullptr;
        DateBox* from = nullptr;
        DateBox* to = nullptr;
    };
    const DateRow& dateRow(ArchiveQueryCriteria::DateRow row) const { return m_dates[row]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTextGroup();
    QWidget* buildDateGroup();
    void prepareBoxes();
    void prepareDates();
    bool handleKey(QObject* watched, const QKeyEvent* key);

    TdmData& m_data;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_type = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_place = nullptr;
    QComboBox* m_department = nullptr;
    QComboBox* m_filedBy = nullptr;
    QPlainTextEdit* m_remarks = nullptr;
    std::array<QLabel*, 5> m_customLabels{};
    std::array<QLineEdit*, 5> m_customTexts{};
    std::array<DateRow, ArchiveQueryCriteria::DateRowCount> m_dates{};
    QPushButton* m_query = nullptr;
    QPushButton* m_close = nullptr;
};
