/*
 * Builds a titled box of radio buttons, one per item, held in a QButtonGroup, which by default
 * lets only one be checked at a time.
 */
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), FButtons(new QButtonGroup(this)) {
  auto *layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto *button = new QRadioButton(items[i], this);
    // Each button's id is its item index, which ItemIndex returns and SetItemIndex looks up.
    FButtons->addButton(button, i);
    layout->addWidget(button);
  }
}

int TRadioGroup::ItemIndex() const { return FButtons->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton *button = FButtons->button(index)) button->setChecked(true);
}
