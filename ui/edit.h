// SPDX-License-Identifier: MIT
// A single-line field of free text, of any length.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "edit_history.h"
#include "long_text_drawing.h"

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE SetText)

public:
    // From this length on a text is drawn without shaping and its caret
    // stands still; a change of this many characters at once is never left
    // to the toolkit's character-by-character editing.
    static constexpr qsizetype kLongText = LongTextDrawing::kLongText;

    // The toolkit's field would silently cut a longer text at 32,767
    // characters and so evaluate another number than the one pasted.
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;

    // The text as the program sets it: shown from its first character, with
    // the caret at its start, so that a text wider than the field shows its
    // beginning (a result its sign). The undo history starts afresh.
    void SetText(const QString& text);

    bool IsUndoAvailable() const;
    bool IsRedoAvailable() const;
    void Undo();
    void Redo();
    // The clipboard's text (or the mouse selection's) in place of the
    // selection, as one step; a line end that ends it is left out.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The toolkit's paste, drop and removal of a selection go character by
    // character, each with an undo record: a paste of megabytes costs
    // seconds and hundreds of megabytes. Every change of many characters is
    // made here, as one replacement of the text, and one step of the field's
    // own history (EditHistory).
    void Guarded(const std::function<void()>& handler) noexcept;
    bool HandleEditingKey(QKeyEvent* event);
    void OpenContextMenu(QContextMenuEvent* event);
    void RemoveSelection(const QString& replacement = QString(), bool typing = false);
    void Replace(qsizetype position, qsizetype length, const QString& inserted, int cursorAfter, bool typing = false);
    void Apply(qsizetype position, qsizetype length, const QString& inserted);
    void RecordEdit(const QString& edited);
    void Select(int cursor, int selectionStart = -1, int selectionLength = 0);
    void Restart();
    void RememberCaret();

    EditHistory history_;
    LongTextDrawing drawing_;
    QString recorded_;  // the text as the history last saw it
    bool applying_ = false;
    int cursor_ = 0;  // the caret and selection as they were before the next change
    int selectionStart_ = -1;
    int selectionLength_ = 0;
};
