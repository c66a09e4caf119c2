/*
 * Lists the tables the data-clearing window can empty and runs the chosen deletions. The position
 * of each choice is the index that ticked and tickedAlong use, and clear runs the ticked
 * statements in list order inside one transaction.
 */
#include "maintenance/DataClearing.h"

#include "db/Connection.h"

namespace DataClearing {

const QVector<Choice>& choices()
{
    static const QVector<Choice> kChoices{
        {QStringLiteral("档案资料"), QStringLiteral("delete from t_Files")},
        {QStringLiteral("档案借阅记录"), QStringLiteral("delete from t_JYrec")},
        {QStringLiteral("档案图片"), QStringLiteral("delete from t_TPrec")},
        {QStringLiteral("档案附件记录"), QStringLiteral("delete from t_FJrec")},
        {QStringLiteral("档案业务提醒"), QStringLiteral("delete from t_TXrec ")},
        {QStringLiteral("档案类型"), QStringLiteral("delete from t_treeCode ")},
        {QStringLiteral("选项设置"), QStringLiteral("delete from t_code ")},
    };
    return kChoices;
}

QVector<int> tickedAlong(int choice)
{
    // Only choice 0 ticks others: tickedAlong(0) gives 1 to 4, and any other choice gives none.
    return choice == 0 ? QVector<int>{1, 2, 3, 4} : QVector<int>{};
}

void clear(Connection& connection, const QVector<bool>& ticked)
{
    Transaction transaction(connection);
    for (int i = 0; i < choices().size(); ++i) {
        // ticked.value(i) is false past the vector's end, so a short vector leaves the later
        // choices unticked.
        if (ticked.value(i))
            connection.execute(choices()[i].statement);
    }
    // Commit is reached only after every ticked statement ran without throwing.
    transaction.commit();
}

}
