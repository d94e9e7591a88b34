// jaderna: the operator console of the simulator.

#include "core/Simulator.h"
#include "core/fjelog.h"
#include "ui/Console.h"

#include <QApplication>

#include <memory>

using namespace jaderna;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jaderna"));

    auto sim = std::make_unique<Simulator>();
    TJeLog files(TJeLog::ProgramDirectory());
    sim->SetProtocolFiles(files);

    Console console(*sim);
    console.show();
    return QApplication::exec();
}
