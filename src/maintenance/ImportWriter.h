#pragma once

#include "maintenance/ImportReview.h"

class Connection;

// Writing the rows of a review into the target table: all of them in one
// transaction, or none. Within it, the rows of this import that have neither
// code nor name are removed again, and the new archives are given their
// group key (F_mainID = F_ID); rows that were there before are not touched.
namespace ImportWriter {

enum class Result {
    Written,
    Cancelled, // the operator stopped it: nothing was written
    BadValue,  // a value does not fit its field (problem): nothing was written
    Failed,    // the database refused (reason): nothing was written
};

struct Outcome {
    Result result = Result::Written;
    qint64 rows = 0; // rows kept
    ImportReview::Problem problem;
    QString reason;
    bool busy = false; // Failed because another workstation held the database
};

// The statements that tidy this import's rows of t_Files (parameter :last,
// the highest F_ID before the import): the rows without code and name go,
// and every new archive without group key gets its F_ID as one; when the
// group keys were given with the rows, the last mends those that differ
// from F_ID.
QString removeEmptyStatement();
QString groupKeyStatement();
QString mendGroupKeysStatement();

Outcome write(Connection& connection, const QString& table, const ImportReview& review, const DataSet& rows,
              const RowProgress& progress);

}
