#pragma once

class QString;

// The box that shows an error: the critical icon, the text, the caption and
// one OK button, modal to the whole application. Returns when it is closed.
void ShowErrorBox(const QString& text, const QString& caption);
