/*
 * Lists the main window's reports and passes the chosen entry to MainReports for designing or
 * previewing. Each list row stands for one MainReports::Entry, and design and preview both go
 * through usableEntry, which gives -1 when nothing can be acted on.
 */
#include "reports/ui/TFrmReportGl.h"

#include "reports/ui/MainReports.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmReportGl::TFrmReportGl(MainReports& reports, QWidget* parent)
    : QDialog(parent), m_reports(reports), m_list(new QListWidget)
{
    setWindowTitle(QStringLiteral("报表管理器"));
    m_list->setObjectName(QStringLiteral("reportList"));
    // The rows are added in Entry order, so a row number can be cast back to its Entry.
    for (int entry = 0; entry < MainReports::EntryCount; ++entry)
        m_list->addItem(MainReports::caption(MainReports::Entry(entry)));
    auto* hint = new QLabel(QStringLiteral("要设计或预览报表，请先在列表框中选中后再操作"));
    hint->setWordWrap(true);
    auto* designButton = new QPushButton(QStringLiteral("设计"));
    designButton->setObjectName(QStringLiteral("designButton"));
    auto* previewButton = new QPushButton(QStringLiteral("预览"));
    previewButton->setObjectName(QStringLiteral("previewButton"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(designButton, &QPushButton::clicked, this, &TFrmReportGl::design);
    connect(previewButton, &QPushButton::clicked, this, &TFrmReportGl::preview);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click previews, the same as the preview button.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TFrmReportGl::preview);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(designButton);
    buttons->addWidget(previewButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(hint);
    resize(380, 260);
}

int TFrmReportGl::usableEntry() const
{
    // A current item can exist without being selected, so both are checked. Without archives,
    // nothing is designed or previewed.
    if (!m_reports.hasArchives() || !m_list->currentItem() || !m_list->currentItem()->isSelected())
        return -1;
    return m_list->currentRow();
}

void TFrmReportGl::design()
{
    const int entry = usableEntry();
    if (entry >= 0)
        m_reports.designReport(MainReports::Entry(entry));
}

void TFrmReportGl::preview()
{
    const int entry = usableEntry();
    if (entry >= 0)
        m_reports.showReport(MainReports::Entry(entry));
}
