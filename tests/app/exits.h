#pragma once
// What the tests of the program's start add to their base: each case runs as
// this build (its stamp) and the exits the program asks for are recorded in
// a list instead of taken.
#include "app/application.h"
#include "app/versiongate.h"

#include <QList>

struct RecordedExits {
    QList<int> codes;

    void begin()
    {
        app::setBuildStamp(versiongate::fromCompiler(__DATE__, __TIME__));
        codes.clear();
        app::setTerminateHandler([this](int code) { codes << code; });
    }
    static void end() { app::clearTerminateHandler(); }
};
