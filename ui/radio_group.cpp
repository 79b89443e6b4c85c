// SPDX-License-Identifier: MIT
#include "radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An item answers a click anywhere on its row, not only on its circle and
// text: the rows are much wider than their texts.
class TGroupButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), column_(new QVBoxLayout(this)) {
    column_->setSpacing(0);
    connect(&buttons_, &QButtonGroup::idToggled, this, [this] { UpdateTabStops(); });
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (QAbstractButton* button : buttons_.buttons()) items.append(button->text());
    return items;
}

void TRadioGroup::SetItems(const QStringList& items) {
    const int selected = ItemIndex();
    for (QAbstractButton* button : buttons_.buttons()) {
        buttons_.removeButton(button);
        delete button;
    }
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new TGroupButton(items[index], this);
        // Each button takes an equal share of the group's height, its circle
        // and text centred in it, so that the items spread over the frame.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        buttons_.addButton(button, index);
        column_->addWidget(button);
    }
    SetItemIndex(selected);
}

int TRadioGroup::ItemIndex() const { return buttons_.checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_.checkedButton()) {
        // An exclusive group refuses to uncheck its last checked button.
        buttons_.setExclusive(false);
        checked->setChecked(false);
        buttons_.setExclusive(true);
    }
    UpdateTabStops();
}

QRadioButton* TRadioGroup::Button(int index) const { return static_cast<QRadioButton*>(buttons_.button(index)); }

void TRadioGroup::UpdateTabStops() {
    const QList<QAbstractButton*> all = buttons_.buttons();
    QAbstractButton* stop = buttons_.checkedButton();
    if (!stop && !all.isEmpty()) stop = all.first();
    for (QAbstractButton* button : all) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
