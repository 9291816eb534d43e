#pragma once
// The web addresses the program opens or asks: the search page, the product's web tools and the
// service that tells the caller's public address. These are configuration: change them here.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// "Search on Google": the search page's host; the path "/search" and the key "q" are fixed.
inline const QString KWebSearchSite = QStringLiteral("https://www.google.com");

// The product's web tools, one page per tool under "/tools/" of this site. The site's address is a
// placeholder under the reserved ".example" domain until the product's own is set here.
inline const QString KWebToolsSite = QStringLiteral("https://quennet-tools.example");

// Help › "Homepage" and the About box: the product's and the maker's sites, placeholders under the
// reserved ".example" domain until their own addresses are set here.
inline const QUrl KProductSite = QUrl(QStringLiteral("https://quennet-notepad.example"));
inline const QUrl KMakerSite = QUrl(QStringLiteral("https://tarsolin.example"));

// An HTTPS service whose root answers the caller's public address as plain text.
inline const QUrl KMyIpService = QUrl(QStringLiteral("https://api.ipify.org/"));

struct TWebTool {
  int Tag;
  QString Name;     // the menu item
  QString Caption;
  QString Page;     // under "/tools/"
};

// The web tools of the "Security Tools" and "Generic Tools" submenus, by tag.
const std::vector<TWebTool> &WebTools();
// The items of the two submenus, in menu order.
QStringList SecurityToolItems();
QStringList GenericToolItems();
// The page of the tool with tag, or an empty address for a tag no tool has.
QUrl WebToolPage(int tag);
// The online tools page of the Tools menu.
QUrl WebToolsHome();

// A browser the program can start, by its program names in the order tried.
struct TBrowser {
  QString Name;     // the menu item
  QString Caption;  // also names the browser in messages
  QStringList Programs;  // empty: the desktop's default handler
};
// "Open URL on": the default browser, Chrome, Firefox and Edge, by tag.
const std::vector<TBrowser> &UrlBrowsers();
// "View Current File in": Chrome, Firefox and Edge, by tag.
const std::vector<TBrowser> &FileBrowsers();
// A browser of the desktop's choice, for a page when the chosen one cannot be started.
QStringList DefaultBrowserPrograms();
