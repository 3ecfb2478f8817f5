#pragma once
// Exports to a spreadsheet: a real .xlsx workbook written cell by cell, row
// after row, and handed to the desktop's spreadsheet program when shown.
// Each screen that exports keeps one of these for itself.
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

class TSpreadsheet {
public:
    explicit TSpreadsheet(QWidget *parent = nullptr);
    ~TSpreadsheet();
    TSpreadsheet(const TSpreadsheet &) = delete;
    TSpreadsheet &operator=(const TSpreadsheet &) = delete;

    // Starts a workbook: the file given, or a new one in the temporary
    // folder.  1, or -1 after "Ошибка открытия файла Microsoft Excel.".
    int OpenExcel(const QString &fileName);
    // Writes one cell (sheet, column and row from 1): text as text, or as a
    // number when asText is false and it reads as one.  Autofit widens the
    // column to the longest text written in it.  Empty text writes nothing.
    // 1, or -1 after the message naming the sheet, column and row.
    int WriteCell(int sheet, int column, int row, const QString &text, bool asText = true, bool autofit = false,
                  bool bold = false);
    // Visible: the workbook is finished and opened with the desktop's
    // spreadsheet program.  When none opens it, the user is told where the
    // file is and asked whether to open its folder (through opener() too).
    // Always 1.
    int ShowExcel(bool visible);

    // The file of the last workbook.
    QString fileName() const { return m_file; }
    // Where an export without a name of its own goes: a folder of the user's
    // own (mode 0700) in the program's data folder; the files in it are 0600.
    static QString exportFolder();

    // How a finished file, or the folder it is in, is opened; tests put
    // their own here.  True when a program took it.
    static std::function<bool(const QString &file)> &opener();

private:
    struct Book;
    QWidget *m_parent;
    std::unique_ptr<Book> m_book;
    QString m_file;
};
