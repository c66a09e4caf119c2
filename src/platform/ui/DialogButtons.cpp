/*
 * Creates the 确定 and 取消 buttons as children of owner and puts them, 确定 first, into a new box
 * layout without a parent, which the caller inserts into its own layout.
 */
#include "platform/ui/DialogButtons.h"

#include <QBoxLayout>
#include <QPushButton>

DialogButtons makeDialogButtons(QWidget* owner, bool okIsDefault, Qt::Orientation orientation)
{
    auto* ok = new QPushButton(QStringLiteral("确定"), owner);
    ok->setObjectName(QStringLiteral("btnOK"));
    if (okIsDefault)
        ok->setDefault(true);
    else
        ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), owner);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    // Horizontal rows start with a stretch that pushes both buttons to the right; vertical columns
    // get no stretch.
    auto* row = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (orientation == Qt::Horizontal)
        row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}
