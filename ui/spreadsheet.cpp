/*
 * Writes spreadsheet exports as .xlsx through a C workbook library loaded at run time with dlopen
 * the first time xlsx() is called. OpenExcel creates a Book holding the library's function table,
 * the open workbook, its sheets and per-sheet bookkeeping. WriteCell fills cells in non-decreasing
 * row order and records column widths, and ShowExcel applies those widths, closes the workbook,
 * restricts the file's permissions and opens it through opener(). Each library call that writes
 * numbers runs under a CNumbers guard so decimals use a point.
 */
#include "ui/spreadsheet.h"
#include "ui/screen.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include <xlsxwriter.h>

#include <dlfcn.h>
#include <locale.h>

namespace {

// Not referenced by the functions shown.
const QString Caption = QStringLiteral("Ошибка");

// The spreadsheet library is loaded with the first export, not with the
// program: it and the libraries it needs would add to every start-up.
struct Xlsx {
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
};

// The library's functions, or null (with the reason in `why`) when it
// cannot be loaded.
const Xlsx *xlsx(QString *why)
{
    // Function-local statics keep the table and the outcome for the whole process: after a first
    // failure every later call returns null with the same reason, without retrying.
    static Xlsx api;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void *lib = dlopen(ZELVAR_XLSX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            failure = QString::fromLocal8Bit(dlerror());
        } else {
            // Records only the first missing symbol, but every symbol is still looked up.
            auto get = [&](auto &fn, const char *name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
                if (!fn && failure.isEmpty())
                    failure = QStringLiteral("%1: нет функции %2").arg(QString::fromLatin1(ZELVAR_XLSX_LIBRARY),
                                                                       QString::fromLatin1(name));
            };
            get(api.workbook_new_opt, "workbook_new_opt");
            get(api.workbook_add_worksheet, "workbook_add_worksheet");
            get(api.workbook_add_format, "workbook_add_format");
            get(api.workbook_close, "workbook_close");
            get(api.format_set_bold, "format_set_bold");
            get(api.worksheet_write_number, "worksheet_write_number");
            get(api.worksheet_write_string, "worksheet_write_string");
            get(api.worksheet_set_column, "worksheet_set_column");
        }
    }
    // A loaded library with any symbol missing is still reported as unusable.
    if (!failure.isEmpty()) {
        *why = failure;
        return nullptr;
    }
    return &api;
}

} // namespace

namespace {

// The library writes numbers (cells, column widths) with the C library,
// whose decimal point follows the workstation's language: a comma for
// Russian, which no spreadsheet program reads as a number.  While it works,
// this thread writes numbers the C way.
class CNumbers {
public:
    // uselocale affects only the calling thread, and the previous locale is restored when the
    // guard goes out of scope.
    CNumbers() : m_old(uselocale(cLocale())) {}
    ~CNumbers() { uselocale(m_old); }
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    static locale_t cLocale()
    {
        // (locale_t)0 when it cannot be made: uselocale then changes nothing.
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_old;
};

} // namespace

struct TSpreadsheet::Book {
    const Xlsx *x = nullptr;
    lxw_workbook *workbook = nullptr;
    QVector<lxw_worksheet *> sheets;
    lxw_format *bold = nullptr;
    // Example: sheet 2, column 3 is key 0x200000003; ShowExcel splits it back with >> 32 and &
    // 0xffffffff.
    QHash<quint64, int> widest;   // sheet << 32 | column: characters
    // A sheet with no entry reads as 1, so its first write may go to any row.
    QHash<int, int> lastRow;      // per sheet

    // Closing here finishes a workbook that ShowExcel never closed; ShowExcel sets workbook to
    // null first so it is not closed twice.
    ~Book()
    {
        if (workbook) {
            const CNumbers numbers;
            x->workbook_close(workbook);
        }
    }

    lxw_worksheet *sheet(int n)
    {
        // Adds sheets in order until there are n, so writing to sheet 3 first also creates sheets
        // 1 and 2.
        while (sheets.size() < n)
            sheets.push_back(x->workbook_add_worksheet(workbook, nullptr));
        // value() gives null for n below 1 rather than indexing out of range.
        return sheets.value(n - 1);
    }
};

std::function<bool(const QString &)> &TSpreadsheet::opener()
{
    static std::function<bool(const QString &)> open = [](const QString &file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    return open;
}

QString TSpreadsheet::exportFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                        + QStringLiteral("/exports");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

TSpreadsheet::TSpreadsheet(QWidget *parent) : m_parent(parent) {}

TSpreadsheet::~TSpreadsheet() = default;

int TSpreadsheet::OpenExcel(const QString &fileName)
{
    // Destroying the previous Book closes any workbook it still had open.
    m_book.reset();
    m_file = fileName;
    QByteArray tmpdir;
    if (m_file.isEmpty()) {
        // Exports hold names, hours and pay: they go to a folder only the
        // user may enter, never to the shared temporary folder.
        const QString dir = exportFolder();
        // The millisecond timestamp keeps names apart for exports started in quick succession.
        m_file = QDir(dir).filePath(QStringLiteral("zelvar-%1.xlsx")
                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
        tmpdir = QDir::toNativeSeparators(dir).toLocal8Bit();
    }
    // Rows go to the file as they are written: a large export stays small in memory.
    lxw_workbook_options options{};
    // In this mode the library needs rows written in ascending order, which the row check in
    // WriteCell enforces.
    options.constant_memory = LXW_TRUE;
    if (!tmpdir.isEmpty())
        options.tmpdir = tmpdir.data();
    const QByteArray path = QDir::toNativeSeparators(m_file).toLocal8Bit();
    QString why;
    const Xlsx *x = xlsx(&why);
    if (!x) {
        ui::error(m_parent, QStringLiteral("Ошибка открытия файла Microsoft Excel."), why);
        return -1;
    }
    auto book = std::make_unique<Book>();
    book->x = x;
    book->workbook = x->workbook_new_opt(path.constData(), &options);
    // The Book is destroyed with a null workbook, so its destructor closes nothing.
    if (!book->workbook) {
        ui::error(m_parent, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
        return -1;
    }
    book->bold = x->workbook_add_format(book->workbook);
    x->format_set_bold(book->bold);
    // Guarantees the workbook has its first sheet even if no cell is ever written.
    book->sheet(1);
    m_book = std::move(book);
    return 1;
}

int TSpreadsheet::WriteCell(int sheet, int column, int row, const QString &text, bool asText, bool autofit, bool bold)
{
    // Also means an empty cell never moves lastRow or widens its column.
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
    // Writing to a row below the sheet's last row fails: after row 5, a write to row 3 leaves
    // result as the validation error and reports it.
    if (column >= 1 && row >= 1 && row >= m_book->lastRow.value(sheet, 1)) {
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        const CNumbers numbers;
        if (number)
            result = m_book->x->worksheet_write_number(ws, r, c, value, format);
        else
            result = m_book->x->worksheet_write_string(ws, r, c, text.toUtf8().constData(), format);
    }
    if (result != LXW_NO_ERROR) {
        ui::message(m_parent, QStringLiteral("Ошибка Microsoft Excel"), where, ui::Icon::Error, QMessageBox::Ok);
        return -1;
    }
    // Set only after a successful write, so a refused cell leaves the order unchanged.
    m_book->lastRow[sheet] = row;
    if (autofit) {
        int &w = m_book->widest[(quint64(sheet) << 32) | quint64(column)];
        // Bold text counts one character wider; example: "Итого" in bold counts 6.
        w = qMax(w, int(text.size()) + (bold ? 1 : 0));
    }
    return 1;
}

int TSpreadsheet::ShowExcel(bool visible)
{
    if (!visible || !m_book)
        return 1;
    lxw_error closed;
    {
        const CNumbers numbers;
        for (auto it = m_book->widest.cbegin(); it != m_book->widest.cend(); ++it) {
            lxw_worksheet *ws = m_book->sheet(int(it.key() >> 32));
            const lxw_col_t c = lxw_col_t((it.key() & 0xffffffffu) - 1);
            // Example: a widest text of 10 characters gives 10 × 1.1 + 2 = 13.
            m_book->x->worksheet_set_column(ws, c, c, it.value() * 1.1 + 2, nullptr);
        }
        closed = m_book->x->workbook_close(m_book->workbook);
    }
    // Nulled before reset so the Book destructor does not close the workbook again.
    m_book->workbook = nullptr;
    m_book.reset();
    // Narrows the finished file to owner read and write, whatever folder it is in.
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (closed != LXW_NO_ERROR) {
        ui::error(m_parent, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
        return 1;
    }
    // When opener() reports success nothing more is shown; otherwise the user is asked, with Yes
    // as the default button.
    if (opener()(m_file))
        return 1;
    // The workbook is there all the same: the user is told where, and the
    // folder is opened for them to take it from.
    const QString folder = QFileInfo(m_file).absolutePath();
    const QString text = QStringLiteral("Таблица записана в файл\n%1\n\nНи одна программа её не открыла. "
                                        "Открыть папку с файлом?")
                             .arg(QDir::toNativeSeparators(m_file));
    if (ui::message(m_parent, QStringLiteral("Таблица не открыта"), text, ui::Icon::Question,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes
        && !opener()(folder))
        ui::error(m_parent, QStringLiteral("Не удалось открыть папку %1").arg(QDir::toNativeSeparators(folder)));
    return 1;
}
