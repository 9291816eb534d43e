/*
 * Dresses an editor from TMainSettings. ApplyEditorLook sets the font, picks fixed dark colours or
 * system colours depending on how dark the background is, and installs zebra striping.
 * ApplyEditorView carries over the View switches.
 */
#include "EditorLook.h"

#include "GutterSpacer.h"
#include "MainSettings.h"
#include "editor/Edit.h"
#include "platform/FontChoice.h"

namespace {
constexpr TColor KDarkText = 0xDCDCDC;       // RGB(220, 220, 220)
constexpr TColor KDarkSelection = 0x785532;  // RGB(50, 85, 120)
constexpr TColor KWhite = 0xFFFFFF;
constexpr TColor KDarkGutter = 0x2D2D2D;  // RGB(45, 45, 45)
constexpr TColor KDarkGutterText = 0x808080;
}  // namespace

TColor ZebraColor(TColor color) {
  // System colours are resolved to real RGB first. Red sits in the low byte, as the shifts at the
  // end show.
  const TColor rgb = ColorToRGB(color);
  // A colour counts as near white only when all three channels are above 245. White (255,255,255)
  // steps down to 245 each, while black steps up to 10 each; qBound keeps each channel within 0 to
  // 255.
  const int step = ColorRed(rgb) > 245 && ColorGreen(rgb) > 245 && ColorBlue(rgb) > 245 ? -10 : 10;
  const auto channel = [step](int value) { return TColor(qBound(0, value + step, 255)); };
  return channel(ColorRed(rgb)) | channel(ColorGreen(rgb)) << 8 | channel(ColorBlue(rgb)) << 16;
}

void ApplyEditorLook(TMEEdit &editor, const TMainSettings &settings) {
  const TColor background = SettingsBgColor(settings);
  const bool dark = IsDarkColor(background);
  editor.setFont(ChooseFixedFont(settings.FFontName, settings.FFontSize));
  editor.SetColor(background);
  editor.SetFontColor(dark ? KDarkText : clWindowText);
  editor.SelectedColor().SetBackground(dark ? KDarkSelection : clHighlight);
  editor.SelectedColor().SetForeground(dark ? KWhite : clHighlightText);
  editor.Gutter().SetColor(dark ? KDarkGutter : clBtnFace);
  editor.Gutter().SetFontColor(dark ? KDarkGutterText : clGrayText);
  const bool zebra = settings.FZebraStripes;
  // The stripe and the switch are captured by value, so a change to the settings only takes effect
  // when this function is called again.
  const TColor stripe = ZebraColor(background);
  editor.SetOnSpecialLineColors([zebra, stripe](int line, TColor &, TColor &bg) {
    // Only even line numbers get the stripe. Returning false leaves that line's default colours.
    if (!zebra || line % 2 != 0) return false;
    bg = stripe;
    return true;
  });
}

void ApplyEditorView(TMEEdit &editor, const TMainSettings &settings) {
  editor.SetWordWrap(settings.FWordWrap);
  TMEGutter &gutter = editor.Gutter();
  gutter.SetShowLineNumbers(settings.FShowLineNumbers);
  AddLineNumberSpacer(gutter);
  editor.SetRightEdge(settings.FRightEdgeCol);
  editor.SetVisibleSpecialChars(settings.FShowWhitespace ? TMEVisibleSpecialChars(scWhitespace)
                                                         : TMEVisibleSpecialChars());
  editor.IndentGuides().SetVisible(settings.FShowIndentGuide);
  // Clearing and then setting the bit means only eoScrollPastEol follows the setting; the other
  // scroll options keep their values.
  TMEScrollOptions scroll = editor.ScrollOptions() & ~TMEScrollOptions(eoScrollPastEol);
  if (settings.FScrollPastEol) scroll |= eoScrollPastEol;
  editor.SetScrollOptions(scroll);
}
