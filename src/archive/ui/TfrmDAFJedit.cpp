#include "archive/ui/TfrmDAFJedit.h"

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
#include "platform/ui/WindowUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TfrmDAFJedit::TfrmDAFJedit(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::attachments(), data, attachments, archive, parent),
      m_service(data),
      m_position(textBox("edtFilePos")),
      m_browse(new QToolButton(this)),
      m_open(new QPushButton(QStringLiteral("打开"), this)),
      m_name(textBox("edtFileName")),
      m_type(textBox("edtFileExt")),
      m_memo(memoBox("memo1")),
      m_person(codedList("cbEmpName", "empname")),
      m_entryDate(shownBox("edtEditDate"))
{
    setObjectName(QStringLiteral("frmDAFJedit"));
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
    addField(QStringLiteral("业务人员："), m_person);
    addField(QStringLiteral("录入日期："), m_entryDate);
    finishLayout();

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_filePos", m_position}, {"F_fileName", m_name}, {"F_fileExt", m_type},
        {"F_memo1", m_memo},       {"F_empName", m_person}, {"F_editDate", m_entryDate},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    connect(m_browse, &QToolButton::clicked, this, &TfrmDAFJedit::browse);
    connect(m_open, &QPushButton::clicked, this, &TfrmDAFJedit::openAttachment);
    resize(680, 400);
}

QString TfrmDAFJedit::caption(Mode mode) const
{
    return mode == Modify ? ArchiveTexts::kAttachmentModifyCaption : ArchiveTexts::kAttachmentAddCaption;
}

Record TfrmDAFJedit::blankRecord() const
{
    Record record(table());
    record.set(QStringLiteral("F_empName"), Session::current().operatorName);
    // Shown with the time; the date alone is stored.
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

// A file chosen for one record is not carried over to the next one shown.
void TfrmDAFJedit::recordShown(Mode, bool)
{
    m_newFile = false;
    m_position->setFocus();
}

void TfrmDAFJedit::showEvent(QShowEvent* event)
{
    // No input method has been chosen in this run (only the settings window chooses one).
    Utilities::applyInputMethod(this, QString());
    ArchiveDetailEditor::showEvent(event);
}

void TfrmDAFJedit::browse()
{
    const QString path = FileChooserSeam::get().openFile(ArchiveTexts::kChooseFileTitle, QStringLiteral("所有文件|*.*"), QString());
    if (path.isEmpty())
        return;
    m_position->setText(QDir::toNativeSeparators(path));
    m_name->setText(QFileInfo(path).fileName());
    m_type->setText(Utilities::extensionOf(path));
    m_newFile = true;
}

void TfrmDAFJedit::openAttachment()
{
    const QString position = m_position->text().trimmed();
    // A new attachment has no stored content yet: only its file can be opened.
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

SaveOutcome TfrmDAFJedit::saveRecord(const Record& values)
{
    return m_service.save({values, isModifying(), archive().groupKey, m_newFile, fields().columns()});
}
