#include "app/forms.h"
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/menus.h"
#include "app/application.h"
#include "data/Unit6.h"
#include "ui/screen.h"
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
#include "ui/report.h"
#include "forms/history/journal.h"
#include "forms/history/rowhistory.h"

#include <QEvent>
#include <iterator>
#include <QTimer>

namespace app {

namespace {

bool g_formsReady = false;

// The screens after the main window, in their start-up order: each sets its
// global instance when made and clears it when it goes.  They go in the
// opposite order.  None of them opens a dataset or queries before it is shown.
struct Screen {
    void (*make)();
    void (*destroy)();
};
#define SCREEN(n) Screen{[] { new TForm##n(nullptr); }, [] { delete Form##n; }}
const Screen screens[] = {
    SCREEN(2),
    SCREEN(3),
    SCREEN(4),
    SCREEN(5),
    SCREEN(7),
    SCREEN(8),
    SCREEN(9),
    SCREEN(10),
    SCREEN(11),
    SCREEN(18),
    SCREEN(19),
    SCREEN(14),
    SCREEN(24),
    SCREEN(26),
    SCREEN(27),
    SCREEN(28),
    SCREEN(29),
    SCREEN(30),
    SCREEN(31),
    SCREEN(32),
    SCREEN(33),
    SCREEN(34),
    SCREEN(35),
    SCREEN(36),
    SCREEN(37),
    SCREEN(38),
    SCREEN(39),
    SCREEN(40),
    SCREEN(41),
    SCREEN(42),
    SCREEN(43),
    SCREEN(44),
    SCREEN(45),
    SCREEN(46),
    SCREEN(47),
    SCREEN(48),
    SCREEN(50),
    SCREEN(51),
    SCREEN(303),
    SCREEN(53),
    SCREEN(54),
    SCREEN(55),
    SCREEN(58),
    SCREEN(59),
    SCREEN(60),
    SCREEN(61),
    SCREEN(62),
    SCREEN(63),
    SCREEN(65),
    SCREEN(66),
    SCREEN(67),
    SCREEN(68),
    SCREEN(69),
    SCREEN(70),
    SCREEN(71),
    SCREEN(72),
    SCREEN(73),
    SCREEN(74),
    SCREEN(76),
    SCREEN(77),
    SCREEN(78),
    Screen{[] { new TChangeJournal(nullptr); }, [] { delete ChangeJournal; }},
    Screen{[] { new THistoryForm(nullptr); }, [] { delete FormHistory; }}
};
#undef SCREEN

void createOtherForms()
{
    for (const Screen &s : screens)
        s.make();

    wireOrganisationMenu(Form1);
    wireItemsMenu(Form1);
    wireSalesMenu(Form1);
    wireMovesMenu(Form1);
    wireWarehouseMenu(Form1);
    wireProductionMenu(Form1);
    wireSupplyMenu(Form1);
    wireLinks();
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
    report::Report::destroyAll();
    for (auto s = std::rbegin(screens); s != std::rend(screens); ++s)
        s->destroy();
    delete Form1;   // takes the login window and the data module with it
}

} // namespace app
