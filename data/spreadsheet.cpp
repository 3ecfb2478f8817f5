/*
 * Writes tables to an .xlsx file through libxlsxwriter and then opens that file with the system's
 * handler. OpenExcel creates the workbook, WriteCell adds cells one at a time while it tracks the
 * widest text of each column, and ShowExcel sets the column widths, closes the file and passes it
 * to opener(). Book owns the workbook handle and closes it when it is destroyed, so an export
 * dropped before ShowExcel still has its file closed. Because the workbook runs in constant-memory
 * mode, the rows of each sheet must arrive in non-decreasing order.
 */
#include "data/spreadsheet.h"
#include "data/screen.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include <xlsxwriter.h>

namespace {

const QString Caption = QStringLiteral("Ошибка");

} // namespace

struct TSpreadsheet::Book {
    lxw_workbook *workbook = nullptr;
    QVector<lxw_worksheet *> sheets;
    lxw_format *bold = nullptr;
    // The sheet number sits in the high 32 bits and the 1-based column in the low bits, so sheet
    // 2, column 3 is 0x200000003.
    QHash<quint64, int> widest;   // sheet << 32 | column: characters
    // WriteCell refuses any row before this one, since constant-memory mode has already flushed
    // earlier rows to the file.
    QHash<int, int> lastRow;      // per sheet

    ~Book()
    {
        if (workbook)
            workbook_close(workbook);
    }

    // Sheets are 1-based, and asking for sheet 3 first creates sheets 1 to 3 with default names; n
    // below 1 yields nullptr through value().
    lxw_worksheet *sheet(int n)
    {
        while (sheets.size() < n)
            sheets.push_back(workbook_add_worksheet(workbook, nullptr));
        return sheets.value(n - 1);
    }
};

// Returns a reference, so callers can assign a different opener.
std::function<bool(const QString &)> &TSpreadsheet::opener()
{
    static std::function<bool(const QString &)> open = [](const QString &file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    return open;
}

TSpreadsheet::TSpreadsheet(QWidget *parent) : m_parent(parent) {}

TSpreadsheet::~TSpreadsheet() = default;

int TSpreadsheet::OpenExcel(const QString &fileName)
{
    m_book.reset();
    m_file = fileName;
    // Without a name the file goes to the temp directory, stamped to the millisecond so that two
    // quick exports get different files.
    if (m_file.isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        m_file = QDir(dir).filePath(QStringLiteral("zelvar-%1.xlsx")
                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    }
    // Rows go to the file as they are written: a large export stays small in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray path = QDir::toNativeSeparators(m_file).toLocal8Bit();
    auto book = std::make_unique<Book>();
    book->workbook = workbook_new_opt(path.constData(), &options);
    if (!book->workbook) {
        ui::error(m_parent, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
        return -1;
    }
    book->bold = workbook_add_format(book->workbook);
    format_set_bold(book->bold);
    book->sheet(1);
    m_book = std::move(book);
    return 1;
}

int TSpreadsheet::WriteCell(int sheet, int column, int row, const QString &text, bool asText, bool autofit, bool bold)
{
    // Empty text counts as success, and it leaves lastRow unchanged.
    if (text.isEmpty())
        return 1;
    const QString where = QStringLiteral("Ошибка при записи: лист %1, столбец %2, строка %3").arg(sheet).arg(column).arg(row);
    if (!m_book || sheet < 1 || sheet > 255) {
        ui::message(m_parent, QStringLiteral("Ошибочный номер листа Microsoft Excel"), where, ui::Icon::Error,
                    QMessageBox::Ok);
        return -1;
    }
    lxw_worksheet *ws = m_book->sheet(sheet);
    lxw_format *format = bold ? m_book->bold : nullptr;
    lxw_error result = LXW_ERROR_PARAMETER_VALIDATION;
    bool number = false;
    const double value = asText ? 0 : text.trimmed().toDouble(&number);
    // A row before the sheet's last written row leaves result at the validation error, so the call
    // reports failure.
    if (column >= 1 && row >= 1 && row >= m_book->lastRow.value(sheet, 1)) {
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        if (number)
            result = worksheet_write_number(ws, r, c, value, format);
        else
            result = worksheet_write_string(ws, r, c, text.toUtf8().constData(), format);
    }
    if (result != LXW_NO_ERROR) {
        ui::message(m_parent, QStringLiteral("Ошибка Microsoft Excel"), where, ui::Icon::Error, QMessageBox::Ok);
        return -1;
    }
    m_book->lastRow[sheet] = row;
    if (autofit) {
        int &w = m_book->widest[(quint64(sheet) << 32) | quint64(column)];
        // Bold text counts as one character wider.
        w = qMax(w, int(text.size()) + (bold ? 1 : 0));
    }
    return 1;
}

int TSpreadsheet::ShowExcel(bool visible)
{
    if (!visible || !m_book)
        return 1;
    for (auto it = m_book->widest.cbegin(); it != m_book->widest.cend(); ++it) {
        lxw_worksheet *ws = m_book->sheet(int(it.key() >> 32));
        const lxw_col_t c = lxw_col_t((it.key() & 0xffffffffu) - 1);
        // A widest text of 10 characters gives a width of 10 × 1.1 + 2 = 13.
        worksheet_set_column(ws, c, c, it.value() * 1.1 + 2, nullptr);
    }
    const lxw_error closed = workbook_close(m_book->workbook);
    // The handle is cleared before reset so that Book's destructor does not close it a second
    // time.
    m_book->workbook = nullptr;
    m_book.reset();
    if (closed != LXW_NO_ERROR) {
        ui::error(m_parent, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
        // Returns 1 even after a failure; the user has already been shown the error.
        return 1;
    }
    if (!opener()(m_file))
        ui::error(m_parent, QStringLiteral("Невозможно открыть Microsoft Excel."));
    return 1;
}
