/*
 * Turns a theme name into a Qt style sheet for the main window's menu bar, toolbars, menus, dock
 * titles and status bar. Each named look is one row of colour strings in kLooks. StyleSheet fills
 * a fixed template from one row, and SetTheme finds the row by name and installs the result on the
 * window. "Default" has no row, so it and any other unmatched name clear the window's style sheet.
 */
#include "app/Themes.h"

#include <QString>
#include <QWidget>

namespace {
// One row of colours; each string is pasted as written into the style sheet template, so it must
// be a value the style sheet syntax accepts.
struct ThemeLook {
    const char* Name;
    const char* BarTop;      // toolbar and menu bar gradient
    const char* BarBottom;
    const char* MenuBack;    // drop-down menus
    const char* Text;
    const char* Highlight;   // hovered item
    const char* HighlightBorder;
    const char* HighlightText;
    const char* Dock;        // dock title and status bar
};

// "Default" has no entry: it leaves the platform's own look.
constexpr ThemeLook kLooks[] = {
    {"Office XP", "#F6F4EC", "#D8D2BE", "#FCFCF9", "#000000", "#B6BDD2", "#0A246A", "#000000", "#D4CDB6"},
    {"Xito", "#DCE5EF", "#8FA6C1", "#EEF2F7", "#10202F", "#F5D58A", "#9A7B2F", "#000000", "#8FA6C1"},
    {"Aluminum", "#F2F2F2", "#B4B4B4", "#EDEDED", "#101010", "#8C8C8C", "#505050", "#FFFFFF", "#C8C8C8"},
    {"Office 2003", "#E3EFFF", "#87ADE4", "#F6F6F6", "#000000", "#FFEEC2", "#000080", "#000000", "#9EBEF5"},
    {"Office K", "#EEF7F3", "#A9D4C3", "#FFFFFF", "#1E2B26", "#7FC4A9", "#2E8B6E", "#000000", "#A9D4C3"},
    {"Dream", "#5B3E86", "#2A1A44", "#3A2858", "#F2E9FF", "#E08BD8", "#FFC6F7", "#1A0F2A", "#40295F"},
};

// Placeholders: %1 bar gradient, %2 Text, %3 Highlight, %4 HighlightBorder, %5 HighlightText, %6
// BarBottom (toolbar border and menu separators), %7 MenuBack, %8 Dock.
QString StyleSheet(const ThemeLook& t)
{
    // A vertical gradient from BarTop at the top edge to BarBottom at the bottom, shared by the
    // menu bar and every toolbar.
    const QString bar = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                            .arg(QLatin1String(t.BarTop), QLatin1String(t.BarBottom));
    // The multi-argument arg fills %1 to %8 in one pass, so the order of the arguments below must
    // follow the placeholder numbers.
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; }"
               "QMenuBar::item { background: transparent; padding: 3px 8px; }"
               "QMenuBar::item:selected { background: %3; border: 1px solid %4; color: %5; }"
               "QToolBar { background: %1; border: 1px solid %6; spacing: 2px; }"
               "QToolBar QToolButton { color: %2; }"
               "QToolBar QToolButton:disabled { color: #8A8A8A; }"
               "QToolBar QToolButton:hover { background: %3; border: 1px solid %4; color: %5; }"
               "QToolBar QToolButton:checked { background: %3; border: 1px solid %4; }"
               "QMenu { background: %7; color: %2; border: 1px solid %4; }"
               "QMenu::item { padding: 3px 24px 3px 24px; }"
               "QMenu::item:selected { background: %3; color: %5; }"
               "QMenu::item:disabled { color: #8A8A8A; }"
               "QMenu::separator { height: 1px; background: %6; margin: 2px 6px; }"
               "QDockWidget::title { background: %8; color: %2; padding: 3px; }"
               "QStatusBar { background: %8; color: %2; }"
               "QStatusBar QLabel { color: %2; }")
        .arg(bar, QLatin1String(t.Text), QLatin1String(t.Highlight), QLatin1String(t.HighlightBorder),
             QLatin1String(t.HighlightText), QLatin1String(t.BarBottom), QLatin1String(t.MenuBack),
             QLatin1String(t.Dock));
}
} // namespace

// Every name except "Default" must equal a kLooks Name exactly, or SetTheme treats it like
// "Default".
QStringList AvailableThemes()
{
    return {QStringLiteral("Default"),     QStringLiteral("Office XP"), QStringLiteral("Xito"),
            QStringLiteral("Aluminum"),    QStringLiteral("Office 2003"), QStringLiteral("Office K"),
            QStringLiteral("Dream")};
}

void SetTheme(QWidget* window, const QString& theme)
{
    for (const ThemeLook& look : kLooks) {
        // The comparison is exact and case-sensitive, so "office xp" matches no row and falls
        // through to the clear below.
        if (theme == QLatin1String(look.Name)) {
            window->setStyleSheet(StyleSheet(look));
            return;
        }
    }
    // An empty style sheet removes any earlier theme, so switching to "Default" undoes a previous
    // look.
    window->setStyleSheet(QString());
}
