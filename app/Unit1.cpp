#include "app/Unit1.h"

#include <QIcon>

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZELVAR"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    resize(937, 465);
}
