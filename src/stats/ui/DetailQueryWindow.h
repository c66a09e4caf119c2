#pragma once

#include "platform/ui/ListWindow.h"
#include "stats/DetailQuery.h"

class DateBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// A query-statistics window over the records of all archives: criteria in
// four rows (date pairs, texts, drop-downs, the classification picker), a
// list that stays empty until "查询", its count after "记录数/", printing
// and report setup with the design's template, export with its title, and
// the stored layout under its name. The three windows differ only in their
// design (DetailQueryDesigns).
class DetailQueryWindow : public ListWindow {
    Q_OBJECT
public:
    // The "自" and "至" pickers of a date pair.
    DateBox* fromBox(int pair) const { return m_dates.value(pair).from; }
    DateBox* toBox(int pair) const { return m_dates.value(pair).to; }
    // The control of a criterion by its object name ("edtCode", "cbDept").
    QWidget* criterionBox(const QString& objectName) const;
    const DetailQueryDesign& design() const { return m_design; }
    // What the controls hold, as the statement reads it.
    DetailQueryValues values() const;

protected:
    DetailQueryWindow(TdmData& data, const DetailQueryDesign& design, QWidget* parent);

    BoundStatement listStatement() const override;
    void printList() override;
    void setUpReport() override;
    void firstShown() override;

    // Opens a window of the family modally, placed like the program's list windows.
    static void showModal(DetailQueryWindow& window);

private:
    struct DatePair {
        DateBox* from = nullptr;
        DateBox* to = nullptr;
    };
    QWidget* buildCriteria();
    void addDatePair(QGridLayout* grid, int pair);
    QWidget* makeCriterionBox(const DetailCriterion& criterion, QWidget* parent);
    QWidget* withPickButton(QLineEdit* text);

    const DetailQueryDesign& m_design;
    QVector<DatePair> m_dates;
    QVector<QWidget*> m_boxes; // one a criterion, in the design's order
};

// "档案借阅查询统计表": borrowings with their archives.
class TfrmDAJYdetailTJ : public DetailQueryWindow {
    Q_OBJECT
public:
    explicit TfrmDAJYdetailTJ(TdmData& data, QWidget* parent = nullptr);
    static void showWindow(TdmData& data, QWidget* parent);
};

// "档案附件查询统计表": attachments with their archives.
class TfrmDAFJdetailTJ : public DetailQueryWindow {
    Q_OBJECT
public:
    explicit TfrmDAFJdetailTJ(TdmData& data, QWidget* parent = nullptr);
    static void showWindow(TdmData& data, QWidget* parent);
};

// "档案提醒查询统计表": reminders with their archives.
class TfrmDATXdetailTJ : public DetailQueryWindow {
    Q_OBJECT
public:
    explicit TfrmDATXdetailTJ(TdmData& data, QWidget* parent = nullptr);
    static void showWindow(TdmData& data, QWidget* parent);
};
