// SPDX-License-Identifier: MIT
#include "form_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUiLoader>

#include "bit_btn.h"
#include "edit.h"
#include "radio_group.h"

namespace {

class TFormLoader : public QUiLoader {
public:
    explicit TFormLoader(QWidget& form) : form_(form) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = nullptr;
        if (!parent && className == QLatin1String(form_.metaObject()->className()))
            widget = &form_;
        else if (className == QLatin1String("TRadioGroup"))
            widget = new TRadioGroup(parent);
        else if (className == QLatin1String("TBitBtn"))
            widget = new TBitBtn(parent);
        else if (className == QLatin1String("TEdit"))
            widget = new TEdit(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }

private:
    QWidget& form_;
};

}  // namespace

bool LoadFormDescription(QWidget& form, const QString& resource) {
    QFile description(resource);
    if (!description.open(QIODevice::ReadOnly)) return false;

    // The loader's constructor loads every Designer plugin on the library
    // path, which pulls in large parts of Qt we never use and slows the start
    // noticeably; our controls need none of them.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    TFormLoader loader(form);
    QCoreApplication::setLibraryPaths(libraryPaths);

    return loader.load(&description) == &form;
}
