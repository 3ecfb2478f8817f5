#include "app/forms.h"
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/menus.h"
#include "app/application.h"
#include "data/Unit6.h"
#include "data/screen.h"
#include "forms/reference/Unit2.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit8.h"
#include "forms/reference/Unit9.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit14.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit39.h"
#include "forms/warehouse/Unit40.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "forms/finished/Unit54.h"
#include "forms/pay/Unit19.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit77.h"
#include "forms/pay/Unit78.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit55.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit58.h"
#include "forms/supply/Unit59.h"
#include "forms/supply/Unit60.h"
#include "forms/supply/Unit61.h"
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit63.h"
#include "forms/supply/Unit65.h"
#include "forms/supply/Unit66.h"
#include "forms/warehouse/Unit47.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/shipping/Unit71.h"
#include "forms/warehouse/Unit72.h"
#include "forms/warehouse/Unit73.h"
#include "forms/warehouse/Unit74.h"
#include "forms/reports/Unit18.h"
#include "forms/reports/report.h"
#include "forms/history/journal.h"
#include "forms/history/rowhistory.h"

#include <QEvent>
#include <QTimer>

namespace app {

namespace {

bool g_formsReady = false;

// The screens after the main window, in their start-up order; each sets its
// global instance.  None of them opens a dataset or queries before it is shown.
void createOtherForms()
{
    new TForm2(nullptr);
    new TForm3(nullptr);
    new TForm4(nullptr);
    new TForm5(nullptr);
    new TForm7(nullptr);
    new TForm8(nullptr);
    new TForm9(nullptr);
    new TForm10(nullptr);
    new TForm11(nullptr);
    new TForm18(nullptr);
    new TForm19(nullptr);
    new TForm14(nullptr);
    new TForm24(nullptr);
    new TForm26(nullptr);
    new TForm27(nullptr);
    new TForm28(nullptr);
    new TForm29(nullptr);
    new TForm30(nullptr);
    new TForm31(nullptr);
    new TForm32(nullptr);
    new TForm33(nullptr);
    new TForm34(nullptr);
    new TForm35(nullptr);
    new TForm36(nullptr);
    new TForm37(nullptr);
    new TForm38(nullptr);
    new TForm39(nullptr);
    new TForm40(nullptr);
    new TForm41(nullptr);
    new TForm42(nullptr);
    new TForm43(nullptr);
    new TForm44(nullptr);
    new TForm45(nullptr);
    new TForm46(nullptr);
    new TForm47(nullptr);
    new TForm48(nullptr);
    new TForm50(nullptr);
    new TForm51(nullptr);
    new TForm303(nullptr);
    new TForm53(nullptr);
    new TForm54(nullptr);
    new TForm55(nullptr);
    new TForm58(nullptr);
    new TForm59(nullptr);
    new TForm60(nullptr);
    new TForm61(nullptr);
    new TForm62(nullptr);
    new TForm63(nullptr);
    new TForm65(nullptr);
    new TForm66(nullptr);
    new TForm67(nullptr);
    new TForm68(nullptr);
    new TForm69(nullptr);
    new TForm70(nullptr);
    new TForm71(nullptr);
    new TForm72(nullptr);
    new TForm73(nullptr);
    new TForm74(nullptr);
    new TForm76(nullptr);
    new TForm77(nullptr);
    new TForm78(nullptr);
    new TChangeJournal(nullptr);
    new THistoryForm(nullptr);

    wireOrganisationMenu(Form1);
    wireItemsMenu(Form1);
    wireSalesMenu(Form1);
    wireMovesMenu(Form1);
    wireWarehouseMenu(Form1);
    wireProductionMenu(Form1);
    wireSupplyMenu(Form1);
    wireReports();
    wireHistoryMenu(Form1);
    g_formsReady = true;
}

// Calls its action once, right after the widget's first paint has reached
// the screen, or after a while when the widget is never painted.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(250, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The paint itself goes on; the action follows it from the event loop.
        if (e->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void run()
    {
        if (!m_action)
            return;
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        parent()->removeEventFilter(this);
        deleteLater();
        action();
    }

    std::function<void()> m_action;
};

} // namespace

void createForms(bool connect, const QString &connectionString)
{
    new TForm1(nullptr, connect, connectionString);
    createOtherForms();
}

void start(std::function<void()> shown)
{
    g_formsReady = false;
    // The main window makes the data module, not connected, and the login
    // window, which the user sees at once.
    new TForm1(nullptr, false, QString());
    Form23->show();
    Form23->activateWindow();
    new AfterFirstPaint(Form23, [shown = std::move(shown)] {
        if (shown)
            shown();
        if (terminating())
            return;
        // While the user reads the window: the other screens.  Nothing is
        // connected before the login: "Вход" connects with what was typed.
        createOtherForms();
        // The window's caption and labels, whether or not the window system
        // has activated it by now.
        if (Form23->isVisible())
            Form23->FormActivate();
    });
}

bool formsReady() { return g_formsReady; }

void destroyForms()
{
    g_formsReady = false;
    delete FormHistory;
    delete ChangeJournal;
    delete Form78;
    delete Form77;
    delete Form76;
    report::Report::destroyAll();
    delete Form74;
    delete Form73;
    delete Form72;
    delete Form71;
    delete Form70;
    delete Form69;
    delete Form68;
    delete Form67;
    delete Form66;
    delete Form65;
    delete Form63;
    delete Form62;
    delete Form61;
    delete Form60;
    delete Form59;
    delete Form58;
    delete Form55;
    delete Form54;
    delete Form53;
    delete Form303;
    delete Form51;
    delete Form50;
    delete Form48;
    delete Form47;
    delete Form46;
    delete Form45;
    delete Form44;
    delete Form43;
    delete Form42;
    delete Form41;
    delete Form40;
    delete Form39;
    delete Form38;
    delete Form37;
    delete Form36;
    delete Form35;
    delete Form34;
    delete Form33;
    delete Form32;
    delete Form31;
    delete Form30;
    delete Form29;
    delete Form28;
    delete Form27;
    delete Form26;
    delete Form24;
    delete Form14;
    delete Form19;
    delete Form18;
    delete Form11;
    delete Form10;
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;   // takes the login window and the data module with it
}

} // namespace app
