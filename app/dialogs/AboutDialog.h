#pragma once
// TfrmAbout: the program's name and version, the maker's notice, and links to the product's site,
// the maker's site and the licence agreement.
#include <QDialog>
#include <QUrl>

class QLabel;

class TfrmAbout : public QDialog {
 public:
  TfrmAbout(const QUrl &productSite, const QUrl &makerSite, QWidget *parent = nullptr);

  // Centred over owner (halving toward zero), then shown modally.
  void ShowCentredOver(const QWidget &owner);
  // "EULA.txt" in the program's folder, opened with its associated program.
  static QString EulaPath();
  void OpenEula();

  QLabel *lblProductLink;
  QLabel *lblMakerLink;
  QLabel *lblEulaLink;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  const QWidget *FOwner = nullptr;
};
