#pragma once
// TfrmStyleConfig: the editors' background colour, zebra stripes and font, with a preview. It edits
// copies; the caller takes the values back when it ends with OK.
#include "platform/Colors.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmStyleConfig : public QDialog {
 public:
  explicit TfrmStyleConfig(QWidget *parent = nullptr);

  // Selects the installed family named fontName (letter case ignored), or types the name when none is.
  void SetValues(TColor background, const QString &fontName, bool zebra, int fontSize);
  TColor BgColor() const { return FBgColor; }
  // The selected family, or the typed text.
  QString FontName() const;
  // The typed number, 10 when it is none, limited to 6...72.
  int FontSize() const;
  bool Zebra() const;

  // The colour dialog's answer, starting at the current colour; none when cancelled. Tests replace it.
  std::function<std::optional<QColor>(const QColor &current)> AskColor;

  QLabel *pnlBgPreview;
  QPushButton *btnPickBg;
  QPushButton *btnResetBg;
  QCheckBox *chkZebra;
  QComboBox *cbFontName;
  QSpinBox *edFontSize;
  QLabel *pnlPreview;

 private:
  void SetBgColor(TColor color);
  void RefreshPreview();

  TColor FBgColor = clWindow;
};

// The families the font list offers: scalable ones, without vertical-writing ("@") names, sorted,
// each once.
QStringList ScalableFontFamilies();
