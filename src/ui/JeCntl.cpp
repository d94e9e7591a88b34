/*
 * Every key routed here restarts the console's inactivity timeout; Escape also calls the console's
 * End.
 */
#include "ui/JeCntl.h"

#include "ui/Console.h"

#include <QKeyEvent>

namespace jaderna {

void TJeCntl::DispatchKey(QKeyEvent* event)
{
    console_.RestartInactivity();
    if (event->key() == Qt::Key_Escape)
        console_.End();
}

} // namespace jaderna
