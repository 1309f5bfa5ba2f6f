#pragma once
// The user-interface themes of the main window's menus, toolbars, docks and
// status bar.

#include <QStringList>

class QWidget;

// "Default", "Office XP", "Xito", "Aluminum", "Office 2003", "Office K", "Dream".
QStringList AvailableThemes();
// Gives `window` (and its menus, toolbars, docks and status bar) the look of
// `theme`, one of AvailableThemes().
void SetTheme(QWidget* window, const QString& theme);
