#pragma once

#include "platform/Seam.h"

#include <QString>

class QWidget;
class TdmData;

// The advanced archive query behind the main window's "高级查找..." toggle:
// asks for the conditions and returns a complete select statement on t_Files,
// or an empty text when the operator cancelled.
class AdvancedQuery {
public:
    virtual ~AdvancedQuery() = default;
    virtual QString ask(TdmData& data, QWidget* parent) = 0;
};

// The archive query dialog, made anew for each search.
class DialogAdvancedQuery : public AdvancedQuery {
public:
    QString ask(TdmData& data, QWidget* parent) override;
};

using AdvancedQuerySeam = Seam<AdvancedQuery, DialogAdvancedQuery>;
