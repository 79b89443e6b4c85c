// SPDX-License-Identifier: MIT
// A single-line field of free text, of any length.
#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    // The toolkit's field would silently cut a longer text at 32,767
    // characters and so evaluate another number than the one pasted.
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The toolkit's field pastes character by character, keeping an undo
    // record for each, after removing the selection the same way: a paste of
    // megabytes costs seconds and hundreds of megabytes of memory. A long
    // paste is one replacement instead, undone in one step; the toolkit's
    // records of the typing before it are dropped, as with any new text.
    bool PasteLongText();
    bool UndoLongPaste();
    void FitShapingToLength();
    void SetShaped(bool shaped);

    struct LongPaste {
        QString before;
        int cursorBefore = 0;
        QString after;
    };
    std::optional<LongPaste> longPaste_;
    QObject* lineControl_ = nullptr;
};
