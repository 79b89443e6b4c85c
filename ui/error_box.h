// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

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

// The box that shows an error: the critical icon, the text, the caption and
// one OK button, modal to the whole application and owned by `owner` (the
// main window), so that the desktop keeps it with that window. Returns when
// it is closed.
void ShowErrorBox(const ErrorText& text, const QString& caption, QWidget* owner);

// The text as the box shows it: the user's text stands between directional
// isolates (and, where it holds unpaired isolates of its own, enough more of
// them to pair them), so that no character of it can reorder the program's
// own words around it.
QString WithUserTextIsolated(const ErrorText& text);

// The same for a text too long for the box to lay out whole: the user's text
// in lines of at most 100 characters (broken also where the text itself ends
// a paragraph, the line break standing for that character), each line an
// isolate of its own.
QString InShortIsolatedLines(const ErrorText& text);
