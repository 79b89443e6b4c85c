// SPDX-License-Identifier: MIT
// The frame a window manager will draw around a window, learnt before the
// window is mapped, so that its outer size can be right from the first frame.
#pragma once

#include <QMargins>
#include <QSize>
#include <optional>

class QWindow;
class QWidget;

// Asks the X11 window manager for the extents of the frame it will give
// `window`, which must exist but not be mapped yet. Only a window manager
// that is running (its check window exists and names itself) and lists the
// request among what it supports is asked; its answer is waited for as an
// event, as is the manager's end. Nothing where there is no such window
// manager, where it ends before it answers or hangs, or on another
// windowing system.
std::optional<QMargins> RequestFrameExtents(QWindow& window);

// Gives `window` the client size `size`. Before the window is mapped, what
// was asked for it stays: its outer top-left corner (where the window
// manager is to put the frame's corner) and the state it is to start in,
// unless it is to start minimised: the toolkit maps such a window, normal,
// when its size changes.
void ResizeKeepingPlacement(QWidget& window, QSize size);
