/*
 * Sets up the platform and the process before QApplication is built, then runs the program.
 */
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    app::choosePlatform();
    app::prepareProcess();
    QApplication application(argc, argv);
    return app::run(application);
}
