/*
 * Runs one statement typed by an administrator on the data module's connection and shows what came
 * back: a short feedback text and, when the statement returned rows, a grid over those rows. The
 * grid is bound once to the dialog's own data set, which each run refills, and it stays hidden
 * until a run returns rows.
 */
#include "maintenance/ui/TDlgZhiXingSQL.h"

#include "db/DataModule.h"
#include "maintenance/SqlConsole.h"
#include "platform/ui/DataGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDlgZhiXingSQL::TDlgZhiXingSQL(TdmData& data, QWidget* parent)
    : QDialog(parent),
      m_data(data),
      m_statement(new QPlainTextEdit(this)),
      m_result(new QPlainTextEdit(this)),
      m_grid(new DataGrid(this)),
      m_run(new QPushButton(QStringLiteral("执行"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("项目备注"));
    m_statement->setObjectName(QStringLiteral("memoSQL"));
    m_result->setObjectName(QStringLiteral("memoResult"));
    m_grid->setObjectName(QStringLiteral("gridRows"));
    m_run->setObjectName(QStringLiteral("btnRun"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_result->setReadOnly(true);
    // The grid reads m_rows, the same set that SqlConsole::run fills, so no rebinding is needed
    // after a run.
    m_grid->setDataSet(&m_rows);
    m_grid->hide();
    // With auto-default off, neither button becomes the default that Enter would press.
    m_run->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* pages = new QTabWidget(this);
    pages->addTab(buildPage(), QStringLiteral(" SQL语句 "));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(640, 560);

    connect(m_run, &QPushButton::clicked, this, &TDlgZhiXingSQL::runStatement);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TDlgZhiXingSQL::buildPage()
{
    auto* page = new QWidget(this);
    auto* statementGroup = new QGroupBox(QStringLiteral(" 需要执行的SQL语句 "), page);
    (new QVBoxLayout(statementGroup))->addWidget(m_statement);
    auto* resultGroup = new QGroupBox(QStringLiteral(" 执行反馈结果 "), page);
    auto* resultLayout = new QVBoxLayout(resultGroup);
    resultLayout->addWidget(m_result);
    resultLayout->addWidget(m_grid, 1);
    m_result->setMaximumHeight(90);
    auto* hint = new QLabel(QStringLiteral("SQL代码复制->粘贴到上面的文本框中，点执行按纽得到结果"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(statementGroup, 2);
    layout->addWidget(hint);
    layout->addWidget(resultGroup, 3);
    return page;
}

void TDlgZhiXingSQL::runStatement()
{
    const SqlConsole::Result result = SqlConsole::run(m_data.connection(), m_statement->toPlainText(), m_rows);
    // A run that did not happen leaves the previous feedback and grid as they were.
    if (!result.ran)
        return;
    m_result->setPlainText(result.text);
    // After a statement that changes rows, the grid is hidden again and only the feedback text
    // remains.
    m_grid->setVisible(result.returnedRows);
}
