#pragma once
// TRadioGroup: a titled box of radio buttons read and set by item index, as the settings dialogs
// use them.
#include <QGroupBox>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);
  // -1 when none is checked.
  int ItemIndex() const;
  // An index outside the items changes nothing.
  void SetItemIndex(int index);

 private:
  QButtonGroup *FButtons;
};
