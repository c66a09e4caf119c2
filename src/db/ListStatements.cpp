/*
 * Rewrites a list's select statement by matching patterns on its text. Three regular expressions
 * recognise a leading "select", a leading "select * from" and an "order by" clause, and
 * lastOrderBy finds the last such clause outside single-quoted literals. keysOnly and firstRows
 * replace the "select * from" head, withoutOrder and orderedBy cut or extend the trailing order
 * clause, and overResults wraps a statement in an outer select. Statements not shaped as expected
 * come back unchanged, or empty from keysOnly.
 */
#include "db/ListStatements.h"

#include <QRegularExpression>
#include <QStringList>

namespace ListStatements {

namespace {

const QRegularExpression kSelect(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kSelectAll(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kOrderBy(QStringLiteral("\\s+order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);

// The position of the last "order by" outside string literals; -1 when none.
int lastOrderBy(const QString& statement, int* clauseStart = nullptr)
{
    // kOrderBy starts with whitespace and is anchored at the offset, so only whitespace positions
    // are tried; the last match wins. For "select * from T where n = 'x order by y' order by
    // f_name", the first clause lies inside the literal and is skipped, found is the space before
    // the second "order", and clauseStart is where "f_name" begins.
    int found = -1;
    bool inLiteral = false;
    for (int i = 0; i < statement.size(); ++i) {
        // A doubled quote inside a literal toggles twice, so the state stays right across it.
        if (statement[i] == QLatin1Char('\''))
            inLiteral = !inLiteral;
        if (inLiteral || !statement[i].isSpace())
            continue;
        const QRegularExpressionMatch match = kOrderBy.match(statement, i, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch()) {
            found = i;
            if (clauseStart)
                *clauseStart = static_cast<int>(match.capturedEnd());
        }
    }
    return found;
}

}

QString keysOnly(const QString& statement, const QString& keyColumn)
{
    const QRegularExpressionMatch match = kSelectAll.match(statement);
    if (!match.hasMatch())
        return {};
    // "select * from T where a=1 order by f_code" with key "F_ID" gives "select F_ID from T where
    // a=1 order by f_code"; the order clause is kept.
    return QStringLiteral("select ") + keyColumn + QStringLiteral(" from ") + statement.mid(match.capturedEnd());
}

QString withoutOrder(const QString& statement)
{
    const int at = lastOrderBy(statement);
    // Cutting at the whitespace before "order" leaves no trailing blank.
    return at < 0 ? statement : statement.left(at);
}

QString orderedBy(const QString& statement, const QString& sortKeys, const QString& keyColumn)
{
    QStringList keys;
    // Empty pieces are dropped, such as the one after the trailing comma of "f_name DESC,f_code
    // ASC,".
    for (const QString& key : sortKeys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = key.trimmed();
        if (!trimmed.isEmpty())
            keys << trimmed;
    }
    if (keys.isEmpty())
        return statement;
    int clause = 0;
    const int at = lastOrderBy(statement, &clause);
    // For "select * from T order by f_code", keys "f_name DESC," and key column "F_ID", the result
    // is "select * from T order by f_name DESC,f_code,F_ID": the statement's own order comes next
    // and the key column comes last, breaking any remaining ties.
    if (at >= 0)
        keys << statement.mid(clause).trimmed();
    keys << keyColumn;
    return withoutOrder(statement) + QStringLiteral(" order by ") + keys.join(QLatin1Char(','));
}

QString firstRows(const QString& statement, int rows)
{
    const QRegularExpressionMatch match = kSelectAll.match(statement);
    if (!match.hasMatch())
        return statement;
    // The count is put into the head in the "select top N" form; the rest of the statement follows
    // as it was.
    return QStringLiteral("select top %1 * from ").arg(rows) + statement.mid(match.capturedEnd());
}

bool namesColumns(const QString& statement)
{
    // False for "select * from …" and for text that does not begin with select.
    return kSelect.match(statement).hasMatch() && !kSelectAll.match(statement).hasMatch();
}

QString withoutTable(const QString& column)
{
    const int dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

QString overResults(const QString& statement)
{
    // "select c.F_code,jy.F_ID from C c join J jy order by jy.F_editdate DESC" becomes "select *
    // from (select c.F_code,jy.F_ID from C c join J jy) order by F_editdate DESC".
    QString result = QStringLiteral("select * from (") + withoutOrder(statement) + QLatin1Char(')');
    int clause = 0;
    if (lastOrderBy(statement, &clause) < 0)
        return result;
    QStringList terms;
    for (const QString& term : statement.mid(clause).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = term.trimmed();
        if (!trimmed.isEmpty())
            terms << withoutTable(trimmed);
    }
    return result + QStringLiteral(" order by ") + terms.join(QLatin1Char(','));
}

}
