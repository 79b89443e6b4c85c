// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// The box that shows an error: the critical icon, the text, the caption and
// one OK button, modal to the whole application and owned by `owner` (the
// main window), so that the desktop keeps it with that window. Returns when
// it is closed.
void ShowErrorBox(const QString& text, const QString& caption, QWidget* owner);

// The text as the box shows it: where the message repeats the user's text,
// that text stands between directional isolates (and, where it holds
// unpaired isolates of its own, enough more of them to pair them), so that
// no character of it can reorder the program's own words around it.
QString WithUserTextIsolated(const QString& text);
