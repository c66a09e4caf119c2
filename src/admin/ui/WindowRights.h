#pragma once

class QWidget;

// The operator's rights on a window: actions and menus are found under a root
// widget by object name and shown or hidden.
namespace Rights {

// Sets the visibility of every governed command, of the developer box and
// the audit trail (the administrator's alone), the top-level menus, the dependent entries and the approval buttons for the
// current operator (Session::current()).
void apply(QWidget* root);

// Sets the detail pane's sort, column choice, layout save and export entries
// again from the rights 204, 205, 206 and 301; run when the pane is switched.
void applyToDetailPane(QWidget* root);

}
