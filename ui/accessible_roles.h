// SPDX-License-Identifier: MIT
// What the toolkit tells assistive technologies, such as screen readers,
// about our own window classes.
#pragma once

// The main window is told as a window: the toolkit would take a plain
// top-level widget for a mere area inside one. Once per program.
void InstallAccessibleRoles();
