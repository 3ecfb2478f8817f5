// The demo month's timesheet exported to a workbook, read back and drawn as
// a picture of its cells (bold where the workbook has bold), for a person to
// look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_export shots
#include "app/application.h"
#include "ui/spreadsheet.h"
#include "forms/pay/Unit19.h"
#include "tests/shots/shots_support.h"
#include "tests/support/xlsxread.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    QString file;
    TSpreadsheet::opener() = [&file](const QString &f) {
        file = f;
        return true;
    };
    ui::setModalHandler([](QDialog *d) {
        if (d->objectName() == QLatin1String("Form19"))
            Form19->Button5Click();
        return int(QDialog::Rejected);
    });
    const QDate today = QDate::currentDate();
    Form19->openFor(today.month(), today.year());

    const xlsx::Sheet s = xlsx::read(file);
    const int cols = 33, rows = qMax(s.rows, 2);
    const auto width = [&s](int c) { return int(qMax(3.0, s.widths.value(c, 8.0)) * 7); };
    int total = 0;
    for (int c = 1; c <= cols; ++c)
        total += width(c);
    QImage img(total + 1, rows * 22 + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int r = 1; r <= rows; ++r) {
        int x = 0;
        for (int c = 1; c <= cols; ++c) {
            QString col;
            for (int n = c; n > 0; n = (n - 1) / 26)
                col.prepend(QChar('A' + (n - 1) % 26));
            const xlsx::Cell cell = s.cells.value(col + QString::number(r));
            const QRect box(x, (r - 1) * 22, width(c), 22);
            p.setPen(QColor(208, 208, 208));
            p.drawRect(box);
            QFont f(QStringLiteral("DejaVu Sans"), 9);
            f.setBold(cell.bold);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(box.adjusted(3, 0, -3, 0), (cell.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       cell.text);
            x += width(c);
        }
    }
    p.end();
    img.save(shots::folder() + QStringLiteral("/export-01-timesheet.png"));
    return 0;
}
