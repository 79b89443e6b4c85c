// SPDX-License-Identifier: MIT
#include "edit_history.h"

#include <QStringView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The first position from which two texts differ, and the length of their
// common end after it.
std::pair<qsizetype, qsizetype> CommonEnds(const QString& a, const QString& b) {
    const QChar* const aBegin = a.constData();
    const QChar* const bBegin = b.constData();
    const qsizetype shorter = std::min(a.size(), b.size());
    const qsizetype start = std::mismatch(aBegin, aBegin + shorter, bBegin).first - aBegin;
    const auto aEnd = std::make_reverse_iterator(aBegin + a.size());
    const auto bEnd = std::make_reverse_iterator(bBegin + b.size());
    const qsizetype end = std::mismatch(aEnd, aEnd + (shorter - start), bEnd).first - aEnd;
    return {start, end};
}

}  // namespace

EditHistory::Step EditHistory::Between(const QString& before, const QString& after, int cursorAfter) {
    auto [start, end] = CommonEnds(before, after);
    const qsizetype removed = before.size() - start - end;
    const qsizetype inserted = after.size() - start - end;
    // The toolkit leaves the caret after what it inserted, and the typing
    // that follows joins the step only where the step says the caret was.
    const qsizetype atCaret = cursorAfter - inserted;
    if (atCaret >= 0 && atCaret < start &&
        QStringView(before).sliced(atCaret + removed) == QStringView(after).sliced(atCaret + inserted))
        start = atCaret;
    Step step;
    step.position = start;
    step.removed = before.mid(start, removed);
    step.inserted = after.mid(start, inserted);
    step.cursorAfter = cursorAfter;
    step.typing = step.inserted.size() <= 1;
    return step;
}

void EditHistory::EndTyping() {
    if (done_ > 0) steps_[done_ - 1].typing = false;
}

void EditHistory::Record(Step step) {
    if (done_ > 0) {
        Step& last = steps_[done_ - 1];
        if (step.typing && last.typing && step.removed.isEmpty() && step.cursorBefore == last.cursorAfter &&
            step.position == last.position + last.inserted.size()) {
            last.inserted += step.inserted;
            last.cursorAfter = step.cursorAfter;
            steps_.erase(steps_.begin() + qsizetype(done_), steps_.end());
            return;
        }
    }
    steps_.reserve(done_ + 1);
    steps_.erase(steps_.begin() + qsizetype(done_), steps_.end());
    steps_.push_back(std::move(step));
    done_ = steps_.size();
}

void EditHistory::Clear() {
    steps_.clear();
    done_ = 0;
}
