/*
 * Keeps one checkable toolbar action per document in m_tasks, in the order they were added, all in
 * one exclusive action group. AddTask creates and checks a button and ties it to its click
 * callback; RemoveTask deletes it; CheckTask and RefreshCaptions change existing buttons, found by
 * document pointer through ButtonOf. The bar is hidden at construction, shown by an add while
 * Shown is true, and hidden again when the last button is removed.
 */
#include "app/WindowTaskBar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QStyle>

namespace {
// Button texts show "&" as itself.
QString ButtonText(const QString& caption)
{
    QString t = caption;
    // Doubles each ampersand so it is not taken as a shortcut marker: "Tom & Jerry" becomes "Tom
    // && Jerry".
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

TWindowTaskBar::TWindowTaskBar(QWidget* parent)
    : QToolBar(QStringLiteral("Windows"), parent)
    , m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("WindowTaskBar"));
    m_group->setExclusive(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_documentImage = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    hide();
}

QAction* TWindowTaskBar::ButtonOf(QWidget* document) const
{
    for (const TTask& t : m_tasks)
        if (t.Document == document)
            return t.Button;
    return nullptr;
}

bool TWindowTaskBar::AddTask(QWidget* document, const QString& caption, std::function<void()> onClick)
{
    // A document that already has a button gets no second one; the result is false and the
    // callback is dropped.
    if (ButtonOf(document))
        return false;
    // An empty caption falls back to the document's window title.
    auto* button = new QAction(m_documentImage, ButtonText(caption.isEmpty() ? document->windowTitle() : caption), this);
    button->setCheckable(true);
    m_group->addAction(button);
    // Checked after joining the exclusive group, so the previously checked button is unchecked.
    button->setChecked(true);
    connect(button, &QAction::triggered, this, [onClick = std::move(onClick)] { onClick(); });
    addAction(button);
    m_tasks.append({document, button});
    if (!m_tasks.isEmpty() && isHidden() && Shown)
        show();
    return true;
}

void TWindowTaskBar::RemoveTask(QWidget* document)
{
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i).Document == document) {
            QAction* button = m_tasks.at(i).Button;
            m_tasks.removeAt(i);
            m_group->removeAction(button);
            removeAction(button);
            delete button;
            break;
        }
    }
    // This runs even when no entry matched, so an unknown document only leads to this visibility
    // check.
    if (m_tasks.isEmpty() && !isHidden())
        hide();
}

void TWindowTaskBar::CheckTask(QWidget* document)
{
    if (QAction* button = ButtonOf(document))
        button->setChecked(true);
}

void TWindowTaskBar::RefreshCaptions()
{
    for (const TTask& t : m_tasks)
        if (t.Button->text() != ButtonText(t.Document->windowTitle()))
            t.Button->setText(ButtonText(t.Document->windowTitle()));
}
