/*
 * Builds the Help menu's two commands. "Homepage" opens the product site in the desktop browser;
 * "About" shows one dialog that is kept by the THelpMenu and reused.
 */
#include "HelpMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "WebSites.h"
#include "app/dialogs/AboutDialog.h"
#include "platform/Shell.h"

#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

THelpMenu::THelpMenu(TCommandContext &context) : FContext(context) {}

THelpMenu::~THelpMenu() = default;

TfrmAbout &THelpMenu::About() {
  // Created on the first call with the two site addresses and the dialog parent; later calls
  // return the same dialog.
  if (!FAbout) FAbout = std::make_unique<TfrmAbout>(KProductSite, KMakerSite, FContext.DialogParent());
  return *FAbout;
}

std::vector<TCommand> THelpMenu::Commands() {
  return {
      {u"miHelpHomepage"_s, u"Homepage"_s, {}, [] { Desktop().OpenUrl(KProductSite); }, {}, {}},
      {u"mAbout"_s, u"About"_s, {}, [this] { About().ShowCentredOver(*FContext.DialogParent()); }, {}, {}},
  };
}

void THelpMenu::AddMenu(QMenuBar &bar, TCommandRegistry &registry) const {
  QMenu *help = bar.addMenu(u"&Help"_s);
  help->setObjectName(u"mHelp"_s);
  registry.AddItems(*help, {u"miHelpHomepage"_s, u"mAbout"_s});
}
