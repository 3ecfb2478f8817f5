#pragma once
// Reads back the first sheet of an .xlsx file as tests check it: each cell's
// text, whether it is a number, whether it is bold, and the column widths.
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace xlsx {

struct Cell {
    QString text;
    bool number = false;
    bool bold = false;
};

struct Sheet {
    QHash<QString, Cell> cells;    // by address: "A1", "AG3"
    QHash<int, double> widths;     // by column from 1
    int rows = 0;
    bool ok = false;
};

inline QByteArray entry(unzFile zip, const char *name)
{
    QByteArray out;
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return out;
    char buf[65536];
    int n;
    while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0)
        out.append(buf, n);
    unzCloseCurrentFile(zip);
    return out;
}

// The sheet's cells; a cell with a style is bold (the exports' only format).
inline Sheet read(const QString &file)
{
    Sheet sheet;
    unzFile zip = unzOpen(file.toLocal8Bit().constData());
    if (!zip)
        return sheet;
    const QByteArray xml = entry(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);
    QXmlStreamReader r(xml);
    QString address;
    Cell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("col")) {
            const int from = r.attributes().value(QLatin1String("min")).toInt();
            const int to = r.attributes().value(QLatin1String("max")).toInt();
            for (int c = from; c <= to; ++c)
                sheet.widths[c] = r.attributes().value(QLatin1String("width")).toDouble();
        } else if (r.isStartElement() && r.name() == QLatin1String("row")) {
            sheet.rows = qMax(sheet.rows, r.attributes().value(QLatin1String("r")).toInt());
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            address = r.attributes().value(QLatin1String("r")).toString();
            cell = Cell();
            const QString style = r.attributes().value(QLatin1String("s")).toString();
            cell.bold = !style.isEmpty() && style != QLatin1String("0");
            cell.number = r.attributes().value(QLatin1String("t")).isEmpty();
        } else if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            cell.text += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            sheet.cells.insert(address, cell);
        }
    }
    sheet.ok = !r.hasError() && !xml.isEmpty();
    return sheet;
}

} // namespace xlsx
