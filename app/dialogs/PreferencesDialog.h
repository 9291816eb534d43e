#pragma once
// TfrmPreferences: new-document defaults, indentation, the highlighting size limit and the general
// switches. It edits copies; the caller takes the values back when it ends with OK.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class QTabWidget;
class TRadioGroup;

// The "Generic" page's switches.
struct TGenericSwitches {
  bool SaveRecent = true;
  bool WarnLargeFiles = true;
  bool ScrollPastEol = false;
  bool ShowToolbar = true;
  bool AutoLoadSession = false;
  bool ShowStatusBar = true;
  bool AutoCopySecTools = true;
  bool PreserveAcls = false;
};

class TfrmPreferences : public QDialog {
 public:
  explicit TfrmPreferences(QWidget *parent = nullptr);

  // An encoding index outside 0...4 shows UTF-8; a tag no list item carries shows the first item.
  void SetNewDoc(int eolIndex, int encIndex, int langTag);
  void SetIndent(bool useLangDefault, int size, bool autoIndent, bool useTabs);
  void SetPerf(int limitMB);
  void SetGeneric(const TGenericSwitches &switches);

  int EolIndex() const;
  int EncIndex() const;
  int LangTag() const;
  bool UseLangDefault() const;
  // Read from the boxes' text with their fall-backs and limits.
  int IndentSize() const;
  int PerfLimit() const;
  bool UseTabs() const;
  bool AutoIndent() const;
  TGenericSwitches Generic() const;

  QTabWidget *pcPages;
  TRadioGroup *gbEOL;
  TRadioGroup *gbEnc;
  QComboBox *cbDefaultLang;
  QCheckBox *chkUseLangDefault;
  QGroupBox *gbCustomIndent;
  QSpinBox *edIndentSize;
  TRadioGroup *gbIndentUsing;
  QCheckBox *chkAutoIndent;
  QSpinBox *edPerf;
  QCheckBox *chkSaveRecent;
  QCheckBox *chkWarnLargeFiles;
  QCheckBox *chkScrollPastEol;
  QCheckBox *chkShowToolbar;
  QCheckBox *chkAutoLoadSession;
  QCheckBox *chkShowStatusBar;
  QCheckBox *chkAutoCopySecTools;
  QCheckBox *chkPreserveAcls;

 private:
  QWidget *NewDocPage();
  QWidget *IndentPage();
  QWidget *PerfPage();
  QWidget *GenericPage();
};
