#pragma once

#include <QDialog>

class QLabel;

// "关于我们": the program's title line with its version, and the supplier's
// contact lines with a web link and a mail link.
class TfrmAboutInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutInfo(QWidget* parent = nullptr);

    static void showAbout(QWidget* parent);

    static inline const QString kMailAddress = QStringLiteral("service@veltra-soft.com.cn");
};
