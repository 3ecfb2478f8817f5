#pragma once
// The name of a user action, as the server's history of changes records it:
// the window's title and the caption of the button or menu item that started
// the action ("Приходный ордер: Принять"), or a name the caller gives.
#include <QString>

class QWidget;

namespace ui {

// The action's name: the explicit one when given, otherwise the title of
// origin's window (the active window when origin is null, without the
// screen's number) and the caption of the last button or menu item the user
// pressed in that window, if the user has done nothing else there since.
// Empty when there is neither a name nor a window.
// Every transaction started without a name is named so, after the active
// window (see zdb::setActionNamer).
QString actionName(const QWidget *origin, const QString &explicitName = QString());

} // namespace ui
