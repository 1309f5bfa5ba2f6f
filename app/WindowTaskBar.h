#pragma once
// The window task bar: one checked button per open document, in the order the
// documents were added; exactly one button (the most recently activated
// document's) is checked. It shows itself when it gets buttons and hides when
// the last one goes.

#include <QIcon>
#include <QList>
#include <QToolBar>
#include <functional>

class QAction;
class QActionGroup;
class QWidget;

class TWindowTaskBar : public QToolBar {
    Q_OBJECT
public:
    struct TTask {
        QWidget* Document;
        QAction* Button;
    };

    explicit TWindowTaskBar(QWidget* parent = nullptr);

    // May show itself when it has buttons.
    bool Shown = true;

    // Adds a button for the document (nothing when it has one); its click runs `onClick`.
    bool AddTask(QWidget* document, const QString& caption, std::function<void()> onClick);
    void RemoveTask(QWidget* document);
    // Checks the document's button and unchecks the others.
    void CheckTask(QWidget* document);
    // Copies every document's current caption to its button where they differ.
    void RefreshCaptions();

    const QList<TTask>& Tasks() const { return m_tasks; }
    QAction* ButtonOf(QWidget* document) const;

private:
    QList<TTask> m_tasks;
    QActionGroup* m_group;
    QIcon m_documentImage;
};
