// The list, editor and grid base every screen stands on, through a small list
// and editor of departments over a real database: search as typed, picks that
// put everything back on every way out, guarded deletes and updates of rows
// another user changed, and what the grid offers the coming screens.
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/editor.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "tests/support/plant/reference.h"
#include "tests/support/programcase.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The list's own query, ordered by id so that record 2 is "Центр" and record 3 is "Склад" in the
// tests below; pickPutsEverythingBack compares the dataset's SQL back to this text to see that
// picking put it back.
const QString kSql = QStringLiteral("select id, s_caption, type from cmn_department.department order by id");

void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        // Keys below 0x7f get the Qt::Key of their upper-case code ('a' gives 0x41, Qt::Key_A);
        // other characters get Qt::Key_unknown. The character always travels as the event text, so
        // a Cyrillic 'Ц' still reaches the line edit.
        const Qt::Key key = ch.unicode() < 0x7f ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// One text field bound to s_caption of the department table.
class SampleEditor : public TEditor {
public:
    QLineEdit *Edit1 = nullptr;
    SampleEditor()
    {
        setObjectName(QStringLiteral("SampleEditor"));
        EditorSpec spec;
        spec.table = QStringLiteral("cmn_department.department");
        spec.groupTitle = QStringLiteral("Подразделение");
        // into(Edit1) has the built editor's line edit end up in Edit1, which the tests read and
        // set once the editor is open; until buildEditor runs it is null.
        spec.fields = {textField("Edit1", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit1)};
        buildEditor(spec);
    }
};

// A list of departments with a prefix search, a delete guarded by a server function and
// SampleEditor as its editor; each test gets a new one.
class SampleList : public TListScreen {
public:
    // Made with the list as its parent; the tests reach the dataset through this member to check
    // records, filters and the SQL.
    zdb::Query *ds = new zdb::Query(this);
    // Made without a parent, so the destructor deletes it.
    SampleEditor *editor = new SampleEditor;
    SampleList()
    {
        setObjectName(QStringLiteral("SampleList"));
        // pickPutsEverythingBack expects this title again once a pick ends.
        setWindowTitle(QStringLiteral("Подразделения (99)"));
        ds->setSql(kSql);
        ListSpec spec;
        spec.dataset = ds;
        spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 200}};
        // Typing "Це" gives "s_caption like 'Це%'". The searchTakesQuotes rows expect quotes and
        // like-pattern signs in the filter already escaped.
        spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
        // Only an ordinary department goes: the server function decides on
        // the row it locks (made by the test's set-up).
        spec.deleteAction = RowAction{QStringLiteral("public.delete_ordinary_department"), {QStringLiteral("id")},
                                      QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"),
                                      QStringLiteral("Склад удалить нельзя!")};
        // Hands back the same SampleEditor for every opening, so the tests can read and set its
        // Edit1 for the row being edited.
        spec.editor = [this] { return static_cast<TEditor *>(editor); };
        buildList(spec);
    }
    // Only the editor is deleted here; ds has the list as its parent.
    ~SampleList() override { delete editor; }
};

} // namespace

// Shop 1 and the centre (shops), the store and store "Север"; the sample
// list over them deletes through a function of the plant's kind.
class TstListBase : public ProgramCase {
    Q_OBJECT
public:
    // The set-up creates the sample departments and a delete function that locks the row first. It
    // returns -1 when the row is gone and 0 when its type is not -1, leaving the row. Only an
    // ordinary row (type -1) is deleted, returning 1.
    TstListBase()
        : ProgramCase(TestDb::Schema, {[](const TestDb &t) {
              plant::sampleDepartments(t, {"Цех 1", "Центр"});
              // A delete of the "1 done, 0 refused, -1 gone" kind, as the plant's rules are written.
              t.exec("create function public.delete_ordinary_department(p_id integer) returns integer language plpgsql as $$"
                     "declare k integer; begin"
                     " select type into k from cmn_department.department where id = p_id for update;"
                     " if not found then return -1; end if;"
                     " if k <> -1 then return 0; end if;"
                     " delete from cmn_department.department where id = p_id; return 1; end $$");
          }}, Module)
    {
    }

private:
    // Built in opened() and deleted and reset in ending().
    SampleList *list = nullptr;

    QString departmentId(const QString &caption) const
    {
        return t->scalar("select id from cmn_department.department where s_caption = '" + caption + "'");
    }

protected:
    // Paired with ending(): a list made here is deleted there, so hidden buttons, a changed tag or
    // an open search do not carry over.
    void opened() override { list = new SampleList; }
    void ending() override
    {
        delete list;
        list = nullptr;
    }

private slots:

    // ------------------------------------------------------------ search

    void searchFiltersAsTyped()
    {
        // The handler runs in place of the modal loop that ShowModal starts below, driving the
        // open list.
        ans->onModal([&](QDialog *) {
            zdb::Query *q = list->ds;
            QCOMPARE(list->Label1->text(), QString("Поиск:"));
            // Two of the four departments start with "Це" ("Цех 1" and "Центр"). The dataset and
            // the grid must both show the two.
            typeText(list->Edit1, "Це");
            QCOMPARE(q->filterText(), QString("s_caption like 'Це%'"));
            QCOMPARE(q->recordCount(), 2);
            QCOMPARE(list->grid()->model()->rowCount(), 2);
            // Down in the search box moves the dataset, whose recNo counts from 1, and the grid,
            // whose rows count from 0: record 2 is grid row 1.
            QTest::keyClick(list->Edit1, Qt::Key_Down);
            QCOMPARE(q->recNo(), 2);
            QCOMPARE(list->grid()->currentIndex().row(), 1);
            // A second Down on the last of the two rows stays at record 2.
            QTest::keyClick(list->Edit1, Qt::Key_Down);
            QCOMPARE(q->recNo(), 2);
            QTest::keyClick(list->Edit1, Qt::Key_Up);
            QCOMPARE(q->recNo(), 1);
            // ё is е and case does not matter.
            list->Edit1->setText("цЁ");
            // Ё is matched as Е and case is ignored, so "цЁ" finds the same two rows.
            QCOMPARE(q->recordCount(), 2);
            // Clearing the box drops the filter, and all four rows come back.
            list->Edit1->clear();
            QVERIFY(!q->filtered());
            QCOMPARE(q->recordCount(), 4);
        });
        list->ShowModal();
        // Closed: the search is gone and the list is put away.
        QVERIFY(list->Edit1->text().isEmpty());
        QVERIFY(!list->ds->isOpen());
    }

    // Each row gives the typed text, the filter text expected on the dataset and the number of
    // rows it should leave.
    void searchTakesQuotes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        // The typed quote is doubled, so 'Склад 'С' matches only "Склад 'Север'".
        QTest::newRow("quote inside") << "Склад 'С" << "s_caption like 'Склад ''С%'" << 1;
        QTest::newRow("quote alone") << "'" << "s_caption like '''%'" << 0;
        // With the quote doubled the whole text stays inside the like literal. The underscore in
        // cmn_department gets a backslash because _ is a like wildcard.
        QTest::newRow("statement text") << "x'); drop table cmn_department.department; --"
                                        << "s_caption like 'x''); drop table cmn\\_department.department; --%'" << 0;
        QTest::newRow("pattern signs as typed") << "%_\\*" << "s_caption like '\\%\\_\\\\\\*%'" << 0;
    }
    void searchTakesQuotes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(int, rows);
        ans->onModal([&](QDialog *) {
            // Typing must not throw whatever the text.
            QVERIFY_THROWS_NO_EXCEPTION(typeText(list->Edit1, typed));
            QCOMPARE(list->ds->filterText(), filter);
            QCOMPARE(list->ds->recordCount(), rows);
        });
        list->ShowModal();
        // No message is shown, and the table still holds all four rows.
        QVERIFY(ans->messages.isEmpty());
        QCOMPARE(t->scalar("select count(*) from cmn_department.department"), QString("4"));
    }

    // Enter on the list does what a double click does.
    void enterOpensTheRowLikeADoubleClick()
    {
        QStringList opened;
        // One handler for each of the two openings of the editor; each records the caption the
        // editor was opened with.
        ans->onModal("SampleEditor", [&](QDialog *) { opened << list->editor->Edit1->text(); });
        ans->onModal("SampleEditor", [&](QDialog *) { opened << list->editor->Edit1->text(); });
        ans->onModal("SampleList", [&](QDialog *) {
            // Record 2 is "Центр"; Return on the grid must open it as a double click does.
            list->ds->setRecNo(2);
            QTest::keyClick(list->grid(), Qt::Key_Return);
            // Record 3 is "Склад", opened through the double-click handler itself.
            list->ds->setRecNo(3);
            list->DBGridEh1DblClick();
        });
        list->ShowModal();
        QCOMPARE(opened, (QStringList{"Центр", "Склад"}));
    }

    // ------------------------------------------------------------ picking

    void pickPutsEverythingBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("chosen") << "chosen";
        QTest::newRow("cancelled") << "cancelled";
        QTest::newRow("an error in the caller's step") << "error";
    }
    void pickPutsEverythingBack()
    {
        QFETCH(QString, way);
        // Button3 deletes (see deleteIsGuardedOnTheServer). It is hidden before the pick to check
        // that the pick brings back the hidden state, not a shown button.
        list->Button3->hide();   // as a screen mode might have it
        ans->onModal([&](QDialog *) {
            // During the pick the list carries the number given to pick() as its Tag, the caption
            // as its title, and o.sql as its SQL.
            QCOMPARE(list->Tag, 43);
            QCOMPARE(list->windowTitle(), QString("Выбор склада"));
            // Picking hides Button1 (which opens a new row in serverTextIsTheDetail) and Button3.
            // Button2 is renamed and made the default.
            QVERIFY(list->Button1->isHidden() && list->Button3->isHidden());
            QCOMPARE(list->Button2->text(), QString("Выбрать"));
            QVERIFY(list->Button2->isDefault());
            QCOMPARE(list->ds->sql(), QString("select id, s_caption, type from cmn_department.department where type >= 0"));
            // o.filter leaves only "Склад 'Север'".
            QCOMPARE(list->ds->recordCount(), 1);   // the caller's filter
            typeText(list->Edit1, "Ск");
            // The search is added under the caller's filter: "Ск" still leaves that one row.
            QCOMPARE(list->ds->recordCount(), 1);   // the filter stays under the search
            // The three ways out: Button2 chooses the row, Button4 cancels, and a thrown DbError
            // leaves the handler and the pick.
            if (way == "chosen")
                list->Button2->click();
            else if (way == "cancelled")
                list->Button4->click();
            else
                throw zdb::DbError(QStringLiteral("сбой"));
        });
        PickOptions o;
        o.sql = "select id, s_caption, type from cmn_department.department where type >= 0";
        o.filter = "s_caption like 'Склад ''%'";
        o.caption = "Выбор склада";
        std::optional<zdb::Record> picked;
        bool thrown = false;
        try {
            // pick() returns the chosen record, or an empty optional on cancel; the DbError
            // reaches the caller.
            picked = list->pick(43, o);
        } catch (const zdb::DbError &) {
            thrown = true;
        }
        QCOMPARE(thrown, way == "error");
        QCOMPARE(bool(picked), way == "chosen");
        if (picked)
            QCOMPARE(picked->asString("s_caption"), QString("Склад 'Север'"));
        // Whichever way the pick ended, every change it made is undone: tag, title, SQL, dataset
        // closed and unfiltered, search cleared, buttons and base filter as before.
        QCOMPARE(list->Tag, 0);
        QCOMPARE(list->windowTitle(), QString("Подразделения (99)"));
        QCOMPARE(list->ds->sql(), kSql);
        QVERIFY(!list->ds->isOpen() && !list->ds->filtered());
        QVERIFY(list->Edit1->text().isEmpty());
        QVERIFY(!list->Button1->isHidden());
        // Still hidden, as it was before the pick.
        QVERIFY(list->Button3->isHidden());
        QCOMPARE(list->Button2->text(), QString("Изменить"));
        QVERIFY(list->baseFilter().isEmpty());
    }

    // ------------------------------------------------------------ many users

    // A declared row action: the server function decides on the row it locks,
    // not on the snapshot: another user turning the department into a
    // warehouse meanwhile keeps it (the declared refusal is told); another
    // user deleting it first is said so.
    void deleteIsGuardedOnTheServer_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("left");
        QTest::newRow("nothing") << "" << "" << 3;
        QTest::newRow("made a warehouse") << "update cmn_department.department set type = 0 where s_caption = 'Центр'"
                                          << "Склад удалить нельзя!" << 4;
        QTest::newRow("deleted") << "delete from cmn_department.department where s_caption = 'Центр'"
                                 << "Строка уже удалена другим пользователем. Список обновлён." << 3;
    }
    void deleteIsGuardedOnTheServer()
    {
        // Every question is answered Yes, so the delete's confirmation always goes ahead.
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(int, left);
        int rowsAfter = -1;
        ans->onModal([&](QDialog *) {
            // "Центр" has type -1 in the plain case, so with nothing done meanwhile it is deleted.
            QVERIFY(list->ds->locate("s_caption", "Центр"));
            // The other user's change falls between making the row current and clicking delete, so
            // the list's snapshot is stale.
            if (!meanwhile.isEmpty())
                t->exec(meanwhile);
            list->Button3->click();
            // Read while the list is still open, after the delete has re-read the rows.
            rowsAfter = list->ds->recordCount();
        });
        list->ShowModal();
        // Empty when no error was shown; otherwise the first error's text.
        QCOMPARE(ans->errors().isEmpty() ? QString() : ans->firstError(), message);
        QCOMPARE(t->scalar("select count(*) from cmn_department.department").toInt(), left);
        QCOMPARE(rowsAfter, left);   // the list shows what is there now
    }

    // An editor saves the row it was opened with; when another user deleted
    // it meanwhile it says so, closes, and the list is read anew.
    void updateOfARowDeletedMeanwhile()
    {
        int rowsAfter = -1;
        // The row is deleted after the editor opened and before it saves. The save must report it
        // and close the editor.
        ans->onModal("SampleEditor", [&](QDialog *) {
            t->exec("delete from cmn_department.department where s_caption = 'Центр'");
            list->editor->Edit1->setText("Центр новый");
            list->editor->Button1->click();
            QVERIFY(!list->editor->isVisible());
        });
        // Button2 ("Изменить") opens the editor on the current row, "Центр".
        ans->onModal("SampleList", [&](QDialog *) {
            QVERIFY(list->ds->locate("s_caption", "Центр"));
            list->Button2->click();
            rowsAfter = list->ds->recordCount();
        });
        list->ShowModal();
        QCOMPARE(ans->firstError(), QString("Запись изменена или удалена другим пользователем. Список обновлён."));
        // No row named "Центр…" exists: the save neither brought the deleted row back nor added
        // one.
        QCOMPARE(t->scalar("select count(*) from cmn_department.department where s_caption like 'Центр%'"), QString("0"));
        QCOMPARE(rowsAfter, 3);
    }

    // The server's own text stays behind the short message.
    void serverTextIsTheDetail()
    {
        // A rule of the server's own that the editor cannot know beforehand.
        t->exec("create function cmn_department.no_closed() returns trigger language plpgsql as $$ begin "
                "if new.s_caption = 'Закрытый цех' then raise exception 'Подразделение закрыто' using detail = "
                "'правило сервера'; end if; return new; end $$; create trigger no_closed before insert on "
                "cmn_department.department for each row execute function cmn_department.no_closed()");
        // Saving "Закрытый цех" fires the insert trigger, which raises with its own message and
        // detail.
        ans->onModal("SampleEditor", [&](QDialog *) {
            list->editor->Edit1->setText("Закрытый цех");
            list->editor->Button1->click();
        });
        // Button1 on the list opens the editor for a new row, so the save is an insert and the
        // trigger applies.
        ans->onModal("SampleList", [&](QDialog *) { list->Button1->click(); });
        list->ShowModal();
        // Exactly one error is shown. Its detail is filled and differs from its short text, and
        // the table keeps its four rows.
        QCOMPARE(ans->errors().size(), 1);
        QVERIFY2(!ans->errors().first().detail.isEmpty(), qPrintable(ans->firstError()));
        QVERIFY(ans->errors().first().detail != ans->firstError());
        QCOMPARE(t->scalar("select count(*) from cmn_department.department"), QString("4"));
    }

    // ------------------------------------------------------------ grid

    void chosenRowsKeepTheOrderOfChoosing()
    {
        zdb::Query q;
        q.setSql(kSql);
        q.open();
        TDBGrid grid;
        grid.addColumn("s_caption", "Наименование", 150);
        grid.setDataset(&q);
        grid.setMultiSelect(true);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto at = [&](int row) { return grid.visualRect(grid.model()->index(row, 0)).center(); };
        // A plain click chooses row 2; Control-clicks add rows 0 and 3 after it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at(2));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(3));
        // Chosen rows come back in the order they were clicked, not in row order.
        QCOMPARE(grid.chosenRows(), (QList<int>{2, 0, 3}));
        // A Control-click on a chosen row unchooses it and leaves the others in order.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(0));
        QCOMPARE(grid.chosenRows(), (QList<int>{2, 3}));
        // Reopening the dataset empties the choice.
        q.reopen();
        QVERIFY(grid.chosenRows().isEmpty());
    }

    // Checks per-cell colours, bold, which cells may be edited, and the cell button's hit area,
    // all through the model and real mouse clicks.
    void cellButtonColoursAndEditing()
    {
        zdb::Query q;
        q.setSql(kSql);
        q.open();
        TDBGrid grid;
        // The trailing true keeps id out of the model: the model has two columns, caption at 0 and
        // type at 1.
        grid.addColumn(GridColumn{"id", "Код", 40, -1, true});
        GridColumn caption{"s_caption", "Наименование", 150};
        caption.button = true;
        caption.readOnly = false;
        grid.addColumn(caption);
        grid.addColumn(GridColumn{"type", "Тип", 60});
        grid.setDataset(&q);
        // Text is dark red where type is 0 or more: row 2 ("Склад") is, row 0 is not.
        grid.setRowTextColor([](const zdb::Query &ds, int row) {
            return ds.cell(row, "type").toInt() >= 0 ? QColor(Qt::darkRed) : QColor();
        });
        // Only row 0's type cell gets the light green background and bold text.
        grid.setCellStyle([](const zdb::Query &, int row, const QString &field) {
            CellStyle s;
            if (field == "type" && row == 0) {
                s.background = QColor(238, 255, 238);
                s.bold = true;
            }
            return s;
        });
        QStringList edited;
        grid.setCellEdited([&](int row, const QString &field, const QString &text) {
            edited << QString("%1 %2 %3").arg(row).arg(field, text);
        });
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QAbstractItemModel *m = grid.model();
        // Every index below counts model columns without id: 0 is s_caption, 1 is type.
        QCOMPARE(m->columnCount(), 2);   // the hidden id is not there
        QCOMPARE(m->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
        QVERIFY(!m->index(0, 0).data(Qt::ForegroundRole).isValid());
        QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(238, 255, 238));
        QVERIFY(m->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->index(1, 1).data(Qt::FontRole).isValid());
        // s_caption was set editable and type was not, so only column 0 takes an edit.
        QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
        // An edit of caption is accepted and reported through the cellEdited callback as row,
        // field and text. The one on type is refused and never reported.
        QVERIFY(m->setData(m->index(1, 0), "Новое"));
        QVERIFY(!m->setData(m->index(1, 1), "5"));
        QCOMPARE(edited, QStringList{"1 s_caption Новое"});

        QSignalSpy buttons(&grid, &TDBGrid::cellButtonClicked);
        const QRect cell = grid.visualRect(m->index(1, 0));
        // 5 px from the cell's left edge is on its text, so no button signal comes.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
        QCOMPARE(buttons.count(), 0);   // the text, not the button
        // 4 px from the right edge falls on the cell button, which reports the field and the row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
        QCOMPARE(buttons.count(), 1);
        QCOMPARE(buttons.at(0).at(0).toString(), QString("s_caption"));
        QCOMPARE(buttons.at(0).at(1).toInt(), 1);
    }
};

QTEST_MAIN(TstListBase)
#include "tst_listbase.moc"
