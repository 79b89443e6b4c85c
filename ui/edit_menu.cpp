// SPDX-License-Identifier: MIT
// The field's context menu.
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QStyleHints>

#include "edit.h"

// The field's own menu: the toolkit's items, in its words and translation,
// each doing what its key does. (The toolkit's menu could only be taken over
// by recognising its items' texts: they carry no names.)
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    // Under Guarded, an error thrown while building the menu goes to the application's error box,
    // and the field keeps its text, caret and selection.
    Guarded([this, event] { OpenContextMenu(event); });
}

void TEdit::OpenContextMenu(QContextMenuEvent* event) {
    // The menu belongs to the field and deletes itself once closed, since popup() returns before
    // any item is chosen.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    // In the other echo modes the text is hidden, so Cut and Copy stay disabled.
    const bool readable = echoMode() == QLineEdit::Normal;
    const auto add = [&](const char* name, const char* words, QKeySequence::StandardKey key, bool enabled,
                         auto handler) {
        // The context "QLineEdit" picks the toolkit's own translation of each item's words.
        QString text = QCoreApplication::translate("QLineEdit", words);
        // The key is shown after a tab only where the platform's hints ask for it; UnknownKey, as
        // for Delete, shows none.
        if (key != QKeySequence::UnknownKey && QGuiApplication::styleHints()->showShortcutsInContextMenus())
            text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(QIcon::fromTheme(QLatin1String(name)), text);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        // The item runs later, from the event loop, so its handler is guarded again, as a key
        // press is.
        connect(action, &QAction::triggered, this, [this, handler] { Guarded(handler); });
    };
    if (editable) {
        add("edit-undo", "&Undo", QKeySequence::Undo, IsUndoAvailable(), [this] { Undo(); });
        add("edit-redo", "&Redo", QKeySequence::Redo, IsRedoAvailable(), [this] { Redo(); });
        menu->addSeparator();
        add("edit-cut", "Cu&t", QKeySequence::Cut, hasSelectedText() && readable, [this] {
            copy();
            RemoveSelection();
        });
    }
    add("edit-copy", "&Copy", QKeySequence::Copy, hasSelectedText() && readable, [this] { copy(); });
    if (editable) {
        add("edit-paste", "&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { Paste(); });
        add("edit-delete", "Delete", QKeySequence::UnknownKey, hasSelectedText(), [this] { RemoveSelection(); });
    }
    menu->addSeparator();
    // Without a selection selectionStart() is -1, so this holds only when the whole text is
    // selected: "12" with 0 and 2 disables Select All.
    const bool allSelected = selectionStart() == 0 && selectionLength() == text().size();
    add("select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty() && !allSelected,
        [this] { selectAll(); });
    menu->popup(event->globalPos());
    event->accept();
}
