/*
 * Group box that shows one archive chosen through TDlgDangAnXz. The constructor builds the code
 * row and nine read-only boxes in a two-column grid. pick runs the picker and passes its choice to
 * show. show copies every field into the boxes and records the group key; clear does the same with
 * a default PickedArchive.
 */
#include "archive/ui/PickedArchiveGroup.h"

#include "archive/ui/TDlgDangAnXz.h"
#include "platform/ui/ProgramIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

PickedArchiveGroup::PickedArchiveGroup(TdmData& data, QWidget* parent)
    : QGroupBox(QStringLiteral("  档案信息  "), parent),
      m_data(data),
      m_code(new QLineEdit(this)),
      m_pick(new QToolButton(this)),
      m_classification(box("edtDAtype")),
      m_name(box("edtDAname")),
      m_filingDate(box("edtGDdate")),
      m_copies(box("edtDAnum", true)),
      m_lent(box("edtJCnum", true)),
      m_securityLevel(box("edtBMjibie")),
      m_storagePlace(box("edtCFaddress")),
      m_department(box("edtGDdept")),
      m_filedBy(box("edtGDemp"))
{
    setObjectName(QStringLiteral("grpArchive"));
    m_code->setObjectName(QStringLiteral("edtDAcode"));
    m_pick->setObjectName(QStringLiteral("btnPickArchive"));
    m_pick->setIcon(programIcon(QStringLiteral("edit-find")));
    m_pick->setToolTip(QStringLiteral("档案选择"));
    auto* grid = new QGridLayout(this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_pick);
    // These rows follow the code row in index order, two to a grid row.
    const std::pair<const char16_t*, QWidget*> rows[] = {
        {u"档案分类：", m_classification}, {u"档案名称：", m_name},        {u"归档日期：", m_filingDate},
        {u"档案份数：", m_copies},         {u"借    出：", m_lent},          {u"保密级别：", m_securityLevel},
        {u"存放地点：", m_storagePlace},   {u"归档部门：", m_department},   {u"归 档 人：", m_filedBy},
    };
    grid->addWidget(new QLabel(QStringLiteral("档案编号："), this), 0, 0, Qt::AlignRight);
    grid->addLayout(codeRow, 0, 1);
    int index = 1;
    for (const auto& [label, control] : rows) {
        // Index 1 goes to row 0, column 2 (beside the code); index 2 to row 1, column 0; index 9
        // to row 4, column 2.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf16(label), this), row, column, Qt::AlignRight);
        grid->addWidget(control, row, column + 1);
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(m_pick, &QToolButton::clicked, this, &PickedArchiveGroup::pick);
    clear();
}

// Every box is read-only and aqua; only the copies and lent boxes stay in the tab order.
QLineEdit* PickedArchiveGroup::box(const char* name, bool inTabOrder)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    if (!inTabOrder)
        box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: aqua; }"));
    return box;
}

void PickedArchiveGroup::show(const PickedArchive& archive)
{
    // The group key comes from the shown archive, so clear() also resets it to a default
    // PickedArchive's key.
    m_groupKey = archive.groupKey;
    m_code->setText(archive.code);
    m_classification->setText(archive.classification);
    m_name->setText(archive.name);
    m_filingDate->setText(archive.filingDate);
    // Counts are numbers in PickedArchive and are shown as decimal text.
    m_copies->setText(QString::number(archive.copies));
    m_lent->setText(QString::number(archive.lent));
    m_securityLevel->setText(archive.securityLevel);
    m_storagePlace->setText(archive.storagePlace);
    m_department->setText(archive.department);
    m_filedBy->setText(archive.filedBy);
}

void PickedArchiveGroup::clear()
{
    PickedArchive none;
    show(none);
}

void PickedArchiveGroup::pick()
{
    // When the picker is cancelled or has no row, the boxes keep their current archive; window()
    // makes the top-level window the picker's parent.
    if (const std::optional<PickedArchive> chosen = TDlgDangAnXz::pick(m_data, window()))
        show(*chosen);
}
