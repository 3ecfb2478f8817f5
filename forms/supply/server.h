#pragma once
// The supply screens write through the server's functions (stk_purchase.*),
// which lock, check and write; a refusal comes back as the error the user reads.
#include "data/dataset.h"

#include <QString>

namespace supply {

// Runs "select <call>" inside the current action and returns its value.
inline qint64 call(const QString &call)
{
    zdb::Query q;
    q.setSql(QStringLiteral("select ") + call + QStringLiteral(" as r"));
    q.open();
    return q.asInteger(QStringLiteral("r"));
}

} // namespace supply
