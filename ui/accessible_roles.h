// SPDX-License-Identifier: MIT
// What the toolkit tells assistive technologies, such as screen readers,
// about our own window classes.
#pragma once

// The main window is told as a window: the toolkit would take a plain
// top-level widget for a mere area inside one. The error box is told as an
// alert, not as any dialog. Once per program.
void InstallAccessibleRoles();
