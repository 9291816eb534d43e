/*
 * Builds the About dialog: the name, version and notice, followed by three link-styled labels.
 * TLinkLabel draws its text in the palette's link colour, underlines it on hover and runs its
 * action on a click. The site links open through Desktop().OpenUrl and show only the host.
 * ShowCentredOver records the owner, and showEvent centres the dialog over it once its size is
 * known.
 */
#include "AboutDialog.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A label that reads as a link: underlined while the mouse is over it, acting on a click.
class TLinkLabel : public QLabel {
 public:
  TLinkLabel(const QString &text, std::function<void()> action, QWidget *parent)
      : QLabel(text, parent), FAction(std::move(action)) {
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    // Only the text colour is changed, to the palette's link colour; the label is otherwise plain.
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
  }

 protected:
  void enterEvent(QEnterEvent *) override { Underline(true); }
  void leaveEvent(QEvent *) override { Underline(false); }
  void mouseReleaseEvent(QMouseEvent *event) override {
    // The action runs only on a left-button release inside the label, so pressing and dragging off
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FAction();
  }

 private:
  void Underline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
  }
  std::function<void()> FAction;
};

QLabel *BoldLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

TfrmAbout::TfrmAbout(const QUrl &productSite, const QUrl &makerSite, QWidget *parent) : QDialog(parent) {
  setObjectName(u"frmAbout"_s);
  setWindowTitle(u"About"_s);
  // Returns a closure that holds its own copy of the URL, so each label opens its own site.
  const auto open = [](const QUrl &url) { return [url] { Desktop().OpenUrl(url); }; };
  lblProductLink = new TLinkLabel(productSite.host(), open(productSite), this);
  lblMakerLink = new TLinkLabel(makerSite.host(), open(makerSite), this);
  lblEulaLink = new TLinkLabel(u"End User License Agreement"_s, [this] { OpenEula(); }, this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(BoldLabel(u"Quennet Notepad"_s, this));
  layout->addWidget(BoldLabel(u"Version "_s + QStringLiteral(QUENNET_VERSION), this));
  layout->addWidget(new QLabel(u"Copyright \u00A9 Tarsolin. All rights reserved."_s, this));
  layout->addWidget(lblProductLink);
  layout->addWidget(lblMakerLink);
  layout->addWidget(lblEulaLink);
  // The dialog takes its content's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::ShowCentredOver(const QWidget &owner) {
  // The owner is stored before exec so that showEvent can centre over it.
  FOwner = &owner;
  exec();
}

// Placed once shown, when style and layout have settled its size.
void TfrmAbout::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!FOwner) return;
  const QRect owner = FOwner->frameGeometry();
  const QSize size = frameGeometry().size();
  move(owner.left() + (owner.width() - size.width()) / 2, owner.top() + (owner.height() - size.height()) / 2);
}

QString TfrmAbout::EulaPath() { return QCoreApplication::applicationDirPath() + u"/EULA.txt"_s; }

void TfrmAbout::OpenEula() {
  const QString path = EulaPath();
  // A missing file gives an information message instead of an open request.
  if (!QFileInfo(path).isFile()) {
    ShowInformation(this, u"EULA.txt was not found next to the application."_s);
    return;
  }
  Desktop().OpenUrl(QUrl::fromLocalFile(path));
}
