/*
 * Builds the main toolbar from a fixed button table. Each button is a new QAction that forwards
 * its trigger to the registry's command of the same purpose. Icons are glyphs from an icon font,
 * loaded once only if its file matches a SHA-256 digest; without the font the buttons show text
 * only.
 */
#include "MainToolbar.h"

#include "CommandRegistry.h"
#include "platform/IconFont.h"

#include <QAction>
#include <QApplication>
#include <QIconEngine>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// FontAwesome 4.7's "fontawesome-webfont.ttf"; any other file is refused.
const QString KIconFontSha256 = u"AA58F33F239A0FB02F5C7A6C45C043D7A9AC9A093335806694ECD6D4EDC0D6A8"_s;

// Name is the object name, Hint the text and tooltip, Command the registry name to forward to,
// Glyph the font character, and SeparatorAfter marks the end of a group.
struct TToolButton {
  const char16_t *Name;
  const char16_t *Hint;
  const char16_t *Command;
  char16_t Glyph;
  bool SeparatorAfter;
};

// Table order is toolbar order. A button whose command is not registered is left out.
const TToolButton KButtons[] = {
    {u"tbNew", u"Create New", u"miNew", 0xF016, false},
    {u"tbOpen", u"Open File", u"miOpen", 0xF115, true},
    {u"tbSave", u"Save (Current)", u"miSave", 0xF0C7, false},
    {u"tbSaveAll", u"Save (All Tabs)", u"miSaveAll", 0xF0C5, true},
    {u"tbClose", u"Close (Current)", u"miClose", 0xF00D, false},
    {u"tbCloseAll", u"Close (All Tabs)", u"miCloseAll", 0xF057, true},
    {u"tbCut", u"Cut", u"miCut", 0xF0C4, false},
    {u"tbCopy", u"Copy", u"miCopy", 0xF24D, false},
    {u"tbPaste", u"Paste", u"miPaste", 0xF0EA, true},
    {u"tbUndo", u"Undo", u"miUndo", 0xF0E2, false},
    {u"tbRedo", u"Redo", u"miRedo", 0xF01E, true},
    {u"tbFind", u"Find...", u"miFind", 0xF002, false},
    {u"tbReplace", u"Replace...", u"miReplace", 0xF0EC, false},
    {u"tbGotoLine", u"Go to Line...", u"miGotoLine", 0xF061, true},
    {u"tbPrint", u"Print (Current)", u"miPrint", 0xF02F, true},
    {u"tbZoomIn", u"Zoom In", u"miZoomIn", 0xF00E, false},
    {u"tbZoomOut", u"Zoom Out", u"miZoomOut", 0xF010, false},
};

// Pixels at 96 DPI; Qt scales them for the screen.
constexpr int KImageSize = 20;
// The glyph fills 16 of the 20 pixels, leaving a margin. For example, a 40-pixel rect gets a
// 32-pixel font.
constexpr int KGlyphHeight = 16;

// One glyph of the icon font, drawn afresh at whatever size and pixel ratio the button asks, in the
// theme's button text colour so it reads on light and dark bars alike.
class TGlyphIconEngine : public QIconEngine {
 public:
  TGlyphIconEngine(QString family, QChar glyph) : FFamily(std::move(family)), FGlyph(glyph) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    QFont font(FFamily);
    // qMax keeps the size at least 1. A 1-pixel rect would give 1 * 16 / 20 = 0.
    font.setPixelSize(qMax(1, rect.height() * KGlyphHeight / KImageSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    // A disabled icon takes the palette's disabled colour, so it greys out like the theme's text.
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    // The font, pen and hint are restored afterwards, so the caller's painter is unchanged.
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(QApplication::palette().color(group, QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter, QString(FGlyph));
    painter->restore();
  }

  // On a clear square, at the pixel ratio of the screen it is shown on.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The pixmap has size * scale device pixels but is painted in logical coordinates. For
    // example, 20x20 at ratio 1.5 becomes 30x30 pixels drawn as a 20x20 rect.
    QPixmap image(size * scale);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return image;
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // Copies of the QIcon get their own engine with the same font and glyph.
  QIconEngine *clone() const override { return new TGlyphIconEngine(FFamily, FGlyph); }

 private:
  QString FFamily;
  QChar FGlyph;
};

}  // namespace

// Searched in order: the fonts folder next to the program, the program folder, then a system font
// path.
QStringList IconFontFiles() {
  const QString folder = QCoreApplication::applicationDirPath();
  return {folder + u"/fonts/fontawesome-webfont.ttf"_s, folder + u"/fontawesome-webfont.ttf"_s,
          u"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"_s};
}

QString IconFontFamily() {
  // A function-local static, so the files are verified and loaded once. An empty family means no
  // file qualified, and AddMainToolbar then uses text only.
  static const QString family = AddVerifiedFont(IconFontFiles(), KIconFontSha256);
  return family;
}

QToolBar *AddMainToolbar(QMainWindow &window, const TCommandRegistry &registry) {
  auto *bar = new QToolBar(&window);
  bar->setObjectName(u"tbMain"_s);
  bar->setMovable(false);
  bar->setIconSize(QSize(KImageSize, KImageSize));
  const QString family = IconFontFamily();
  // Without the font the buttons show their hint text instead of icons.
  bar->setToolButtonStyle(family.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  for (const TToolButton &button : KButtons) {
    QAction *command = registry.Action(QString::fromUtf16(button.Command));
    if (!command) continue;
    const QString hint = QString::fromUtf16(button.Hint);
    auto *action = new QAction(hint, bar);
    action->setObjectName(QString::fromUtf16(button.Name));
    action->setToolTip(hint);
    // The QIcon takes ownership of the engine.
    if (!family.isEmpty()) action->setIcon(QIcon(new TGlyphIconEngine(family, QChar(button.Glyph))));
    // The toolbar action forwards to the command's trigger, so the command's own action does the
    // work.
    QObject::connect(action, &QAction::triggered, command, &QAction::trigger);
    bar->addAction(action);
    if (button.SeparatorAfter) bar->addSeparator();
  }
  // Docked at the top; the toolbar cannot be moved because setMovable(false) was called above.
  window.addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}
