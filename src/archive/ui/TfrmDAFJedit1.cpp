#include "archive/ui/TfrmDAFJedit1.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/AttachmentCopies.h"
#include "archive/ui/PickedArchiveGroup.h"
#include "db/DataModule.h"
#include "db/StatementList.h"
#include "db/Utilities.h"
#include "main/ui/MainIcons.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TfrmDAFJedit1::TfrmDAFJedit1(TdmData& data, StatementList& attachments, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::attachments(), data, std::make_unique<StatementEditedList>(attachments), parent),
      m_attachments(attachments),
      m_service(data),
      m_archive(new PickedArchiveGroup(data, this)),
      m_position(textBox("edtFilePos")),
      m_browse(new QToolButton(this)),
      m_open(new QPushButton(QStringLiteral("打开"), this)),
      m_name(textBox("edtFileName")),
      m_type(textBox("edtFileExt")),
      m_memo(memoBox("memo1")),
      m_person(codedList("cbEmpName", "empname")),
      m_entryDate(shownBox("edtEditDate"))
{
    setObjectName(QStringLiteral("frmDAFJedit1"));
    m_position->setReadOnly(true);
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
    addField(QStringLiteral("经 手 人："), m_person);
    addField(QStringLiteral("录入日期："), m_entryDate);
    finishLayout(m_archive, QStringLiteral("  档案附件记录  "));
    continuousBox()->setChecked(false);
    nameControl(QStringLiteral("archiveName"), m_archive->nameBox());

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_filePos", m_position}, {"F_fileName", m_name}, {"F_fileExt", m_type},
        {"F_memo1", m_memo},       {"F_empName", m_person}, {"F_editDate", m_entryDate},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    connect(m_browse, &QToolButton::clicked, this, &TfrmDAFJedit1::browse);
    connect(m_open, &QPushButton::clicked, this, &TfrmDAFJedit1::openAttachment);
    resize(720, 520);
}

QString TfrmDAFJedit1::caption(Mode mode) const
{
    return mode == Modify ? ArchiveTexts::kAttachmentModifyCaption : ArchiveTexts::kAttachmentAddCaption;
}

Record TfrmDAFJedit1::blankRecord() const
{
    Record record(table());
    record.set(QStringLiteral("F_empName"), Session::current().operatorName);
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

void TfrmDAFJedit1::recordShown(Mode mode, bool)
{
    m_newFile = false;
    if (mode == Modify && m_attachments.currentRow() >= 0)
        m_archive->show(PickedArchive::ofRow(m_attachments, m_attachments.currentRow()));
    else
        m_archive->clear();
    m_archive->codeBox()->setFocus();
}

void TfrmDAFJedit1::browse()
{
    const QString path = FileChooserSeam::get().openFile(ArchiveTexts::kChooseFileTitle, QStringLiteral("所有文件|*.*"), QString());
    if (path.isEmpty())
        return;
    m_position->setText(QDir::toNativeSeparators(path));
    m_name->setText(QFileInfo(path).fileName());
    m_type->setText(Utilities::extensionOf(path));
    m_newFile = true;
}

// The file where it came from, or else a copy of the stored content, read
// from the database only now.
void TfrmDAFJedit1::openAttachment()
{
    const QString position = m_position->text().trimmed();
    if (QFileInfo(position).isFile() || !isModifying()) {
        openWithDesktop(position);
        return;
    }
    const AttachmentCopies::Outcome copy =
        AttachmentCopies::extract(data().connection(), values().value(QStringLiteral("F_ID")).toLongLong(), m_name->text().trimmed());
    if (!copy.ok()) {
        ShowMess(copy.message, copy.messageKind);
        return;
    }
    openWithDesktop(copy.path);
}

SaveOutcome TfrmDAFJedit1::saveRecord(const Record& values)
{
    if (m_archive->nameBox()->text().trimmed().isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kPickedNameEmpty, QStringLiteral("archiveName"), MessNotice);
    AttachmentSaveRequest request{values, isModifying(), m_archive->groupKey(), m_newFile, fields().columns()};
    request.movesArchive = true;
    return m_service.save(request);
}
