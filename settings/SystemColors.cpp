/*
 * Converts stored colour values to QColors and back. ColorToQColor splits on the value: clNone
 * becomes an invalid colour, a 0xFF top byte selects a system colour index resolved by
 * ResolveSystemColor, and anything else is read as red, green and blue bytes. ResolveSystemColor
 * maps each index to a role in the running GUI application's palette. When there is no GUI
 * application, it uses a fixed table.
 */
#include "settings/SystemColors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {
// The classic fixed system colours, for use without a GUI application.
QColor ClassicSystemColor(int index)
{
    // Thirty-one entries, indexed 0 to 30 as in the switch below. The function does no range check
    // of its own, so callers must keep the index in range. Entry 25 is never read, because
    // ResolveSystemColor returns black for it first.
    static const QRgb classic[31] = {
        qRgb(212, 208, 200), qRgb(58, 110, 165),  qRgb(10, 36, 106),    qRgb(128, 128, 128),
        qRgb(212, 208, 200), qRgb(255, 255, 255), qRgb(0, 0, 0),        qRgb(0, 0, 0),
        qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(212, 208, 200),  qRgb(212, 208, 200),
        qRgb(128, 128, 128), qRgb(10, 36, 106),   qRgb(255, 255, 255),  qRgb(212, 208, 200),
        qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(0, 0, 0),        qRgb(212, 208, 200),
        qRgb(255, 255, 255), qRgb(64, 64, 64),    qRgb(212, 208, 200),  qRgb(0, 0, 0),
        qRgb(255, 255, 225), qRgb(0, 0, 0),       qRgb(0, 0, 128),      qRgb(166, 202, 240),
        qRgb(192, 192, 192), qRgb(10, 36, 106),   qRgb(212, 208, 200),
    };
    return QColor(classic[index]);
}

} // namespace

QColor ResolveSystemColor(int index)
{
    // Checked before the application test, so both paths give black for these indexes.
    if (index < 0 || index > 30 || index == 25)
        return QColor(0, 0, 0);
    // qobject_cast returns null both for a core-only application and for a null instance, so code
    // without a GUI application gets the table.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ClassicSystemColor(index);

    const QPalette pal = QGuiApplication::palette();
    // Active group and Button role are the fallbacks. Only index 17 switches the group, to
    // Disabled.
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Button;
    switch (index) {
    case 0: role = QPalette::Button; break;           // scroll bar
    case 1: role = QPalette::Dark; break;             // desktop
    case 2: role = QPalette::Highlight; break;        // active caption
    case 3: role = QPalette::Mid; break;              // inactive caption
    case 4: role = QPalette::Window; break;           // menu
    case 5: role = QPalette::Base; break;             // window background
    case 6: role = QPalette::Shadow; break;           // window frame
    case 7: role = QPalette::WindowText; break;       // menu text
    case 8: role = QPalette::Text; break;             // window text
    case 9: role = QPalette::HighlightedText; break;  // caption text
    case 10: role = QPalette::Button; break;          // active border
    case 11: role = QPalette::Button; break;          // inactive border
    case 12: role = QPalette::Dark; break;            // application workspace
    case 13: role = QPalette::Highlight; break;
    case 14: role = QPalette::HighlightedText; break;
    case 15: role = QPalette::Button; break;          // button face
    case 16: role = QPalette::Dark; break;            // button shadow
    case 17: group = QPalette::Disabled; role = QPalette::Text; break; // grey text
    case 18: role = QPalette::ButtonText; break;
    case 19: role = QPalette::Midlight; break;        // inactive caption text
    case 20: role = QPalette::Light; break;           // button highlight
    case 21: role = QPalette::Shadow; break;          // 3-D dark shadow
    case 22: role = QPalette::Midlight; break;        // 3-D light
    case 23: role = QPalette::ToolTipText; break;     // info text
    case 24: role = QPalette::ToolTipBase; break;     // info background
    case 26: role = QPalette::Link; break;            // hot-tracked item
    case 27: role = QPalette::Highlight; break;       // active caption gradient
    case 28: role = QPalette::Mid; break;             // inactive caption gradient
    case 29: role = QPalette::Highlight; break;       // menu highlight
    case 30: role = QPalette::Window; break;          // menu bar
    default: break;
    }
    QColor c = pal.color(group, role);
    // Forced opaque, so a translucent palette entry still gives a solid colour.
    c.setAlpha(255);
    return c;
}

QColor ColorToQColor(TColor color)
{
    if (color == clNone)
        return QColor();
    if ((color & 0xFF000000u) == 0xFF000000u)
        return ResolveSystemColor(static_cast<int>(color & 0xFFu));
    // The low byte is red, so 0x000080FF gives QColor(255, 128, 0). A top byte other than 0xFF, or
    // the 0x1F of clNone, is ignored here.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

TColor QColorToColor(const QColor& color)
{
    // Only red, green and blue are packed, so the result's top byte is always zero. A system
    // colour passed through ColorToQColor therefore comes back as its plain RGB value, not as
    // 0xFF0000nn.
    const QRgb rgb = color.rgb();
    return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8)
        | (static_cast<TColor>(qBlue(rgb)) << 16);
}

