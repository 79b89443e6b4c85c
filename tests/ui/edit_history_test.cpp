// SPDX-License-Identifier: MIT
// The field's undo history as a plain model, without the field.
#include "edit_history.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The step between two texts, the caret after the edit telling where a
// change beside equal characters was made.
TEST(EditHistoryTest, FindsTheStepBetweenTwoTexts) {
    const struct {
        QString before, after;
        int cursorAfter;
        qsizetype position;
        QString removed, inserted;
        bool typing;
    } cases[] = {
        {"abc", "abXc", 3, 2, "", "X", true}, {"abc", "aYYc", 3, 1, "b", "YY", false},
        {"99", "9", 0, 0, "9", "", true},  // Backspace after the first 9
        {"99", "9", 1, 1, "9", "", true},  // after the second
        {"1,5", "1,55", 3, 2, "", "5", true}, {"1,5", "1,55", 4, 3, "", "5", true},
        {"", "x", 1, 0, "", "x", true},       {"x", "", 0, 0, "x", "", true},
    };
    for (const auto& c : cases) {
        const EditHistory::Step step = EditHistory::Between(c.before, c.after, c.cursorAfter);
        SCOPED_TRACE(c.before.toStdString() + " -> " + c.after.toStdString());
        EXPECT_EQ(step.position, c.position);
        EXPECT_EQ(step.removed, c.removed);
        EXPECT_EQ(step.inserted, c.inserted);
        EXPECT_EQ(step.cursorAfter, c.cursorAfter);
        EXPECT_EQ(step.typing, c.typing);
    }
}

EditHistory::Step Typed(qsizetype at, const QString& c) {
    return {at, {}, c, int(at), -1, 0, int(at + c.size()), true};
}

// Characters typed one after another are one step, until typing ends or the
// caret was elsewhere; a step recorded after Undo drops what was undone.
TEST(EditHistoryTest, JoinsTypingAndDropsWhatWasUndoneOnANewStep) {
    EditHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.ToUndo(), nullptr);
    history.Record(Typed(0, "a"));
    history.Record(Typed(1, "b"));
    ASSERT_NE(history.Last(), nullptr);
    EXPECT_EQ(history.Last()->inserted, "ab");
    EXPECT_EQ(history.Last()->cursorAfter, 2);
    history.EndTyping();
    history.Record(Typed(2, "c"));
    EXPECT_EQ(history.Last()->inserted, "c");
    history.Record(Typed(0, "d"));  // the caret was elsewhere: a step of its own
    EXPECT_EQ(history.Last()->inserted, "d");

    EXPECT_EQ(history.ToUndo()->inserted, "d");
    history.Undone();
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.ToRedo()->inserted, "d");
    history.Undone();  // "c"
    history.Record(Typed(2, "e"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Last()->inserted, "e");
    history.Undone();
    EXPECT_EQ(history.ToUndo()->inserted, "ab");
    EXPECT_EQ(history.ToRedo()->inserted, "e");
    history.Clear();
    EXPECT_FALSE(history.CanUndo() || history.CanRedo());
}

// Random edits, undos and redos on the history alone: every text the edits
// made comes back, in order, by undoing and redoing, and a new edit after
// undoing drops the texts undone.
TEST(EditHistoryTest, BringsBackEveryTextOfARandomSequence) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](qsizetype n) { return qsizetype(random() % std::uint32_t(n)); };
        EditHistory history;
        QString text = "1,23456";
        std::vector<QString> texts{text};  // the model: every text done so far, and where we are
        std::size_t at = 0;
        for (int move = 0; move < 60; ++move) {
            const int choice = int(below(5));
            if (choice == 0 && history.CanUndo()) {
                const EditHistory::Step& step = *history.ToUndo();
                text.replace(step.position, step.inserted.size(), step.removed);
                history.Undone();
                --at;
            } else if (choice == 1 && history.CanRedo()) {
                const EditHistory::Step& step = *history.ToRedo();
                text.replace(step.position, step.removed.size(), step.inserted);
                history.Redone();
                ++at;
            } else {
                const qsizetype from = below(text.size() + 1);
                const qsizetype length = choice == 2 ? below(text.size() - from + 1) : 0;
                const QString inserted = QString(int(below(3)), QChar(u'0' + char16_t(below(10))));
                if (length == 0 && inserted.isEmpty()) continue;
                QString edited = text;
                edited.replace(from, length, inserted);
                EditHistory::Step step = EditHistory::Between(text, edited, int(from + inserted.size()));
                step.cursorBefore = int(from);
                history.EndTyping();  // each edit its own step, as the model has it
                history.Record(std::move(step));
                text = edited;
                texts.resize(at + 1);
                texts.push_back(text);
                ++at;
            }
            ASSERT_EQ(text, texts[at]) << "seed " << seed << ", move " << move;
            ASSERT_EQ(history.CanUndo(), at > 0) << "seed " << seed;
            ASSERT_EQ(history.CanRedo(), at + 1 < texts.size()) << "seed " << seed;
        }
    }
}

}  // namespace
