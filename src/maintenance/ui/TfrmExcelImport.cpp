/*
 * Imports rows of a spreadsheet into a table through a four-page wizard: choosing the source file,
 * previewing one of its sheets, mapping the table's import fields to sheet columns, and reviewing
 * the converted rows before they are written. m_step follows the page; next and back move it and
 * run that step, and a step past the review page writes the rows and accepts the dialog when they
 * were written. Long work runs on the GUI thread between beginWork and endWork, and the progress
 * callback pumps events so the stop and cancel buttons can set m_stopRequested. Values that do not
 * convert are marked red in the review, keyed by row bookmark and field, and are re-checked as
 * cells are edited.
 */
#include "maintenance/ui/TfrmExcelImport.h"

#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/ui/TDLGeditCurList.h"
#include "maintenance/ImportWriter.h"
#include "maintenance/MaintenanceTexts.h"
#include "maintenance/SheetTable.h"
#include "platform/Desktop.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "reports/workbook/WorkbookFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Captions of the four pages, indexed by the page number passed to showPage.
const char16_t* const kPageCaptions[] = {u" 数据准备 ", u" 源 文 件 ", u" 对应字段 ", u" 结果预览 "};
constexpr int kColumnWidth = 75;
const QColor kMarkColour(255, 205, 205);

// Paints the cells of values that do not fit their field on a red ground.
class MarkedCellDelegate : public QStyledItemDelegate {
public:
    // marked decides for each cell. It is called on every paint, so it must stay cheap.
    MarkedCellDelegate(std::function<bool(const QModelIndex&)> marked, QObject* parent)
        : QStyledItemDelegate(parent), m_marked(std::move(marked))
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The ground is filled before the default painting so that the cell's text is drawn over
        // it.
        if (m_marked(index))
            painter->fillRect(option.rect, kMarkColour);
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    std::function<bool(const QModelIndex&)> m_marked;
};

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Packs a row bookmark and a field index into one set key, with the field in the low 16 bits. For
// example, bookmark 3 and field 2 give 3·65536 + 2 = 196610. Keys stay distinct only while field
// indexes are below 65536.
quint64 markKey(DataSet::Bookmark row, int field)
{
    return (quint64(row) << 16) | quint64(field);
}

}

TfrmExcelImport::TfrmExcelImport(TdmData& data, const QString& table, QWidget* parent)
    : QDialog(parent),
      m_data(data),
      m_table(table),
      m_pageTitle(new QLabel(this)),
      m_pages(new QStackedWidget(this)),
      m_sample(new QLineEdit(this)),
      m_openSample(new QPushButton(QStringLiteral("打开"), this)),
      m_source(new QLineEdit(this)),
      m_openSource(new QPushButton(QStringLiteral("打开"), this)),
      m_sheets(new QComboBox(this)),
      m_preview(new DataGrid(this)),
      m_mapping(new QTableWidget(this)),
      m_review(new DataGrid(this)),
      m_problemLine(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_stop(new QPushButton(QStringLiteral("停止"), this)),
      m_back(new QPushButton(QStringLiteral("上一步"), this)),
      m_next(new QPushButton(QStringLiteral("下一步"), this)),
      m_cancel(new QPushButton(QStringLiteral("取  消"), this))
{
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    m_pageTitle->setObjectName(QStringLiteral("lblPage"));
    QFont titleFont = m_pageTitle->font();
    titleFont.setBold(true);
    m_pageTitle->setFont(titleFont);
    // Pages are added in the order 0 to 3 that showPage and runStep use as indexes.
    m_pages->addWidget(buildPreparationPage());
    m_pages->addWidget(buildSourcePage());
    m_pages->addWidget(buildMappingPage());
    m_pages->addWidget(buildReviewPage());
    m_progress->setObjectName(QStringLiteral("pbWork"));
    m_stop->setObjectName(QStringLiteral("btnStop"));
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {m_openSample, m_openSource, m_stop, m_back, m_next, m_cancel})
        button->setAutoDefault(false);
    m_progress->hide();
    m_stop->hide();

    auto* work = new QHBoxLayout;
    work->addWidget(m_progress, 1);
    work->addWidget(m_stop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pageTitle);
    layout->addWidget(m_pages, 1);
    layout->addLayout(work);
    layout->addLayout(buttons);
    resize(760, 540);

    connect(m_next, &QPushButton::clicked, this, &TfrmExcelImport::next);
    connect(m_back, &QPushButton::clicked, this, &TfrmExcelImport::back);
    // Goes to the overridden reject, which turns cancel into a stop request while work is running.
    connect(m_cancel, &QPushButton::clicked, this, &TfrmExcelImport::reject);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
    connect(m_openSample, &QPushButton::clicked, this, &TfrmExcelImport::openSample);
    connect(m_openSource, &QPushButton::clicked, this, &TfrmExcelImport::chooseSource);
    showPage(0);
}

TfrmExcelImport::~TfrmExcelImport() = default;

bool TfrmExcelImport::import(TdmData& data, const QString& table, QWidget* parent)
{
    TfrmExcelImport wizard(data, table, parent);
    // True only when the rows were written, the one path that calls accept.
    return wizard.exec() == QDialog::Accepted;
}

// ---- pages ----

QWidget* TfrmExcelImport::buildPreparationPage()
{
    auto* page = new QWidget(this);
    m_sample->setObjectName(QStringLiteral("edtSample"));
    m_sample->setReadOnly(true);
    m_sample->setText(ProgramFolder::file(QStringLiteral("sample1.xls")));
    m_openSample->setObjectName(QStringLiteral("btnOpenSample"));
    m_source->setObjectName(QStringLiteral("edtSource"));
    m_openSource->setObjectName(QStringLiteral("btnOpenSource"));
    auto* welcome = new QLabel(QStringLiteral("欢迎使用Veltra数据导入向导"), page);
    QFont welcomeFont = welcome->font();
    welcomeFont.setPixelSize(20);
    welcomeFont.setBold(true);
    welcome->setFont(welcomeFont);
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(m_sample, 1);
    sampleRow->addWidget(m_openSample);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(m_openSource);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(welcome);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("您可以参考以下模版来制做导入源文件"), page));
    layout->addLayout(sampleRow);
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("请选择要导入的Excel源文件"), page));
    layout->addLayout(sourceRow);
    layout->addStretch();
    return page;
}

QWidget* TfrmExcelImport::buildSourcePage()
{
    auto* page = new QWidget(this);
    m_sheets->setObjectName(QStringLiteral("cbSheet"));
    m_preview->setObjectName(QStringLiteral("gridSheet"));
    m_preview->setDataSet(&m_sheet);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    sheetRow->addWidget(m_sheets, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(sheetRow);
    layout->addWidget(m_preview, 1);
    layout->addWidget(new QLabel(QStringLiteral("以上是要导入的数据，请检查是否有误！"), page));
    // Picking another sheet reloads the preview. A sheet that loads no columns sends the wizard
    // back to the first page.
    connect(m_sheets, &QComboBox::activated, this, [this](int index) {
        loadSheet(m_sheets->itemText(index));
        if (m_sheet.fieldCount() == 0) {
            m_step = 0;
            showPage(0);
        }
    });
    return page;
}

QWidget* TfrmExcelImport::buildMappingPage()
{
    auto* page = new QWidget(this);
    m_mapping->setObjectName(QStringLiteral("gridMapping"));
    m_mapping->setColumnCount(2);
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("源字段名"), QStringLiteral("对应的Excel字段")});
    m_mapping->horizontalHeader()->setStretchLastSection(true);
    m_mapping->setColumnWidth(0, 160);
    m_mapping->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_mapping, 1);
    layout->addWidget(note(QStringLiteral("“源字段名”是指在本系统资料中显示的字段名称（中文）\n"
                                          "“对应的Excel字段”是指在Excel表格中显示的第一行名称（中文）\n"
                                          "请从对应的Excel字段列表中选择相对应的项目来，匹配源字段；若没有对应的源字段，请把该源字段清为空白即可。"),
                          page));
    return page;
}

QWidget* TfrmExcelImport::buildReviewPage()
{
    auto* page = new QWidget(this);
    m_review->setObjectName(QStringLiteral("gridReview"));
    m_review->setDataSet(&m_reviewRows);
    m_review->setEditable(true);
    m_review->setMultiSelect(true);
    m_review->setItemDelegate(new MarkedCellDelegate(
        [this](const QModelIndex& index) {
            // Maps the view column to the data set's field by name, because grid columns need not
            // follow field order.
            return index.isValid() && index.column() < m_review->gridColumnCount()
                && isMarked(index.row(), m_reviewRows.fieldIndex(m_review->gridColumn(index.column()).fieldName));
        },
        m_review));
    m_review->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_review, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex clicked = m_review->indexAt(at);
        // A right click moves the current cell to the clicked spot, so batchModify acts on the
        // clicked column.
        if (clicked.isValid())
            m_review->setCurrentIndex(clicked);
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("批量修改当前所选列")), &QAction::triggered, this, &TfrmExcelImport::batchModify);
        connect(menu.addAction(QStringLiteral("删除当前指定所选行")), &QAction::triggered, this, &TfrmExcelImport::deleteSelectedRows);
        menu.exec(m_review->viewport()->mapToGlobal(at));
    });
    // Every edit, a batch change included, re-checks the whole row and updates its marks.
    connect(&m_reviewRows, &DataSet::valueChanged, this, [this](int row, int) { remarkRow(row); });
    m_problemLine->setObjectName(QStringLiteral("lblProblem"));
    m_problemLine->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_review, 1);
    layout->addWidget(m_problemLine);
    layout->addWidget(note(QStringLiteral("以上表格处于预览状态，未正式导入数据库中\n你可以在些表格中将各项补充完整\n"
                                          "要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键"
                                          "来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。\n"
                                          "对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。"),
                          page));
    return page;
}

// ---- steps ----

void TfrmExcelImport::next()
{
    // Work pumps events, so a click could arrive in the middle of it; such a click is ignored
    // rather than starting a second step.
    if (m_working)
        return;
    ++m_step;
    runStep();
}

void TfrmExcelImport::back()
{
    if (m_working)
        return;
    // Clamped so that back on the first page stays at step 0.
    m_step = std::max(0, m_step - 1);
    runStep();
}

void TfrmExcelImport::runStep()
{
    switch (m_step) {
    case 0:
        showPage(0);
        break;
    case 1:
        // A file that cannot be opened resets the step, so the next attempt starts from step 1
        // again.
        if (!openWorkbook()) {
            m_step = 0;
            showPage(0);
            return;
        }
        showPage(1);
        break;
    case 2:
        loadMapping();
        showPage(2);
        break;
    case 3:
        // The page is shown before the review is built so the progress appears over it. A stopped
        // build moves back to step 2.
        showPage(3);
        buildReview();
        break;
    default:
        // Step 4 or more. writeReview resets m_step to 3, so each further press of "完成" tries the
        // write again.
        writeReview();
        break;
    }
}

void TfrmExcelImport::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageTitle->setText(QString::fromUtf16(kPageCaptions[page]));
    m_back->setEnabled(page > 0);
    // On the last page the next button reads "完成", the step that writes.
    m_next->setText(page == 3 ? QStringLiteral("完成") : QStringLiteral("下一步"));
}

void TfrmExcelImport::reject()
{
    if (m_working) {
        // Cancel during work only asks the running loop to stop; the dialog stays open.
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
}

// ---- step 1: the workbook and its sheet ----

bool TfrmExcelImport::openWorkbook()
{
    const QString file = m_source->text().trimmed();
    // The sheet list and data are cleared first, so a failed open leaves nothing from an earlier
    // file.
    m_sheets->clear();
    m_sheet.clear();
    try {
        if (file.isEmpty())
            throw WorkbookError(MaintenanceTexts::kChooseSource);
        m_workbook = WorkbookFiles::open(file);
    } catch (const WorkbookError&) {
        m_workbook.reset();
        ShowMess(MaintenanceTexts::kChooseSource, MessNotice);
        return false;
    }
    m_sheets->addItems(m_workbook->sheetNames());
    // The first sheet is loaded at once; the others load when they are picked.
    m_sheets->setCurrentIndex(0);
    loadSheet(m_sheets->currentText());
    return m_sheet.fieldCount() > 0 || m_workbook;
}

void TfrmExcelImport::loadSheet(const QString& sheet)
{
    bool complete = false;
    const RowProgress progress = beginWork(0);
    try {
        // load returns false when the progress callback stopped it, and the workbook is then
        // dropped.
        complete = SheetTable::load(*m_workbook, sheet, m_sheet, progress);
    } catch (const WorkbookError&) {
        endWork();
        m_sheet.clear();
        m_workbook.reset();
        ShowMess(MaintenanceTexts::kChooseSource, MessNotice);
        return;
    }
    endWork();
    if (!complete) {
        m_workbook.reset();
        return;
    }
    // One preview column per sheet column, each titled by its text in the first row.
    QVector<GridColumn> columns;
    for (const Field& field : m_sheet.fields()) {
        GridColumn column;
        column.fieldName = field.name;
        column.title = field.name;
        column.width = kColumnWidth;
        columns << column;
    }
    m_preview->setColumns(columns);
}

// ---- step 2: the mapping ----

void TfrmExcelImport::loadMapping()
{
    try {
        m_fields = ImportMapping::load(m_data.connection(), m_table);
    } catch (const DbError& error) {
        DataMessages::report(error, DataMessages::kOpenFailed);
        m_fields.clear();
    }
    // The leading empty choice lets a field be left without a column.
    QStringList choices{QString()};
    for (const Field& field : m_sheet.fields())
        choices << field.name;
    m_mapping->setRowCount(static_cast<int>(m_fields.size()));
    QVector<GridColumn> reviewColumns;
    for (int row = 0; row < m_fields.size(); ++row) {
        auto* caption = new QTableWidgetItem(m_fields[row].caption);
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_mapping->setItem(row, 0, caption);
        auto* column = new QComboBox(m_mapping);
        column->setEditable(true);
        column->addItems(choices);
        // A proposal of cfg_import that names no column of this sheet is left
        // out, so that a sheet with fewer columns imports without clearing them.
        const QString proposal = m_fields[row].sheetColumn;
        // The column is matched on the trimmed name but shown as stored.
        column->setCurrentText(m_sheet.fieldIndex(proposal.trimmed()) >= 0 ? proposal : QString());
        m_mapping->setCellWidget(row, 1, column);

        // Review columns are keyed by each field's target field name and stay editable.
        GridColumn review;
        review.fieldName = m_fields[row].targetField;
        review.title = m_fields[row].caption;
        review.width = kColumnWidth;
        review.readOnly = false;
        review.alignment = Qt::AlignLeft;
        reviewColumns << review;
    }
    m_review->setColumns(reviewColumns);
}

QVector<ImportField> TfrmExcelImport::chosenMapping() const
{
    QVector<ImportField> fields = m_fields;
    for (int row = 0; row < fields.size(); ++row) {
        // The combo boxes are editable, so the text may be typed rather than picked.
        if (auto* column = qobject_cast<QComboBox*>(m_mapping->cellWidget(row, 1)))
            fields[row].sheetColumn = column->currentText();
    }
    return fields;
}

// ---- step 3: the review ----

void TfrmExcelImport::buildReview()
{
    DataSet shape;
    try {
        // The condition is never true, so this loads only the table's field layout, with no rows.
        m_data.connection().load(QStringLiteral("select * from ") + m_table + QStringLiteral(" where (1<>1)"), shape);
    } catch (const DbError& error) {
        DataMessages::report(error, DataMessages::kOpenFailed);
        return;
    }
    // The rules pair the chosen mapping with the table's fields. They are kept for converting
    // later edits and for the write.
    m_reviewRules = std::make_unique<ImportReview>(chosenMapping(), shape.fields());
    m_marks.clear();
    m_problemLine->clear();
    const RowProgress progress = beginWork(m_sheet.recordCount());
    const ImportReview::BuildResult built = m_reviewRules->build(m_sheet, m_reviewRows, progress);
    endWork();
    switch (built.result) {
    case ImportReview::Built::Stopped:
        m_step = 2;
        showPage(2);
        return;
    case ImportReview::Built::BadMapping:
        // A mapping that names a bad column shows that column and stays on the review page.
        ShowMess(MaintenanceTexts::fieldFailed(built.badColumn), MessFailure);
        return;
    case ImportReview::Built::Complete:
        break;
    }
    markProblems(built.problems);
    // showProblems needs at least one problem, which this check guarantees.
    if (!built.problems.isEmpty())
        showProblems(built.problems);
}

bool TfrmExcelImport::isMarked(int row, int field) const
{
    // Rows out of range and negative fields are never marked.
    return row >= 0 && row < m_reviewRows.recordCount() && field >= 0 && m_marks.contains(markKey(m_reviewRows.bookmark(row), field));
}

void TfrmExcelImport::markProblems(const QVector<ImportReview::Problem>& problems)
{
    // Replaces all marks; each problem's row position is turned into its bookmark here.
    m_marks.clear();
    for (const ImportReview::Problem& problem : problems)
        m_marks.insert(markKey(m_reviewRows.bookmark(problem.row), problem.field));
    m_review->viewport()->update();
}

void TfrmExcelImport::showProblems(const QVector<ImportReview::Problem>& problems)
{
    const ImportReview::Problem& first = problems.first();
    // first.row + 1 gives the one-based row number shown to the operator, and the count covers
    // every problem.
    const QString where = MaintenanceTexts::valueProblem(first.row + 1, m_reviewRules->caption(first.field), first.reason,
                                                         static_cast<int>(problems.size()));
    m_problemLine->setText(where);
    m_reviewRows.setCurrentRow(first.row);
    // The field may have no review column, in which case only the row is made current.
    const int column = m_review->columnOfField(m_reviewRules->target(first.field).name);
    if (column >= 0) {
        const QModelIndex cell = m_review->model()->index(first.row, column);
        m_review->setCurrentIndex(cell);
        m_review->scrollTo(cell);
    }
    ShowMess(MaintenanceTexts::fieldFailed(m_reviewRules->columnName(first.field)) + QLatin1Char('\r') + where, MessFailure);
}

void TfrmExcelImport::remarkRow(int row)
{
    if (!m_reviewRules)
        return;
    for (int field = 0; field < m_reviewRows.fieldCount(); ++field) {
        QVariant value;
        QString reason;
        const quint64 key = markKey(m_reviewRows.bookmark(row), field);
        // A null cell counts as fine. Any other text is marked when its conversion fails.
        if (m_reviewRows.isNull(row, field) || m_reviewRules->convert(field, m_reviewRows.text(row, field), &value, &reason))
            m_marks.remove(key);
        else
            m_marks.insert(key);
    }
    // The problem line is cleared only when no cell in any row is still marked.
    if (m_marks.isEmpty())
        m_problemLine->clear();
    m_review->viewport()->update();
}

void TfrmExcelImport::batchModify()
{
    if (m_review->selectionModel()->selectedRows().isEmpty()) {
        ShowMess(MaintenanceTexts::kSelectRowsFirst, MessNotice);
        return;
    }
    // Without a current cell the column is -1, which is taken as the first column.
    const int column = std::max(0, m_review->currentIndex().column());
    if (column >= m_review->gridColumnCount())
        return;
    const QString fieldName = m_review->gridColumn(column).fieldName;
    TDLGeditCurList dialog(this);
    const QString value = dialog.enterValue(fieldName);
    const int field = m_reviewRows.fieldIndex(fieldName);
    // An empty entry, such as from a cancelled dialog, changes nothing.
    if (value.isEmpty() || field < 0)
        return;
    // Each setValue re-marks its row through valueChanged.
    for (int row : m_review->selectedRows())
        m_reviewRows.setValue(row, field, value);
}

void TfrmExcelImport::deleteSelectedRows()
{
    QVector<int> rows;
    for (const QModelIndex& index : m_review->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty()) {
        // With no selection, only the current row is removed, after a confirmation.
        if (ShowMess(MaintenanceTexts::kDeleteCurrentRow, MessQuestion) == MessYes && m_reviewRows.currentRow() >= 0)
            m_reviewRows.removeRow(m_reviewRows.currentRow());
        return;
    }
    if (ShowMess(MaintenanceTexts::kDeleteSelectedRows, MessQuestion) == MessNo)
        return;
    // Rows are removed from the highest down so that earlier removals do not shift the rows still
    // to go. For example, selected rows 2 and 5 are removed as 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_reviewRows.removeRow(row);
    m_review->clearSelection();
}

// ---- step 4: writing ----

void TfrmExcelImport::writeReview()
{
    // Keeps the wizard on the review step whatever the write gives, so "完成" can be pressed again.
    m_step = 3;
    if (!m_reviewRules || m_reviewRows.recordCount() == 0) {
        ShowMess(MaintenanceTexts::kNothingToImport, MessNotice);
        return;
    }
    const RowProgress progress = beginWork(m_reviewRows.recordCount());
    const ImportWriter::Outcome outcome = ImportWriter::write(m_data.connection(), m_table, *m_reviewRules, m_reviewRows, progress);
    endWork();
    switch (outcome.result) {
    case ImportWriter::Result::Written:
        ShowMess(MaintenanceTexts::kImported, MessNotice);
        accept();
        return;
    case ImportWriter::Result::Cancelled:
        ShowMess(MaintenanceTexts::kImportCancelled, MessNotice);
        return;
    case ImportWriter::Result::BadValue: {
        QVector<ImportReview::Problem> problems = m_reviewRules->problems(m_reviewRows);
        // Falls back to the writer's own problem when re-checking all rows finds none, so
        // showProblems always gets at least one.
        if (problems.isEmpty())
            problems << outcome.problem;
        markProblems(problems);
        showProblems(problems);
        return;
    }
    case ImportWriter::Result::Failed:
        // A busy database adds that reason before the general failure.
        if (outcome.busy)
            ShowMess(DataMessages::kDatabaseBusy, MessRefusal);
        ShowMess(MaintenanceTexts::kImportFailed, MessFailure);
        return;
    }
}

// ---- buttons of the first page ----

void TfrmExcelImport::openSample()
{
    const QString sample = m_sample->text();
    // The sample is opened only when it exists as a file in the program's folder.
    if (!QFileInfo(sample).isFile()) {
        ShowMess(MaintenanceTexts::kSampleMissing, MessNotice);
        return;
    }
    openWithDesktop(sample);
}

void TfrmExcelImport::chooseSource()
{
    // The chooser starts in the folder of the path currently in the box.
    const QString chosen = FileChooserSeam::get().openFile(MaintenanceTexts::kSourceDialogTitle, MaintenanceTexts::kSourceFilter,
                                                           QFileInfo(m_source->text().trimmed()).absolutePath());
    if (!chosen.isEmpty())
        m_source->setText(chosen);
}

// ---- progress ----

RowProgress TfrmExcelImport::beginWork(qint64 total)
{
    m_working = true;
    m_stopRequested = false;
    // A total of 0 (unknown) still gives a range of 0 to 1, so the bar is never set to 0 to 0.
    m_progress->setRange(0, static_cast<int>(std::max<qint64>(total, 1)));
    m_progress->setValue(0);
    m_progress->show();
    m_stop->show();
    // Back, next and both open buttons are disabled, while cancel and stop stay usable.
    for (QPushButton* button : {m_back, m_next, m_openSample, m_openSource})
        button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the bar and the stop button appear before the work starts.
    QApplication::processEvents();
    return [this](qint64 done, qint64 of) {
        m_progress->setRange(0, static_cast<int>(std::max<qint64>(of, 1)));
        m_progress->setValue(static_cast<int>(done));
        // Pumping events here is what lets stop and cancel set m_stopRequested. The callback
        // returns false once either has been pressed.
        QApplication::processEvents();
        return !m_stopRequested;
    };
}

void TfrmExcelImport::endWork()
{
    QApplication::restoreOverrideCursor();
    m_progress->hide();
    m_stop->hide();
    for (QPushButton* button : {m_next, m_openSample, m_openSource})
        button->setEnabled(true);
    // Back follows the same rule as in showPage: enabled on every page but the first.
    m_back->setEnabled(m_pages->currentIndex() > 0);
    m_working = false;
}
