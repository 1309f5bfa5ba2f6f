/*
 * Prepares the application, builds its objects, shows and activates the main window, and runs the
 * event loop.
 */
#include "app/Application.h"
#include "app/TarnwickForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareApplication();
    QApplication app(argc, argv);
    TApplicationObjects objects;
    objects.MainForm()->show();
    objects.MainForm()->activateWindow();
    return QApplication::exec();
}
