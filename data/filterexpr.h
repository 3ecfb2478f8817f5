#pragma once
// The client-side filter and sort texts that screens set on their lists:
//   filter: s_caption like 'Це%'   tp_cnt>0 and marka like '%x%' or s_nom like '%x%'
//           count>0 or reserve>0   id_nom=5   naimen=0   (and binds tighter than or)
//   sort:   marka, s_nom ASC       d_date DESC, s_person_caption ASC
#include "data/dataset.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace zdb {

struct FilterNode;

class Filter {
public:
    // Throws DbError for a text it cannot read.
    Filter(const QString &text, const QVector<Column> &columns);
    ~Filter();
    bool matches(const Result &result, int row) const;

private:
    std::unique_ptr<FilterNode> m_root;
};

class SortSpec {
public:
    struct Key { int column; bool descending; };
    // Throws DbError for an unknown column.
    SortSpec(const QString &text, const QVector<Column> &columns);
    const QVector<Key> &keys() const { return m_keys; }
    // Sorts the row indices (stable) by the keys.
    void apply(QVector<int> &rows, const Result &data) const;

private:
    QVector<Key> m_keys;
};

// Compares two cells of one kind: <0, 0, >0; NULL sorts first.
int compareCells(const QVariant &a, const QVariant &b, Kind kind);

} // namespace zdb
