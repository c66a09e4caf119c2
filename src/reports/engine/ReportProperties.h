#pragma once

#include "reports/engine/ReportModel.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The properties of pages, bands and objects by name: the one list that the
// template file and the designer's property editor both go by. Values travel
// as QVariant: texts as QString, numbers as double, switches as bool, colours
// as "#rrggbb" (empty for none), choices as one of `choices`.
enum class PropertyType { Text, Memo, Number, Integer, Bool, Color, Choice };

template <typename Target>
struct PropertyInfo {
    QString key;     // the name in the template file
    QString caption; // the name in the property editor
    PropertyType type = PropertyType::Text;
    QStringList choices;
    bool alwaysWritten = false; // written even when it holds the default
    std::function<bool(const Target&)> appliesTo;
    std::function<QVariant(const Target&)> get;
    std::function<void(Target&, const QVariant&)> set;
};

namespace ReportProperties {

const QVector<PropertyInfo<ReportItem>>& item();
const QVector<PropertyInfo<ReportBand>>& band();
const QVector<PropertyInfo<ReportPage>>& page();

template <typename Target>
const PropertyInfo<Target>* find(const QVector<PropertyInfo<Target>>& list, const QString& key)
{
    for (const PropertyInfo<Target>& info : list) {
        if (info.key == key)
            return &info;
    }
    return nullptr;
}

// The properties that apply to the target, in list order.
template <typename Target>
QVector<const PropertyInfo<Target>*> of(const QVector<PropertyInfo<Target>>& list, const Target& target)
{
    QVector<const PropertyInfo<Target>*> result;
    for (const PropertyInfo<Target>& info : list) {
        if (!info.appliesTo || info.appliesTo(target))
            result << &info;
    }
    return result;
}

QString frameText(int frame);       // "LTRB" letters of the sides, "" for none
int frameFrom(const QString& text);
QString colorText(const QColor& color);
QColor colorFrom(const QString& text);

}
