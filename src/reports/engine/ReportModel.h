#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

// A report template: the page, the bands from top to bottom, and the objects
// of each band. Lengths are millimetres; an object's rectangle is relative to
// the top left corner of its band.

enum class BandKind {
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // above the rows of the data band that follows it, again on each new page
    GroupHeader,  // before each group of rows of the data band that follows it
    MasterData,   // once per row of its data source
    GroupFooter,  // after each group of the data band before it
    Summary,      // once, after the last data band
    PageFooter,   // at the bottom of every page
};

enum class ItemKind { Text, Picture, Line, Frame, CheckBox, Chart, Barcode };

enum class ChartKind { Pie, Bars };
enum class BarcodeKind { Code128, QrCode };

// Sides of a frame around an object.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportFont {
    QString family = QStringLiteral("宋体");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF rect;

    // Text: the text with [expressions]. Picture, check box, barcode: the
    // expression of the value (a field such as frxDetail2.F_HTimage).
    QString text;
    QString format;      // display format of the values of a text
    ReportFont font;
    QColor color = Qt::black;            // text, line and mark colour
    QColor fill;                         // background; invalid = none
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool stretch = false;                // grows to fit its text; then reaches the band's bottom
    int frame = FrameNone;               // FrameSide flags
    double lineWidth = 0.2;              // of frames and lines, mm
    QColor frameColor = Qt::black;

    QString file;                        // picture from a file (when the expression is empty)
    bool keepAspect = true;

    ChartKind chart = ChartKind::Pie;
    QString chartSource;                 // data source of the chart
    QString labelField;
    QString valueField;

    BarcodeKind barcode = BarcodeKind::Code128;
    bool showText = true;                // the human-readable line under a Code 128

    bool operator==(const ReportItem&) const = default;
};

struct ReportBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;
    QString source;            // master data: the data source's name
    QString condition;         // group header: the expression whose change starts a group
    int columns = 1;           // master data: rows side by side across the page (labels)
    bool startNewPage = false; // group header: each group on a page of its own
    QVector<ReportItem> items;

    bool operator==(const ReportBand&) const = default;
};

struct ReportPage {
    QString paper = QStringLiteral("A4");
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    bool operator==(const ReportPage&) const = default;
    // Paper size in millimetres, turned for landscape.
    QSizeF paperSize() const;
    QRectF printableRect() const; // inside the margins, in page millimetres
};

struct ReportVariable {
    QString name;
    QString value;
    bool operator==(const ReportVariable&) const = default;
};

struct VariableCategory {
    QString name;
    QVector<ReportVariable> variables;
    bool operator==(const VariableCategory&) const = default;
};

struct ReportTemplate {
    QString title;
    ReportPage page;
    QVector<VariableCategory> variables;
    QVector<ReportBand> bands;

    bool operator==(const ReportTemplate&) const = default;
    bool isEmpty() const { return bands.isEmpty(); }
    // The category "自定义变量" with sCurKHname and memoDate, both empty.
    static QVector<VariableCategory> customVariables();
    const ReportVariable* findVariable(const QString& name) const;
};

// The names used in the template text and in the designer.
namespace ReportNames {
QString bandKind(BandKind kind);      // "pageHeader"
bool bandKindFrom(const QString& name, BandKind* kind);
QString bandCaption(BandKind kind);   // "页眉"
QString itemKind(ItemKind kind);      // "text"
bool itemKindFrom(const QString& name, ItemKind* kind);
QString itemCaption(ItemKind kind);   // "文本"
inline const QString kCustomCategory = QStringLiteral("自定义变量");
}
