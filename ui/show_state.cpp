// SPDX-License-Identifier: MIT
#include "show_state.h"

#include <QWidget>

// The comparison is exact and case-sensitive, so "Maximized", " 3" or an empty text all fall
// through to Normal.
ShowState ShowStateFromText(QByteArrayView text) {
    if (text == "maximized" || text == "3") return ShowState::Maximized;
    if (text == "minimized" || text == "7") return ShowState::Minimized;
    return ShowState::Normal;
}

// Each state shows the window through the toolkit call that opens it in that state.
void ShowWindow(QWidget& window, ShowState state) {
    switch (state) {
        case ShowState::Maximized: window.showMaximized(); break;
        case ShowState::Minimized: window.showMinimized(); break;
        case ShowState::Normal: window.show(); break;
    }
}
