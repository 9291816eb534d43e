/*
 * Builds the Edit menu's text tools as named commands and then lays them out as submenus.
 * TEditMenu owns a text driver, the CSV commands (which hold a reference to that driver), the
 * extraction windows and the signal scan. Commands() turns each tool into a TCommand: name,
 * caption, shortcut, action, enabled predicate and checked predicate. AddMenu then places the
 * tools purely by those names, so the names in the two methods must match. The closures capture
 * this or the driver by reference, so the commands must not outlive the TEditMenu that made them.
 */
#include "EditMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "app/EditorDoc.h"
#include "app/tools/CsvCommands.h"
#include "app/tools/ExtractWindows.h"
#include "app/tools/PrefixSuffixDialog.h"
#include "app/tools/SignalScan.h"
#include "app/tools/TextDriver.h"
#include "editor/Edit.h"
#include "tools/Base64Codec.h"
#include "tools/CaseConversion.h"
#include "tools/ExtractKinds.h"
#include "tools/HtmlCodec.h"
#include "tools/LineBreaks.h"
#include "tools/LineLists.h"
#include "tools/LineMaps.h"
#include "tools/LineSort.h"
#include "tools/RandomGenerator.h"
#include "tools/SignalCategories.h"
#include "tools/UrlCodec.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// A rule that cannot fail, as a transform.
TTextTransform Infallible(QString (*rule)(QStringView)) {
  // Wraps the rule's output in TTextResult::Success so a rule that cannot fail fits the
  // TTextTransform that codec takes. Base64Decode and UrlDecode are passed to codec as they stand,
  // without this wrapper.
  return [rule](QStringView text) { return TTextResult::Success(rule(text)); };
}

// Indexed by extraction kind: entry tag names the command for TExtractKind(tag). Commands and
// AddMenu both pair names with kinds by index, so the order here must follow the enum.
const char16_t *const KExtractNames[KExtractKindCount] = {
    u"miExtractUrls",      u"miExtractEmails",     u"miExtractDomains",      u"miExtractIPv4",
    u"miExtractTimestamps", u"miExtractMd5",       u"miExtractSha1",         u"miExtractSha256",
    u"miExtractQuoted",    u"miExtractAttributes", u"miExtractPaths",        u"miExtractPublicIPv4",
    u"miExtractIPv4Count", u"miExtractPhones"};

// Indexed by signal category in the same way: the tag is passed on to SignalCategory(tag) and to
// miLocateSignalsClick(tag).
const char16_t *const KSignalNames[KSignalCategoryCount] = {u"miSigSystemErrors", u"miSigResourceIssues",
                                                            u"miSigFailedAuth", u"miSigNetworkFailures",
                                                            u"miSigAppCrashes"};

// The line break each "EOL Conversion" item makes.
struct TEolItem {
  // The command name the menu is built from.
  const char16_t *Name;
  // The menu text.
  const char16_t *Caption;
  // The break string that is written, and also compared with the document's EOL to decide which
  // item is checked.
  const char16_t *Eol;
};
// Listed in menu order; the names must match the "EOL Conversion" list in AddMenu.
const TEolItem KEolItems[] = {{u"miEOLWindows", u"Windows (CR LF)", u"\r\n"},
                              {u"miEOLUnix", u"Unix (LF)", u"\n"},
                              {u"miEOLMac", u"Macintosh (CR)", u"\r"}};

// "Delimiter" and "Replace Delimiter" items, by tag.
const char16_t *const KDelimCaptions[] = {u"Auto Detect", u"Comma (,)", u"Semicolon (;)", u"Tab", u"Pipe (|)",
                                          u"Custom..."};
// Both arrays have six entries, matching the literal 6 in the loops. Tag 0 ("Auto") is used only
// under "Delimiter": the "Replace Delimiter" items start at tag 1.
const char16_t *const KDelimNames[] = {u"Auto", u"Comma", u"Semicolon", u"Tab", u"Pipe", u"Custom"};

}  // namespace

// FDriver is initialised before FCsv because FCsv is handed *FDriver. That only works because the
// header declares the members in this order. The default AskPrefixSuffix shows the prefix/suffix
// dialog with an "Apply" button; tests can assign another function.
TEditMenu::TEditMenu(TCommandContext &context)
    : FContext(context),
      FDriver(std::make_unique<TTextDriver>(context)),
      FCsv(std::make_unique<TCsvCommands>(context, *FDriver)),
      FExtracts(std::make_unique<TExtractWindows>(context.DialogParent())),
      FSignals(std::make_unique<TSignalScan>(context)) {
  AskPrefixSuffix = [this](const QString &caption, QString &prefix, QString &suffix) {
    return TfrmPrefixSuffix::Execute(FContext.DialogParent(), caption, u"Apply"_s, prefix, suffix);
  };
}

// Defined here, where the owned types are complete, so the unique_ptr members can be destroyed.
// They go in reverse declaration order, so FCsv is gone before the FDriver it refers to.
TEditMenu::~TEditMenu() = default;

// Only stores the callback; the panel is looked up when a scan needs it, not now.
void TEditMenu::SetResultsPanel(std::function<TResultsPanel *()> panel) { FSignals->Panel = std::move(panel); }

bool TEditMenu::ToolEnabled() const {
  const TEditorDoc *doc = FContext.ActiveDoc();
  // A document that is still loading has an editor but not all of its text, so tools stay off
  // until loading ends.
  return doc && doc->Editor && !doc->IsLoading;
}

// The && keeps SelAvail from being called unless ToolEnabled already holds. This relies on
// ActiveEditor being non-null in that case.
bool TEditMenu::SelectionToolEnabled() const { return ToolEnabled() && FContext.ActiveEditor()->SelAvail(); }

void TEditMenu::AddPrefixSuffix(bool add) {
  // No tool target: the dialog is not even shown.
  if (!FDriver->ToolTarget()) return;
  const QString caption = add ? u"Add Prefix/Suffix to Lines"_s : u"Remove Prefix/Suffix from Lines"_s;
  QString prefix, suffix;
  // A cancelled dialog, or a prefix and suffix that are both empty, leaves the text untouched.
  if (!AskPrefixSuffix(caption, prefix, suffix) || (prefix.isEmpty() && suffix.isEmpty())) return;
  // The same caption that titled the dialog is passed to the driver with the map.
  FDriver->ApplyLineMap(add ? AddPrefixSuffixMap(prefix, suffix) : RemovePrefixSuffixMap(prefix, suffix), caption);
}

void TEditMenu::Extract(int tag) {
  const TEditorDoc *doc = FDriver->ToolTarget();
  if (!doc) return;
  // The editor's lines are handed over at click time. tag comes from the extraction loop in
  // Commands, so it is always a valid TExtractKind.
  FExtracts->Start(TExtractWindows::InputLines(*doc->Editor), TExtractKind(tag));
}

// The builder lambdas give each kind of tool its enabled rule. lines, map, codec and indent use
// ToolEnabled; caseItem uses SelectionToolEnabled. The vector's order does not matter, because
// AddMenu places items by name.
std::vector<TCommand> TEditMenu::Commands() {
  TTextDriver &d = *FDriver;
  const auto tool = [this] { return ToolEnabled(); };
  const auto selectionTool = [this] { return SelectionToolEnabled(); };
  const auto lines = [&d, tool](QString name, QString caption, TLinesProc proc) {
    // The whole line list goes through proc, and the caption is passed to the driver with it.
    return TCommand{std::move(name), caption, {}, [&d, caption, proc] { d.TransformLines(proc, caption); }, tool, {}};
  };
  // Takes a factory instead of a ready map so the map is built at click time. For example, the TAB
  // items read the editor's tab width when clicked, not when the menu is made.
  const auto map = [&d, tool](QString name, QString caption, std::function<TLineMapFunc()> make) {
    return TCommand{std::move(name), caption, {}, [&d, caption, make] { d.ApplyLineMap(make(), caption); }, tool, {}};
  };
  // With no editor the width falls back to 1, so the map factories always get a positive width.
  const auto tabWidth = [this] { return FContext.ActiveEditor() ? FContext.ActiveEditor()->TabWidth() : 1; };
  const auto caseItem = [&d, selectionTool](QString name, QString caption, QKeySequence key,
                                            QString (*rule)(QStringView)) {
    // Case rules act only on the selection, which is why these items use selectionTool.
    return TCommand{std::move(name), caption, key, [&d, caption, rule] { d.TransformSelectionPlain(rule, caption); },
                    selectionTool, {}};
  };
  const auto codec = [&d, tool](QString name, QString caption, TTextTransform transform) {
    // The transform gets the selection or the whole document, and its TTextResult decides what
    // happens.
    return TCommand{std::move(name), caption, {}, [&d, caption, transform] { d.TransformSelectionOrDoc(transform, caption); },
                    tool, {}};
  };
  const auto indent = [this, tool](QString name, QString caption, quint16 command) {
    return TCommand{std::move(name), std::move(caption), {}, [this, command] {
                      // ToolEnabled is checked again at run time before ActiveEditor is
                      // dereferenced. The editor's own command processor then does the indenting.
                      if (ToolEnabled()) FContext.ActiveEditor()->CommandProcessor(command);
                    }, tool, {}};
  };

  // The items with a fixed list come first; EOL, delimiter, extraction and signal items are
  // appended by the loops below.
  std::vector<TCommand> commands = {
      caseItem(u"miCaseUpper"_s, u"UPPERCASE"_s, QKeySequence(u"Ctrl+U"_s), UpperCaseAscii),
      caseItem(u"miCaseLower"_s, u"lowercase"_s, QKeySequence(u"Ctrl+L"_s), LowerCaseAscii),
      caseItem(u"miCaseSentence"_s, u"Sentence case"_s, {}, SentenceCase),
      caseItem(u"miCaseProper"_s, u"Proper Case"_s, {}, ProperCase),
      indent(u"miIndentInc"_s, u"Increase Line Indent"_s, ecIndentLines),
      indent(u"miIndentDec"_s, u"Decrease Line Indent"_s, ecUnindentLines),
      map(u"miTrimTrailing"_s, u"Trim Trailing Space"_s, [] { return TrimMap(TTrimSide::Right); }),
      map(u"miTrimLeading"_s, u"Trim Leading Space"_s, [] { return TrimMap(TTrimSide::Left); }),
      map(u"miTrimBoth"_s, u"Trim Leading and Trailing Space"_s, [] { return TrimMap(TTrimSide::Both); }),
      codec(u"miEOLToSpace"_s, u"EOL to Space"_s, Infallible(EolToSpace)),
      codec(u"miTrimEolToSpace"_s, u"Trim both and EOL to Space"_s, Infallible(TrimLinesToSpaces)),
      map(u"miTabToSpace"_s, u"TAB to Space"_s, [tabWidth] { return TabsToSpacesMap(tabWidth()); }),
      map(u"miSpaceToTabAll"_s, u"Space to TAB (All)"_s, [tabWidth] { return SpacesToTabsMap(tabWidth(), false); }),
      map(u"miSpaceToTabLead"_s, u"Space to TAB (Leading)"_s, [tabWidth] { return SpacesToTabsMap(tabWidth(), true); }),
      map(u"miMultiSpaceToSingle"_s, u"Multiple Spaces to Single Space"_s, [] { return CollapseSpacesMap(); }),
      lines(u"miSortLines"_s, u"Sort Lines"_s, [](QStringList &l) { SortLinesByCollation(l, Qt::CaseInsensitive); }),
      lines(u"miSortLinesCase"_s, u"Sort Lines (Case Sensitive)"_s,
            [](QStringList &l) { SortLinesByCollation(l, Qt::CaseSensitive); }),
      lines(u"miSortIntegers"_s, u"Sort Lines (Integers)"_s, SortLinesByInteger),
      lines(u"miSortIPv4"_s, u"Sort Lines (IPv4 Addresses)"_s, SortLinesByIPv4),
      lines(u"miRemoveDupLines"_s, u"Remove Duplicate Lines"_s, RemoveDuplicateLines),
      map(u"miRemoveConsecDup"_s, u"Remove Consecutive Duplicate Lines"_s, [] { return RemoveConsecutiveDuplicatesMap(); }),
      map(u"miRemoveEmptyLines"_s, u"Remove Empty Lines"_s, [] { return RemoveEmptyLinesMap(); }),
      {u"miAddPrefixSuffix"_s, u"Add Prefix/Suffix to Lines"_s, {}, [this] { AddPrefixSuffix(true); }, tool, {}},
      {u"miRemovePrefixSuffix"_s, u"Remove Prefix/Suffix from Lines"_s, {}, [this] { AddPrefixSuffix(false); }, tool, {}},
      lines(u"miShuffleLines"_s, u"Shuffle Lines"_s, [](QStringList &l) { ShuffleLines(l, ProcessRandom()); }),
      lines(u"miReverseLines"_s, u"Reverse Line Order"_s, ReverseLines),
      codec(u"miEncBase64Enc"_s, u"Base64 Encode"_s, Infallible(Base64Encode)),
      codec(u"miEncBase64Dec"_s, u"Base64 Decode"_s, Base64Decode),
      codec(u"miEncHtmlEnc"_s, u"HTML Encode"_s, Infallible(HtmlEncode)),
      codec(u"miEncHtmlDec"_s, u"HTML Decode"_s, Infallible(HtmlDecode)),
      codec(u"miEncUrlEnc"_s, u"URL Encode"_s, Infallible(UrlEncode)),
      codec(u"miEncUrlDec"_s, u"URL Decode"_s, UrlDecode),
      {u"miCsvQuoteAll"_s, u"Quote All Fields"_s, {}, [this] { FCsv->miCsvQuoteAllClick(); }, tool, {}},
      {u"miCsvUnquoteAll"_s, u"Unquote All Fields"_s, {}, [this] { FCsv->miCsvUnquoteAllClick(); }, tool, {}},
      {u"miCsvKeepCols"_s, u"Keep Column(s)..."_s, {}, [this] { FCsv->SelectColumns(TColumnChoice::Keep); }, tool, {}},
      {u"miCsvRemoveCols"_s, u"Remove Column(s)..."_s, {}, [this] { FCsv->SelectColumns(TColumnChoice::Remove); }, tool,
       {}},
      {u"miSigAll"_s, u"All..."_s, {}, [this] { FSignals->miLocateSignalsClick(KSignalCategoryCount); }, tool, {}},
  };
  // Each EOL item is checked when the active document already uses its break, and disabled in that
  // case. For example, with EOL "\n" the Unix item is checked and greyed out, while Windows and
  // Mac stay enabled.
  for (const TEolItem &item : KEolItems) {
    // Converted once per item and captured by value, so the comparison in isCurrent needs no
    // conversion at run time.
    const QString eol = QString::fromUtf16(item.Eol);
    const auto isCurrent = [this, eol] { return FContext.ActiveDoc() && FContext.ActiveDoc()->EOL == eol; };
    commands.push_back({QString::fromUtf16(item.Name), QString::fromUtf16(item.Caption), {},
                        [&d, eol] { d.ConvertLineBreaks(eol); }, [tool, isCurrent] { return tool() && !isCurrent(); },
                        isCurrent});
  }
  // Each tag gives a "Delimiter" radio item whose checked state comes from the CSV commands. For
  // example, tag 2 gives "miCsvDelimSemicolon" and, below, "miCsvRepSemicolon".
  for (int tag = 0; tag < 6; ++tag) {
    const QString caption = QString::fromUtf16(KDelimCaptions[tag]);
    commands.push_back({u"miCsvDelim"_s + QString::fromUtf16(KDelimNames[tag]), caption, {},
                        [this, tag] { FCsv->miCsvSetDelimClick(tag); }, tool,
                        [this, tag] { return FCsv->DelimiterChecked(tag); }});
    // "Replace Delimiter" has no auto-detect entry, so tag 0 is skipped. That matches
    // tagged(u"miCsvRep"_s, 1) in AddMenu.
    if (tag > 0)
      commands.push_back({u"miCsvRep"_s + QString::fromUtf16(KDelimNames[tag]), caption, {},
                          [this, tag] { FCsv->miCsvReplaceClick(tag); }, tool, {}});
  }
  // One command per extraction kind, captioned by the tool's own name for that kind.
  for (int tag = 0; tag < KExtractKindCount; ++tag)
    commands.push_back({QString::fromUtf16(KExtractNames[tag]), ExtractMenuCaption(TExtractKind(tag)), {},
                        [this, tag] { Extract(tag); }, tool, {}});
  // One command per signal category. "All..." above passes KSignalCategoryCount, one past the last
  // category index.
  for (int tag = 0; tag < KSignalCategoryCount; ++tag)
    commands.push_back({QString::fromUtf16(KSignalNames[tag]), SignalCategory(tag).Name, {},
                        [this, tag] { FSignals->miLocateSignalsClick(tag); }, tool, {}});
  return commands;
}

// Builds the "&Edit" menu under the object name "mEdit" and fills it only with names; the actions
// come from the registry.
void TEditMenu::AddMenu(QMenuBar &bar, TCommandRegistry &registry) const {
  QMenu *edit = bar.addMenu(u"&Edit"_s);
  edit->setObjectName(u"mEdit"_s);
  // Creates a named child menu, fills it from the registry by name, and hands it to FollowState,
  // as each menu built here is.
  const auto submenu = [&](QMenu &parent, const QString &caption, const QString &name, const QStringList &items) {
    QMenu *menu = parent.addMenu(caption);
    menu->setObjectName(name);
    registry.AddItems(*menu, items);
    registry.FollowState(*menu);
    return menu;
  };
  // Builds delimiter command names from tag "from" up to 5. from 0 gives six names; from 1 gives
  // the five replace names.
  const auto tagged = [](const QString &prefix, int from) {
    QStringList names;
    for (int tag = from; tag < 6; ++tag) names << prefix + QString::fromUtf16(KDelimNames[tag]);
    return names;
  };
  // "-" entries become separators.
  registry.AddItems(*edit, {u"miUndo"_s, u"miRedo"_s, u"-"_s, u"miCut"_s, u"miCopy"_s, u"miPaste"_s, u"-"_s,
                            u"miSelectAll"_s, u"miBeginEndSelect"_s, u"-"_s});
  // Kept so the aboutToShow handler below can enable or disable this submenu as a whole.
  QMenu *convertCase = submenu(*edit, u"Convert Case to"_s, u"miConvertCase"_s,
                               {u"miCaseUpper"_s, u"miCaseLower"_s, u"miCaseSentence"_s, u"miCaseProper"_s});
  submenu(*edit, u"Indent"_s, u"miIndent"_s, {u"miIndentInc"_s, u"miIndentDec"_s});
  submenu(*edit, u"EOL Conversion"_s, u"miEOL"_s, {u"miEOLWindows"_s, u"miEOLUnix"_s, u"miEOLMac"_s});
  submenu(*edit, u"Blank Operations"_s, u"miBlank"_s,
          {u"miTrimTrailing"_s, u"miTrimLeading"_s, u"miTrimBoth"_s, u"-"_s, u"miEOLToSpace"_s,
           u"miTrimEolToSpace"_s, u"-"_s, u"miTabToSpace"_s, u"miSpaceToTabAll"_s, u"miSpaceToTabLead"_s,
           u"miMultiSpaceToSingle"_s});
  submenu(*edit, u"Line Operations"_s, u"miLineOps"_s,
          {u"miSortLines"_s, u"miSortLinesCase"_s, u"miSortIntegers"_s, u"miSortIPv4"_s, u"-"_s,
           u"miRemoveDupLines"_s, u"miRemoveConsecDup"_s, u"miRemoveEmptyLines"_s, u"-"_s, u"miAddPrefixSuffix"_s,
           u"miRemovePrefixSuffix"_s, u"-"_s, u"miShuffleLines"_s, u"miReverseLines"_s});
  submenu(*edit, u"Encode/Decode"_s, u"miEncDec"_s,
          {u"miEncBase64Enc"_s, u"miEncBase64Dec"_s, u"miEncHtmlEnc"_s, u"miEncHtmlDec"_s, u"miEncUrlEnc"_s,
           u"miEncUrlDec"_s});
  // Built by hand rather than with submenu because it mixes two child menus with direct items.
  // FollowState is called only after all of them are added.
  QMenu *csv = edit->addMenu(u"CSV Operations"_s);
  csv->setObjectName(u"miCsvOps"_s);
  submenu(*csv, u"Delimiter"_s, u"miCsvDelim"_s, tagged(u"miCsvDelim"_s, 0));
  submenu(*csv, u"Replace Delimiter"_s, u"miCsvReplace"_s, tagged(u"miCsvRep"_s, 1));
  registry.AddItems(*csv, {u"-"_s, u"miCsvQuoteAll"_s, u"miCsvUnquoteAll"_s, u"-"_s, u"miCsvKeepCols"_s,
                           u"miCsvRemoveCols"_s});
  registry.FollowState(*csv);
  QStringList extract;
  // Same order as KExtractNames, so the menu follows the extraction kinds.
  for (const char16_t *name : KExtractNames) extract << QString::fromUtf16(name);
  submenu(*edit, u"Extract Operations"_s, u"miExtractOps"_s, extract);
  QStringList signalItems;
  for (const char16_t *name : KSignalNames) signalItems << QString::fromUtf16(name);
  // The separator and "All..." follow the per-category items.
  submenu(*edit, u"Locate Signals"_s, u"miLocateSignals"_s, signalItems << u"-"_s << u"miSigAll"_s);
  // "Convert Case to" itself is enabled only with a selection, as its first two items.
  QObject::connect(edit, &QMenu::aboutToShow, convertCase, [this, convertCase] {
    // Runs each time Edit opens, so the state reflects the active editor at that moment. Passing
    // convertCase as the context ties the connection to the submenu's lifetime.
    convertCase->menuAction()->setEnabled(SelectionToolEnabled());
  });
  // The Edit menu itself is handed to FollowState last, after all its children exist.
  registry.FollowState(*edit);
}
