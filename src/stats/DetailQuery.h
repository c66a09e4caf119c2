#pragma once

#include "db/GridColumn.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

struct Session;

// The query-statistics windows over the records of all archives (borrowings,
// attachments, reminders): one design each, telling the window's table,
// statement head, date pairs, criteria and their controls, columns, report
// template, export title and layout name. The windows differ only in this.

// A date pair "自 … 至 …" on one column.
struct DetailDatePair {
    QString label;   // "借阅日期："
    QString column;  // "jy.F_JYdate"
    int row = 0;     // the criteria row it begins
};

// How a criterion's box is filled.
enum class CriterionBox {
    Text,        // a text box
    Class,       // a text box with the classification picker
    CodedList,   // an editable drop-down filled from a coded list each time it gets the focus
    Department,  // an editable drop-down prepared by the operator's department restriction
};

enum class CriterionMatch { Contains, StartsWith };

struct DetailCriterion {
    QString objectName; // "edtCode"
    QString label;      // "档案编号："
    QString lead;       // "And c.F_code Like "
    CriterionMatch match = CriterionMatch::Contains;
    CriterionBox box = CriterionBox::Text;
    QString codedList;  // t_code.F_type of a CodedList box
    int row = 0;        // criteria row, 0 to 3
};

struct DetailQueryDesign {
    QString objectName;   // "frmDAJYdetailTJ"
    QString caption;
    QString keyExpression; // "jy.F_ID"
    QString head;          // up to and including "Where (1=1) "
    QVector<DetailDatePair> datePairs;  // statement order
    QVector<DetailCriterion> criteria;  // statement order
    QVector<GridColumn> columns;
    QString templateName;  // "frDAJYdetailTj"
    int periodPair = 0;    // the date pair whose period the reports print
    QString exportTitle;
    QString layoutName;
};

// What the operator entered: one range per date pair (a bound is there when
// its picker is ticked) and one text per criterion, in the design's order.
struct DetailQueryValues {
    struct Range {
        std::optional<QDate> from;
        std::optional<QDate> to;
    };
    QVector<Range> dates;
    QStringList texts;
};

namespace DetailQueryDesigns {

const DetailQueryDesign& borrowings();
const DetailQueryDesign& attachments();
const DetailQueryDesign& reminders();

// The head, the department restriction on the archive ("c."), each ticked
// date bound, each criterion whose trimmed text is not empty, and
// "Order By c.F_code". Typed values go through SqlText.
QString statement(const DetailQueryDesign& design, const DetailQueryValues& values, const Session& session);

}
