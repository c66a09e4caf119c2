/*
 * Builds the shipped report templates into a ReportDocument and finds them by name. Column helpers
 * describe each table column by title, source field, width weight, alignment, summing and format.
 * List templates stack a page header, one table and a footer through TemplateBuilder, while the
 * detail sheet, statistics and label templates also place bands and items on the document
 * directly. The catalogue pairs each name with its builder function; names, build and saveAll all
 * walk it in the same fixed order, and saveAll builds each template into a new document before
 * saving it.
 */
#include "reports/templates/DefaultTemplates.h"

#include "reports/engine/ReportItems.h"
#include "reports/templates/TemplateBuilder.h"

#include <QDir>

#include <functional>

namespace DefaultTemplates {

namespace {

using Column = TemplateBuilder::Column;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;

// ------------------------------------------------------------ columns

Column col(const QString& title, const QString& field, double weight, Qt::Alignment align = Qt::AlignLeft,
           bool summed = false, const QString& format = QString())
{
    // The braces follow Column's member order (title, field, weight, summed, format, align), which
    // differs from the parameter order here, so align goes last.
    return {title, field, weight, summed, format, align};
}

// The "#" field makes TemplateBuilder::table print the running line number instead of a source
// field.
Column number() { return col(QStringLiteral("序号"), QStringLiteral("#"), 4, kCentre); }
Column code() { return col(QStringLiteral("档案编号"), QStringLiteral("F_code"), 10); }
Column name() { return col(QStringLiteral("档案名称"), QStringLiteral("F_name"), 19); }
Column kind() { return col(QStringLiteral("档案分类"), QStringLiteral("F_DAtype"), 14); }
Column place() { return col(QStringLiteral("存放地点"), QStringLiteral("F_CFaddress"), 10); }
// Copies and lent are the only summed helpers, so a table gets sums in its summary row only where
// one of them is used.
Column copies() { return col(QStringLiteral("档案份数"), QStringLiteral("F_DAnum"), 6, kRight, true); }
Column lent() { return col(QStringLiteral("借出"), QStringLiteral("F_JCnum"), 5, kRight, true); }
// Dates show their day only (some columns hold a time as well).
Column date(const char16_t* title, const char* field)
{
    // The format is appended after a bar in the cell expression, as in
    // [frxDM.F_JYdate|yyyy-mm-dd]; every date column has weight 8 and is centred.
    return col(QString::fromUtf16(title), QLatin1String(field), 8, kCentre, false, QStringLiteral("yyyy-mm-dd"));
}
// Left-aligned, unsummed and unformatted; only the weight varies.
Column plain(const char16_t* title, const char* field, double weight) { return col(QString::fromUtf16(title), QLatin1String(field), weight); }

// Weights are relative: these eleven add up to 99, so the name column takes 19/99 of the table
// width.
QVector<Column> borrowingColumns()
{
    return {number(), code(), name(), place(), date(u"借阅日期", "F_JYdate"), plain(u"借阅部门", "F_JYdept", 8),
            plain(u"借阅人", "F_JYemp", 6), date(u"归还期限", "F_GHqiXian"), date(u"归还日期", "F_GHdate"),
            plain(u"批准人", "F_PZemp", 6), plain(u"备注", "F_memo1", 12)};
}

QVector<Column> attachmentColumns()
{
    return {number(), code(), name(), kind(), plain(u"文档位置", "F_filePos", 14), plain(u"文件名称", "F_fileName", 12),
            plain(u"文件类型", "F_fileExt", 6), plain(u"经手人", "F_empName", 6), date(u"录入日期", "F_editDate"),
            plain(u"备注", "F_memo1", 10)};
}

// The f_num column must stay at index 8, because frAwokeFx2 replaces columns[8] by position.
QVector<Column> dueColumns()
{
    return {number(), code(), name(), place(), date(u"借阅日期", "F_JYdate"), plain(u"借阅部门", "F_JYdept", 8),
            plain(u"借阅人", "F_JYemp", 6), date(u"归还期限", "F_GHqiXian"),
            col(QStringLiteral("过期天数"), QStringLiteral("f_num"), 6, kRight), plain(u"批准人", "F_PZemp", 6),
            plain(u"备注", "F_memo1", 10)};
}

QVector<Column> reminderColumns()
{
    return {number(), code(), name(), date(u"提醒日期", "F_awokeDate"), plain(u"提醒时间", "F_awokeTime", 7),
            plain(u"事务主题", "F_caption", 12), plain(u"详细描述", "F_memo1", 18), plain(u"录入人员", "F_operName", 7)};
}

// ------------------------------------------------------------ templates

void listReport(ReportDocument& d, const char16_t* title, const QString& source, const QVector<Column>& columns,
                bool period, bool landscape = true)
{
    // The builder's constructor calls newReport on the document before anything is added.
    TemplateBuilder b(d, QString::fromUtf16(title), landscape);
    // period adds the [memoDate] line under the title; the JYman, FJman and detailTj entries pass
    // true, the others false.
    b.pageHeader(period);
    b.table(source, columns);
    b.pageFooter();
}

void archiveList(ReportDocument& d)
{
    // This list reads frxMain rather than frxDM, and gets totals of copies and lent through their
    // summed helpers.
    listReport(d, u"当前档案列表", QStringLiteral("frxMain"),
               {number(), code(), name(), kind(), date(u"归档日期", "F_GDdate"), copies(), lent(),
                plain(u"保密级别", "F_BMjibie", 6), place(), plain(u"归档部门", "F_GDdept", 8), plain(u"归档人", "F_GDemp", 6)},
               false);
}

// The current archive in a block, then the records of one or all detail lists.
void archiveHeader(TemplateBuilder& b)
{
    // Fourteen pairs make seven lines of two, and F_memo1 fills a full-width memo row beneath
    // them.
    b.fieldBlock(QStringLiteral("frxMain"),
                 {{QStringLiteral("档案编号"), QStringLiteral("F_code")}, {QStringLiteral("档案名称"), QStringLiteral("F_name")},
                  {QStringLiteral("档案分类"), QStringLiteral("F_DAtype")}, {QStringLiteral("归档日期"), QStringLiteral("F_GDdate")},
                  {QStringLiteral("档案份数"), QStringLiteral("F_DAnum")}, {QStringLiteral("借    出"), QStringLiteral("F_JCnum")},
                  {QStringLiteral("保密级别"), QStringLiteral("F_BMjibie")}, {QStringLiteral("存放地点"), QStringLiteral("F_CFaddress")},
                  {QStringLiteral("归档部门"), QStringLiteral("F_GDdept")}, {QStringLiteral("归 档 人"), QStringLiteral("F_GDemp")},
                  {QStringLiteral("电子文档"), QStringLiteral("F_DZpath")}, {QStringLiteral("文件大小"), QStringLiteral("F_DZdx")},
                  {QStringLiteral("录入日期"), QStringLiteral("F_editDate")}, {QStringLiteral("审 批 人"), QStringLiteral("F_SHemp")}},
                 QStringLiteral("F_memo1"));
}

// Unlike the list columns, these omit code and name, which the archive block above shows.
QVector<Column> detailBorrowings()
{
    return {number(), date(u"借阅日期", "F_JYdate"), plain(u"借阅部门", "F_JYdept", 9), plain(u"借阅人", "F_JYemp", 7),
            date(u"归还期限", "F_GHqiXian"), date(u"归还日期", "F_GHdate"), plain(u"批准人", "F_PZemp", 7), plain(u"备注", "F_memo1", 14)};
}

QVector<Column> detailAttachments()
{
    return {number(), plain(u"文件名称", "F_fileName", 14), plain(u"文件位置", "F_filePos", 16), plain(u"文件类型", "F_fileExt", 6),
            plain(u"经手人", "F_empName", 7), date(u"编辑日期", "F_editDate"), plain(u"备注", "F_memo1", 12)};
}

QVector<Column> detailReminders()
{
    return {number(), date(u"提醒日期", "F_awokeDate"), plain(u"提醒时间", "F_awokeTime", 7), plain(u"事务主题", "F_caption", 12),
            plain(u"详细描述", "F_memo1", 18), date(u"编辑日期", "F_editDate"), plain(u"录入人员", "F_operName", 7)};
}

void oneDetail(ReportDocument& d, const char16_t* title, const QVector<Column>& columns, const QString& source)
{
    // Detail sheets use a portrait page, unlike the list reports.
    TemplateBuilder b(d, QString::fromUtf16(title), false);
    b.pageHeader(false);
    archiveHeader(b);
    // The caption is the title minus its first four characters plus 记录: 当前档案借阅 gives 借阅, then
    // 借阅记录.
    b.table(source, columns, QString::fromUtf16(title).mid(4) + QStringLiteral("记录"));
    b.pageFooter();
}

void detailSheet(ReportDocument& d)
{
    TemplateBuilder b(d, QStringLiteral("当前档案详单"), false);
    b.pageHeader(false);
    archiveHeader(b);
    // With withTotals false, detail tables get no summary band, so no row count or sums.
    b.table(QStringLiteral("frxDetail1"), detailBorrowings(), QStringLiteral("借阅记录"), false);
    // The scanned pages, two side by side with their names.
    const int head = b.band(BandKind::ColumnHeader, 9);
    // The caption matches the table captions: size 10.5, bold, left-aligned.
    b.text(head, QRectF(0, 2, b.width(), 6), QStringLiteral("档案扫描"), 10.5, Qt::AlignLeft | Qt::AlignVCenter, true);
    const int images = b.band(BandKind::MasterData, 72, QStringLiteral("frxDetail2"));
    d.setBandProperty(images, QStringLiteral("columns"), 2);
    // Each image cell is half the width less 4, so the two cells side by side leave a gap. The
    // picture is 62 high, and its name sits at 64–70 in the 72-high band.
    const double cell = b.width() / 2 - 4;
    // Picture and barcode items take a bare source.field, while text items put the same reference
    // in brackets.
    ReportItem picture = ReportItems::picture(QRectF(0, 1, cell, 62), QStringLiteral("frxDetail2.F_HTimage"));
    picture.frame = FrameAll;
    d.addItem(images, picture);
    b.text(images, QRectF(0, 64, cell, 6), QStringLiteral("[frxDetail2.F_FileName]"), 9, Qt::AlignCenter);
    b.table(QStringLiteral("frxDetail3"), detailAttachments(), QStringLiteral("档案附件"), false);
    b.table(QStringLiteral("frxDetail4"), detailReminders(), QStringLiteral("档案提醒"), false);
    b.pageFooter();
}

void statistics(ReportDocument& d)
{
    TemplateBuilder b(d, QStringLiteral("档案统计分析"), false);
    const int header = b.band(BandKind::PageHeader, 26);
    // Four equal columns: the grouping name, then the three counts at w, 2w and 3w.
    const double w = b.width() / 4;
    const int head = b.band(BandKind::ColumnHeader, 7);
    // The two objects the window writes are named first, so that the names
    // given to the other objects never repeat theirs.
    ReportItem title = ReportItems::text(QRectF(0, 10, b.width(), 8), QStringLiteral("档案统计分析"), 13, Qt::AlignCenter);
    title.name = QStringLiteral("Memo1"); // the window writes the chart title here
    title.font.bold = true;
    d.addItem(header, title);
    ReportItem mode = ReportItems::cell(QRectF(0, 0, w, 7), QStringLiteral("名称"));
    mode.name = QStringLiteral("Memo2"); // the window writes the grouping (存放地点, …) here
    mode.font.bold = true;
    mode.fill = QColor(0xe6, 0xe6, 0xe6);
    d.addItem(head, mode);
    // Header layout inside the 26-high band: company name at 0–9, title at 10–18, period at 19–24.
    b.text(header, QRectF(0, 0, b.width(), 9), QStringLiteral("[sCurKHname]"), 16, Qt::AlignCenter, true);
    b.text(header, QRectF(0, 19, b.width(), 5), QStringLiteral("[memoDate]"), 9, Qt::AlignCenter);
    const char16_t* titles[] = {u"档案数", u"档案份数", u"借出"};
    const char* fields[] = {"F_num", "F_DAnum", "F_JCnum"};
    for (int i = 0; i < 3; ++i) {
        ReportItem cell = ReportItems::cell(QRectF(w * (i + 1), 0, w, 7), QString::fromUtf16(titles[i]));
        cell.font.bold = true;
        cell.fill = QColor(0xe6, 0xe6, 0xe6);
        d.addItem(head, cell);
    }
    // frxDM supplies the rows; each row gets a name cell here and the three count cells in the
    // loop below.
    const int rows = b.band(BandKind::MasterData, 6, QStringLiteral("frxDM"));
    ReportItem nameCell = ReportItems::cell(QRectF(0, 0, w, 6), QStringLiteral("[frxDM.F_name]"));
    nameCell.align = Qt::AlignLeft | Qt::AlignVCenter;
    d.addItem(rows, nameCell);
    // The tall summary band holds the totals row at 0–7 and the pie chart at 12–97.
    const int summary = b.band(BandKind::Summary, 100);
    ReportItem total = ReportItems::cell(QRectF(0, 0, w, 7), QStringLiteral("合计"));
    total.font.bold = true;
    d.addItem(summary, total);
    for (int i = 0; i < 3; ++i) {
        ReportItem cell = ReportItems::cell(QRectF(w * (i + 1), 0, w, 6), QStringLiteral("[frxDM.%1]").arg(QLatin1String(fields[i])));
        cell.align = Qt::AlignRight | Qt::AlignVCenter;
        d.addItem(rows, cell);
        // Each total sums the same field its row cell shows, e.g. [SUM(frxDM.F_num)] under F_num.
        ReportItem sum = ReportItems::cell(QRectF(w * (i + 1), 0, w, 7), QStringLiteral("[SUM(frxDM.%1)]").arg(QLatin1String(fields[i])));
        sum.align = Qt::AlignRight | Qt::AlignVCenter;
        d.addItem(summary, sum);
    }
    // The pie takes its slice labels from F_name and its sizes from F_num.
    d.addItem(summary, ReportItems::chart(QRectF(0, 12, b.width(), 85), ChartKind::Pie, QStringLiteral("frxDM"),
                                          QStringLiteral("F_name"), QStringLiteral("F_num")));
    b.pageFooter();
}

void labels(ReportDocument& d)
{
    TemplateBuilder b(d, QStringLiteral("档案标签"), false);
    const int label = b.band(BandKind::MasterData, 55, QStringLiteral("frxMain"));
    // Each frxMain row makes one label, and the band's columns property is set to 2 as in the
    // detail sheet's image band.
    d.setBandProperty(label, QStringLiteral("columns"), 2);
    // Label width is half the printable width less 3, so two frames fit with a gap.
    const double w = b.width() / 2 - 3;
    ReportItem border = ReportItems::frame(QRectF(0, 0, w, 52));
    border.lineWidth = 0.4;
    d.addItem(label, border);
    b.text(label, QRectF(2, 1, w - 4, 6), QStringLiteral("[sCurKHname]"), 9, Qt::AlignCenter, true);
    d.addItem(label, ReportItems::line(QPointF(2, 7.5), QPointF(w - 2, 7.5), 0.2));
    // The code text and the Code128 barcode span the left part (w − 30), and the 24-square QR code
    // sits at w − 26 beside them.
    b.text(label, QRectF(2, 8.5, w - 30, 7), QStringLiteral("[frxMain.F_code]"), 14, Qt::AlignLeft | Qt::AlignVCenter, true);
    d.addItem(label, ReportItems::barcode(QRectF(2, 16, w - 30, 15), QStringLiteral("frxMain.F_code"), BarcodeKind::Code128));
    d.addItem(label, ReportItems::barcode(QRectF(w - 26, 9, 24, 24), QStringLiteral("frxMain.F_code"), BarcodeKind::QrCode));
    const std::pair<const char16_t*, const char*> lines[] = {
        {u"名称：", "F_name"}, {u"分类：", "F_DAtype"}, {u"存放：", "F_CFaddress"}};
    for (int i = 0; i < 3; ++i) {
        // Rows sit at 33, 39 and 45, each 6 high, so the last ends at 51 inside the 52-high frame.
        const double y = 33 + i * 6;
        b.text(label, QRectF(2, y, 12, 6), QString::fromUtf16(lines[i].first), 9);
        b.text(label, QRectF(14, y, w - 16, 6), QStringLiteral("[frxMain.%1]").arg(QLatin1String(lines[i].second)), 9);
    }
}

// Built once on first call as a function-local static; its order is the order of names() and of
// saveAll.
const std::vector<std::pair<const char*, std::function<void(ReportDocument&)>>>& catalogue()
{
    static const std::vector<std::pair<const char*, std::function<void(ReportDocument&)>>> list = {
        {"frDAxiangQing", detailSheet},
        {"frDAjieYue", [](ReportDocument& d) { oneDetail(d, u"当前档案借阅", detailBorrowings(), QStringLiteral("frxDetail1")); }},
        {"frDAfuJian", [](ReportDocument& d) { oneDetail(d, u"当前档案附件", detailAttachments(), QStringLiteral("frxDetail3")); }},
        {"frDAlieBiao", archiveList},
        {"frDAJYman", [](ReportDocument& d) { listReport(d, u"档案借阅记录统计表", QStringLiteral("frxDM"), borrowingColumns(), true); }},
        {"frDAFJman", [](ReportDocument& d) { listReport(d, u"档案附件记录统计表", QStringLiteral("frxDM"), attachmentColumns(), true); }},
        {"frAwokeFx", [](ReportDocument& d) { listReport(d, u"到期归还档案", QStringLiteral("frxDM"), dueColumns(), false); }},
        {"frAwokeFx1", [](ReportDocument& d) { listReport(d, u"业务提醒", QStringLiteral("frxDM"), reminderColumns(), false); }},
        {"frAwokeFx2", [](ReportDocument& d) {
             // dueColumns puts f_num at index 8, the slot replaced below.
             QVector<Column> columns = dueColumns();
             // f_num counts the days to the due date, negative once overdue;
             // the format's own section for negatives shows them without sign.
             columns[8] = col(QStringLiteral("逾期天数"), QStringLiteral("f_num"), 6, kRight, false, QStringLiteral("0;0;0"));
             listReport(d, u"逾期未还档案", QStringLiteral("frxDM"), columns, false);
         }},
        {"frDAJYdetailTj", [](ReportDocument& d) {
             QVector<Column> columns = borrowingColumns();
             // Index 4 places the summed copies column after the storage place and before the
             // borrowing date, so this table also gets a copies total.
             columns.insert(4, copies());
             listReport(d, u"档案借阅查询统计表", QStringLiteral("frxDM"), columns, true);
         }},
        {"frDAFJdetailTj", [](ReportDocument& d) {
             QVector<Column> columns = attachmentColumns();
             // Here index 4 falls after the category and before the file location.
             columns.insert(4, copies());
             listReport(d, u"档案附件查询统计表", QStringLiteral("frxDM"), columns, true);
         }},
        {"frDATXdetailTj", [](ReportDocument& d) {
             QVector<Column> columns = reminderColumns();
             // Index 3 puts copies after the name; the entry date is then appended as the last
             // column.
             columns.insert(3, copies());
             columns << date(u"录入日期", "F_editDate");
             listReport(d, u"档案提醒查询统计表", QStringLiteral("frxDM"), columns, true);
         }},
        {"frStatFx", statistics},
        {"frDAbiaoQian", labels},
    };
    return list;
}

}

// Template names as written in the catalogue, in its order.
QStringList names()
{
    QStringList result;
    for (const auto& entry : catalogue())
        result << QLatin1String(entry.first);
    return result;
}

// A linear search with exact, case-sensitive matching; on an unknown name the document is left
// untouched.
bool build(const QString& name, ReportDocument& document)
{
    for (const auto& entry : catalogue()) {
        if (name == QLatin1String(entry.first)) {
            entry.second(document);
            return true;
        }
    }
    return false;
}

bool saveAll(const QString& folder, QString* reason)
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    for (const QString& name : names()) {
        // Each template gets a new document; the loop stops at the first failed save, and files
        // already written stay.
        ReportDocument document;
        // build's result is not checked, because every name here comes from the catalogue and so
        // always matches.
        build(name, document);
        if (!document.saveAs(QDir(folder).filePath(name + QStringLiteral(".fr3")), reason))
            return false;
    }
    return true;
}

}
