// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(WindowInterface); }
