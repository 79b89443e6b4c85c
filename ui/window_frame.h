// SPDX-License-Identifier: MIT
// The frame a window manager will draw around a window, learnt before the
// window is mapped, so that its outer size can be right from the first frame.
#pragma once

#include <QMargins>
#include <optional>

class QWindow;

// Asks the X11 window manager (where it offers the request) for the extents
// of the frame it will give `window`, which must exist but not be mapped
// yet. Waits a bounded moment for the answer; nothing where there is no such
// window manager, or on another windowing system.
std::optional<QMargins> RequestFrameExtents(QWindow& window);
