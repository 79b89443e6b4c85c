// SPDX-License-Identifier: MIT
// Reads a form description into an existing window: the description's top
// level becomes that window, and our own control classes are built by the
// class names the description declares.
#pragma once

class QString;
class QWidget;

// Loads the description at `resource` (a Qt resource path) into `form`, whose
// class must be the description's top-level class. Returns false when the
// description cannot be read or built.
bool LoadFormDescription(QWidget& form, const QString& resource);
