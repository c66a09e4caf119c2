/*
 * Adds the attachment file fields to the archive detail editor and handles the browse and open
 * buttons. addFileFields creates the controls, lays them out and binds them to their t_FJrec
 * columns. browse fills position, name and type from a chosen file and sets m_newFile, which
 * hasNewFile reports to the saving code. openAttachment opens the file at its position, or for a
 * stored row extracts a copy of its content through AttachmentCopies.
 */
#include "archive/ui/AttachmentEditor.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/AttachmentCopies.h"
#include "db/DataModule.h"
#include "db/Utilities.h"
#include "main/ui/MainIcons.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

AttachmentEditor::AttachmentEditor(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::attachments(), data, attachments, archive, parent), m_service(data)
{
}

AttachmentEditor::AttachmentEditor(TdmData& data, std::unique_ptr<EditedList> attachments, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::attachments(), data, std::move(attachments), parent), m_service(data)
{
}

void AttachmentEditor::addFileFields(const QString& personLabel)
{
    // The controls are created in tab order; the position row also holds the browse and open
    // buttons.
    m_position = textBox("edtFilePos");
    m_browse = new QToolButton(this);
    m_open = new QPushButton(QStringLiteral("打开"), this);
    m_name = textBox("edtFileName");
    m_type = textBox("edtFileExt");
    m_memo = memoBox("memo1");
    m_person = codedList("cbEmpName", "empname");
    m_entryDate = shownBox("edtEditDate");

    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setIcon(MainIcons::icon(QStringLiteral("folder-open")));
    m_browse->setToolTip(ArchiveTexts::kChooseFileTitle);
    m_open->setObjectName(QStringLiteral("btnOpenFile"));
    m_open->setAutoDefault(false);
    auto* positionRow = new QHBoxLayout;
    positionRow->setSpacing(4);
    positionRow->addWidget(m_position, 1);
    positionRow->addWidget(m_browse);
    positionRow->addWidget(m_open);
    addField(QStringLiteral("文档位置："), positionRow);
    addField(QStringLiteral("文件名称："), m_name);
    addField(QStringLiteral("文件类型："), m_type);
    addField(QStringLiteral("备    注："), m_memo, 1);
    addField(personLabel, m_person);
    addField(QStringLiteral("录入日期："), m_entryDate);

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_filePos", m_position}, {"F_fileName", m_name}, {"F_fileExt", m_type},
        {"F_memo1", m_memo},       {"F_empName", m_person}, {"F_editDate", m_entryDate},
    };
    // Each column is bound to its control, so the editor's record and the boxes follow each other.
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    connect(m_browse, &QToolButton::clicked, this, &AttachmentEditor::browse);
    connect(m_open, &QPushButton::clicked, this, &AttachmentEditor::openAttachment);
}

QString AttachmentEditor::caption(Mode mode) const
{
    return mode == Modify ? ArchiveTexts::kAttachmentModifyCaption : ArchiveTexts::kAttachmentAddCaption;
}

Record AttachmentEditor::blankRecord() const
{
    Record record(table());
    // A new record is put under the current operator's name.
    record.set(QStringLiteral("F_empName"), Session::current().operatorName);
    // Shown with the time; the date alone is stored.
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

void AttachmentEditor::browse()
{
    const QString path = FileChooserSeam::get().openFile(ArchiveTexts::kChooseFileTitle, QStringLiteral("所有文件|*.*"), QString());
    // An empty path means the dialog was cancelled: the fields and m_newFile stay as they were.
    if (path.isEmpty())
        return;
    // The name is taken without its folder, and the type through Utilities::extensionOf.
    m_position->setText(QDir::toNativeSeparators(path));
    m_name->setText(QFileInfo(path).fileName());
    m_type->setText(Utilities::extensionOf(path));
    // Marks that a save of a change must read this file and replace the stored content.
    m_newFile = true;
}

void AttachmentEditor::openAttachment()
{
    const QString position = m_position->text().trimmed();
    // A new attachment has no stored content yet: only its file can be opened.
    if (QFileInfo(position).isFile() || !isModifying()) {
        openWithDesktop(position);
        return;
    }
    // The copy is keyed by the row's F_ID and named by the name box as it currently reads.
    const AttachmentCopies::Outcome copy =
        AttachmentCopies::extract(data().connection(), values().value(QStringLiteral("F_ID")).toLongLong(), m_name->text().trimmed());
    if (!copy.ok()) {
        // The outcome carries both the text and the kind of the message shown.
        ShowMess(copy.message, copy.messageKind);
        return;
    }
    openWithDesktop(copy.path);
}
