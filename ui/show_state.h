// SPDX-License-Identifier: MIT
// How the launcher asks the main window to appear, from FUNKCE_SHOW_STATE.
#pragma once

#include <QByteArrayView>

class QWidget;

enum class ShowState { Normal, Maximized, Minimized };

// "maximized" or 3, "minimized" or 7; anything else, or nothing, is normal.
ShowState ShowStateFromText(QByteArrayView text);

void ShowWindow(QWidget& window, ShowState state);
