#pragma once
// The Help menu: "Homepage" and "About". The About box is made once and shown again each time.
#include "Command.h"

#include <memory>
#include <vector>

class QMenuBar;
class TCommandContext;
class TCommandRegistry;
class TfrmAbout;

class THelpMenu {
 public:
  explicit THelpMenu(TCommandContext &context);
  ~THelpMenu();

  std::vector<TCommand> Commands();
  void AddMenu(QMenuBar &bar, TCommandRegistry &registry) const;

  // Made on first use.
  TfrmAbout &About();

 private:
  TCommandContext &FContext;
  std::unique_ptr<TfrmAbout> FAbout;
};
