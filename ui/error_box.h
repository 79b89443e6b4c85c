// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
namespace funkce {
class Exception;
}

// An error's text as the box gets it. Where the program's words repeat what
// the user typed, that text stands apart from them, as the error carried it:
// the box sets it off without searching the words for it.
struct ErrorText {
    QString before;  // the whole text where it repeats nothing of the user's
    std::optional<QString> user;
    QString after;

    QString Whole() const { return user ? before + *user + after : before; }
};

// The text of `error` as a box shows it: DisplayText (the final "." rule),
// with the user's text apart where the error repeats it.
ErrorText ErrorTextOf(const funkce::Exception& error);

// The box that shows an error: the critical icon, the text (selectable and
// copyable as the message), the caption and one OK button, modal to the
// whole application and owned by `owner` (the main window), so that the
// desktop keeps it with that window. Returns when it is closed.
void ShowErrorBox(const ErrorText& text, const QString& caption, QWidget* owner);

// A text as the box shows it, and the way back to the message: the box's own
// characters (isolates, line breaks within a paragraph) are left out of what
// is copied, and a line break that stands for a character of the message
// gives that character back.
class ShownText {
public:
    const QString& Text() const { return text_; }
    // The part of the message that the characters [from, to) of Text() show.
    QString Message(qsizetype from, qsizetype to) const;

private:
    friend class ShownTextBuilder;
    struct Run {
        qsizetype shown;  // where in Text() the run begins
        qsizetype message;
        qsizetype length;
    };
    QString message_;
    QString text_;
    std::vector<Run> runs_;  // the message's parts in Text(), in order
};

// The text in lines for the box's view: a line ends where the user's text
// ends a paragraph (the line break standing for that character) and before the
// character that would make the line wider than `width`, measured by
// `advance` (each line holds at least one character; the program's words
// after the user's text follow on its last line). Where a character of the
// user's text could reorder the words around it (of a right-to-left or an
// Arabic number class, or an explicit embedding, override or isolate), every
// line sets its part of that text between directional isolates (and, where
// it holds unpaired isolates of its own, enough more of them to pair them);
// otherwise the lines hold the message as it is.
ShownText InIsolatedLines(const ErrorText& text, qreal width, const std::function<qreal(char32_t)>& advance);
