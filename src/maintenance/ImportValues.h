#pragma once

#include "db/DataSet.h"

#include <QString>
#include <QVariant>

// What a text of a sheet becomes in a field of the target table, as the
// field's type takes it: a text as it is (no wider than the field), a number
// as a number, a date in the stored form. An empty text gives the field's
// empty value: an empty text, no number, the stored empty date.
namespace ImportValues {

// False, with the reason, when the text does not fit the field.
bool convert(const Field& field, const QString& text, QVariant* value, QString* reason);

// Whether a field holds texts as they are (text and memo fields).
bool takesText(const Field& field);
// For those: whether a text in UTF-8 fits the field's width; the reason when not.
bool textFits(const Field& field, QByteArrayView utf8, QString* reason);

// The text a review shows for a converted value.
QString shownText(const Field& field, const QVariant& value);

}
