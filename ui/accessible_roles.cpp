// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Returns an interface with a fixed role only for widgets of the two named classes. Returning
// nullptr lets Qt's own factories answer for everything else.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // The error box: announced as an alert, under its caption.
    if (className == QLatin1String("TErrorBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

// Every widget's accessible interface is asked of this factory first.
void InstallAccessibleRoles() { QAccessible::installFactory(WindowInterface); }
