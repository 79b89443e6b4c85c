// SPDX-License-Identifier: MIT
// The field's undo history, apart from the field: a plain model of steps.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

// The toolkit's field keeps an undo record for every character it inserts or
// removes, and loses its history whenever its text is replaced whole. This
// history keeps one step for each paste, drop, removal of a selection or run
// of typing, holding only the text that changed, and the caret and selection
// before and after it.
class EditHistory {
public:
    struct Step {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        int cursorBefore = 0;
        int selectionStartBefore = -1;  // -1: nothing was selected
        int selectionLengthBefore = 0;
        int cursorAfter = 0;
        bool typing = false;  // may be joined by the next character typed
    };

    // The step that turned `before` into `after`, found as the part between
    // their common start and end. Beside equal characters the difference
    // alone cannot tell where the change was made ("99" less one "9"): the
    // caret after the edit tells. A character typed, or what a key removed,
    // may be joined by the typing that follows.
    static Step Between(const QString& before, const QString& after, int cursorAfter);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step Undo (Redo) takes back (brings back), or null; once the text
    // is changed back, Undone() (Redone()) moves past it.
    const Step* ToUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
    const Step* ToRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
    void Undone() { --done_; }
    void Redone() { ++done_; }

    // The last step done, or null.
    const Step* Last() const { return ToUndo(); }
    // What is typed next is a step of its own, not part of the last step.
    void EndTyping();

    // Room for one more step, so that Record cannot fail once the text has
    // changed.
    void Reserve() { steps_.reserve(done_ + 1); }
    // A step done: the steps undone before it are dropped. A character typed
    // right after the last one typed joins its step. Whatever can fail comes
    // before the history changes.
    void Record(Step step);
    void Clear();

private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // the steps before this one are done, the rest undone
};
