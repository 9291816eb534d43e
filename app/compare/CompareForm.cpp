/*
 * Shows two texts side by side with their differing rows marked. ShowDiff or Reload hands two line
 * lists to StartDiff. StartDiff runs ComputeDiff and LayOutPanes on a TWorker and posts progress
 * and the result back to the main thread. Every post carries the window's TLiveIds id and a job
 * number, so results reach neither a closed window nor a diff that has been replaced or cancelled.
 * FillPanes then loads the two read-only panes and their row infos. Scrolling either pane moves
 * the other, FDiffRows drives Prev/Next Diff, and double-clicks report source lines through
 * FOnJump.
 */
#include "CompareForm.h"

#include "app/GutterSpacer.h"
#include "app/LiveIds.h"
#include "app/Worker.h"
#include "editor/Edit.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Header labels are cut in the middle to this many characters; the tooltip keeps the full name.
constexpr int KNameLength = 70;
// Used both as the splitter handle's width and as the amount taken off the splitter's width when
// the split ratio is worked out.
constexpr int KSplitterWidth = 6;

void SetLines(TMEEdit &pane, QStringList &&lines) {
  // The rows are moved, not copied, into the heap-held list that AdoptLines takes.
  auto adopted = std::make_unique<QStringList>(std::move(lines));
  pane.Document().AdoptLines(adopted, leCRLF);
}
}  // namespace

// Built on the worker thread and read on the main thread. When Ok is false, Error holds the
// message to show.
struct TfrmCompare::TOutcome {
  TComparePanes Panes;
  QString Error;
  bool Ok = false;
};

// The id registered here is what posted callbacks use to find this window, or to learn that it no
// longer exists.
TfrmCompare::TfrmCompare(QWidget *parent) : QWidget(parent, Qt::Window), FId(TLiveIds<TfrmCompare>::Add(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The program ends with its main window, whatever side windows are still open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QStringLiteral("Compare"));
  resize(1000, 600);

  pnlTop = new QWidget(this);
  pnlTop->setFixedHeight(44);
  auto *top = new QHBoxLayout(pnlTop);
  top->setContentsMargins(8, 8, 8, 8);
  pbDiff = new QProgressBar(pnlTop);
  pbDiff->setRange(0, 100);
  pbDiff->setMaximumWidth(240);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlTop);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  top->addWidget(pbDiff);
  top->addWidget(btnCancel);
  top->addStretch(1);
  // Every toolbar button gets a fixed 80x28 size and an object name, and is added after the
  // stretch so it sits at the right.
  const auto button = [this, top](const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption, pnlTop);
    b->setObjectName(name);
    b->setFixedSize(80, 28);
    top->addWidget(b);
    return b;
  };
  btnReload = button(QStringLiteral("btnReload"), QStringLiteral("Reload"));
  btnPrev = button(QStringLiteral("btnPrev"), QStringLiteral("Prev Diff"));
  btnNext = button(QStringLiteral("btnNext"), QStringLiteral("Next Diff"));
  btnClose = button(QStringLiteral("btnClose"), QStringLiteral("Close"));

  splitMid = new QSplitter(Qt::Horizontal, this);
  splitMid->setHandleWidth(KSplitterWidth);
  splitMid->setChildrenCollapsible(false);
  pnlLeft = new QWidget(splitMid);
  pnlRight = new QWidget(splitMid);
  FLeft = MakePane(pnlLeft, FLblLeft, FLeftInfo);
  FRight = MakePane(pnlRight, FLblRight, FRightInfo);
  auto *form = new QVBoxLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(0);
  form->addWidget(pnlTop);
  form->addWidget(splitMid, 1);

  // Both actions act on FPopupPane, which PopupMenu sets just before the menu opens.
  FPopup = new QMenu(this);
  FMnuCopy = FPopup->addAction(QStringLiteral("Copy"));
  FMnuCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  FPopup->addSeparator();
  FMnuEdit = FPopup->addAction(QStringLiteral("Edit original file at this line"));
  connect(FMnuCopy, &QAction::triggered, this, [this] {
    if (FPopupPane) FPopupPane->CopyToClipboard();
  });
  connect(FMnuEdit, &QAction::triggered, this, [this] {
    if (FPopupPane) JumpToSource(FPopupPane);
  });

  connect(btnReload, &QPushButton::clicked, this, &TfrmCompare::Reload);
  connect(btnPrev, &QPushButton::clicked, this, [this] { GoToDiff(false); });
  connect(btnNext, &QPushButton::clicked, this, [this] { GoToDiff(true); });
  connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmCompare::CancelDiff);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  // position is the left pane's width in pixels. The ratio is kept so that resizing holds the
  // proportion. Example: a splitter 806 wide gives 800; a drag to 200 stores 0.25. The width check
  // avoids dividing by zero.
  connect(splitMid, &QSplitter::splitterMoved, this, [this](int position) {
    const int width = splitMid->width() - KSplitterWidth;
    if (width > 0) FSplitRatio = double(position) / width;
  });
  // Plain names, not a structured binding: clang before 16 cannot capture those.
  for (const auto &pane : {std::pair{FLeft, FRight}, std::pair{FRight, FLeft}}) {
    TMEEdit *source = pane.first, *target = pane.second;
    connect(source, &TMEEdit::OnScroll, this, [this, source, target] { SyncScroll(source, target); });
    // Scrolling done by the keyboard or caret shows up as a status change rather than OnScroll, so
    // it is synced here too.
    connect(source, &TMEEdit::OnStatusChange, this, [this, source, target](TMEStatusChanges changes) {
      if (changes & (scTopLine | scLeftChar)) SyncScroll(source, target);
    });
    connect(source, &TMEEdit::OnDblClick, this, [this, source] { JumpToSource(source); });
    connect(source, &QWidget::customContextMenuRequested, this,
            [this, source](const QPoint &pos) { PopupMenu(source, pos); });
  }
  // Starts idle: the progress bar and Cancel are hidden, and the navigation buttons are enabled.
  SetBusy(false);
}

TfrmCompare::~TfrmCompare() {
  // Unregistered first, so callbacks already posted by the worker find no window; the worker is
  // dropped after.
  TLiveIds<TfrmCompare>::Remove(FId);
  FWorker.reset();
}

// info is one of the form's own row-info vectors, captured by reference. The colours therefore
// follow whatever FillPanes moves into it later, and the vector lives as long as the pane. Lines
// are 1-based; a line outside info, or an equal row, keeps the default colours.
TMEEdit *TfrmCompare::MakePane(QWidget *panel, QLabel *&label, const std::vector<TLineInfo> &info) {
  auto *header = new QWidget(panel);
  header->setFixedHeight(24);
  header->setAutoFillBackground(true);
  header->setBackgroundRole(QPalette::Button);
  label = new QLabel(header);
  auto *headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(6, 0, 0, 0);
  headerLayout->addWidget(label, 1, Qt::AlignVCenter);
  auto *pane = new TMEEdit(panel);
  pane->SetReadOnly(true);
  pane->SetWordWrap(false);
  pane->Gutter().SetShowLineNumbers(true);
  AddLineNumberSpacer(pane->Gutter());
  pane->SetOptions(pane->Options() | eoSpecialLineDefaultFg);
  pane->setContextMenuPolicy(Qt::CustomContextMenu);
  pane->SetOnSpecialLineColors([&info](int line, TColor &, TColor &bg) {
    if (line < 1 || size_t(line) > info.size()) return false;
    switch (info[size_t(line) - 1].Kind) {
      case dkEqual: return false;
      case dkChanged: bg = KChangedRowColor; break;
      case dkDelete: bg = KDeletedRowColor; break;
      case dkInsert: bg = KInsertedRowColor; break;
    }
    return true;
  });
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(pane, 1);
  return pane;
}

// Stores the jump and fetch callbacks for later, sets the truncated headers, and starts a diff
// that lands on the first difference.
void TfrmCompare::ShowDiff(const QString &leftName, const QString &rightName, const QStringList &leftLines,
                           const QStringList &rightLines, TCompareJumpEvent onJump, TCompareFetchEvent onFetch) {
  FOnJump = std::move(onJump);
  FOnFetch = std::move(onFetch);
  FLblLeft->setText(TruncateMiddle(leftName, KNameLength));
  FLblLeft->setToolTip(leftName);
  FLblRight->setText(TruncateMiddle(rightName, KNameLength));
  FLblRight->setToolTip(rightName);
  StartDiff(leftLines, rightLines, TAfterDiff::FirstDifference);
}

// Does nothing without a fetch callback or while a diff is running. It keeps the left pane's top
// line and caret so the reloaded view can return there. Fetch slot 0 fills the left list and slot
// 1 the right.
void TfrmCompare::Reload() {
  if (!FOnFetch || FBusy) return;
  FKeptTop = FLeft->TopLine();
  FKeptCaret = FLeft->CaretY();
  QStringList left, right;
  FOnFetch(0, left);
  FOnFetch(1, right);
  StartDiff(std::move(left), std::move(right), TAfterDiff::KeptPlace);
}

// The worker diffs its own copies and lays the rows out for the panes; the window takes them when
// it is still there and still waiting for this very diff.
void TfrmCompare::StartDiff(QStringList left, QStringList right, TAfterDiff after) {
  // Dropping the old worker and bumping FJob make every post from an earlier diff stale. The
  // lists, budget and ids are captured by value, so the worker touches nothing owned by the
  // window.
  FWorker.reset();
  FAfter = after;
  const quint64 id = FId, job = ++FJob;
  SetBusy(true);
  FWorker = std::make_unique<TWorker>([id, job, budget = MemoryBudget, left = std::move(left),
                                       right = std::move(right)](const std::atomic<bool> &stop) {
    TDiffControl control;
    control.Cancel = &stop;
    control.MemoryBudget = budget;
    control.OnProgress = [id, job](int percent) {
      PostToMainThread([id, job, percent] {
        if (TfrmCompare *form = TLiveIds<TfrmCompare>::Find(id)) form->DiffProgress(job, percent);
      });
    };
    TResult<TDiffRows> rows = ComputeDiff(left, right, control);
    // A stopped diff posts nothing; CancelDiff has already put the window back to idle.
    if (stop) return;
    // A failed diff passes its error through unchanged; only a successful one is laid out, inside
    // CatchToolErrors.
    TResult<TComparePanes> panes =
        rows.IsOk() ? CatchToolErrors([&] { return TResult<TComparePanes>::Success(LayOutPanes(rows.Value())); })
                    : TResult<TComparePanes>::Failure(rows.Error());
    // Shared, so copying the posted callback copies a pointer rather than the laid-out rows.
    auto outcome = std::make_shared<TOutcome>();
    outcome->Ok = panes.IsOk();
    outcome->Error = panes.Error();
    outcome->Panes = panes.TakeValue();
    PostToMainThread([id, job, outcome] {
      if (TfrmCompare *form = TLiveIds<TfrmCompare>::Find(id)) form->DiffDone(job, *outcome);
    });
  });
}

void TfrmCompare::DiffProgress(quint64 job, int percent) {
  // Progress from a stale or cancelled job is ignored.
  if (job == FJob && FBusy) pbDiff->setValue(percent);
}

void TfrmCompare::DiffDone(quint64 job, TOutcome &outcome) {
  // The same check as for progress: a result arriving after a cancel or a newer start is dropped.
  if (job != FJob || !FBusy) return;
  SetBusy(false);
  if (!outcome.Ok) {
    ShowWarning(this, outcome.Error);
    Q_EMIT DiffStopped();
    return;
  }
  FillPanes(outcome.Panes);
  const int rows = FLeft->LineCount();
  if (FAfter == TAfterDiff::FirstDifference) {
    if (!FDiffRows.empty()) PlaceLeft(FDiffRows.front() + 1, FDiffRows.front() + 1);
  } else {
    PlaceLeft(qBound(1, FKeptCaret, rows), qBound(1, FKeptTop, rows));
  }
  Q_EMIT DiffShown();
}

// Stop only signals the worker. Setting FBusy to false here is what makes any late result be
// ignored.
void TfrmCompare::CancelDiff() {
  if (!FBusy) return;
  if (FWorker) FWorker->Stop();
  SetBusy(false);
  Q_EMIT DiffStopped();
}

void TfrmCompare::FillPanes(TComparePanes &panes) {
  // The row infos are moved in before the lines, so the colour callbacks never see lines without
  // matching infos.
  FLeftInfo = std::move(panes.LeftInfo);
  FRightInfo = std::move(panes.RightInfo);
  FDiffRows = std::move(panes.DiffRows);
  // The caret is at 1,1 when the lines are replaced, and it is set there again afterwards along
  // with the top line, the left column and the scroll bars.
  for (TMEEdit *pane : {FLeft, FRight}) pane->SetCaretXY({1, 1});
  SetLines(*FLeft, std::move(panes.LeftLines));
  SetLines(*FRight, std::move(panes.RightLines));
  for (TMEEdit *pane : {FLeft, FRight}) {
    pane->SetCaretXY({1, 1});
    pane->SetTopLine(1);
    pane->SetLeftChar(1);
    pane->UpdateScrollBars();
  }
}

// The progress restarts from 0 on every change. Reload and Prev/Next are disabled while busy, but
// Close stays enabled.
void TfrmCompare::SetBusy(bool busy) {
  FBusy = busy;
  pbDiff->setValue(0);
  pbDiff->setVisible(busy);
  btnCancel->setVisible(busy);
  for (QPushButton *b : {btnReload, btnPrev, btnNext}) b->setEnabled(!busy);
}

// Both arguments are 1-based lines. The right pane follows only the scroll position, not the
// caret.
void TfrmCompare::PlaceLeft(int row, int top) {
  FLeft->SetCaretXY({1, row});
  FLeft->SetTopLine(top);
  SyncScroll(FLeft, FRight);
}

void TfrmCompare::GoToDiff(bool forward) {
  if (FDiffRows.empty() || FBusy) return;
  const int caret = FLeft->CaretY() - 1;
  int row;
  if (forward) {
    const auto next = std::upper_bound(FDiffRows.begin(), FDiffRows.end(), caret);
    row = next == FDiffRows.end() ? FDiffRows.front() : *next;
  } else {
    const auto next = std::lower_bound(FDiffRows.begin(), FDiffRows.end(), caret);
    row = next == FDiffRows.begin() ? FDiffRows.back() : *(next - 1);
  }
  PlaceLeft(row + 1, qMax(1, row + 1 - 3));
}

void TfrmCompare::SyncScroll(TMEEdit *source, TMEEdit *target) {
  // Prevents the target's own scroll signal from turning around and moving the source.
  if (FSyncing) return;
  FSyncing = true;
  target->SetTopLine(source->TopLine());
  target->SetLeftChar(source->LeftChar());
  FSyncing = false;
}

// Reports the caret row's line in its source, with pane 0 for left and 1 for right. A row with no
// source line (0 or less), a row out of range, or a missing callback jumps nowhere.
void TfrmCompare::JumpToSource(TMEEdit *pane) {
  const std::vector<TLineInfo> &info = pane == FLeft ? FLeftInfo : FRightInfo;
  const int row = pane->CaretY();
  if (!FOnJump || row < 1 || size_t(row) > info.size()) return;
  if (const int line = info[size_t(row) - 1].SourceLine; line > 0) FOnJump(pane == FLeft ? 0 : 1, line);
}

void TfrmCompare::PopupMenu(TMEEdit *pane, const QPoint &pos) {
  FPopupPane = pane;
  // With no selection, a right-click first moves the caret to the clicked spot so that Edit
  // targets the clicked row. A selection keeps the caret where it is.
  if (!pane->SelAvail()) pane->SetCaretXY(pane->DisplayToBufferPos(pane->PixelsToRowColumn(pos.x(), pos.y())));
  const std::vector<TLineInfo> &info = pane == FLeft ? FLeftInfo : FRightInfo;
  const int row = pane->CaretY();
  FMnuEdit->setEnabled(row >= 1 && size_t(row) <= info.size() && info[size_t(row) - 1].SourceLine > 0);
  FMnuCopy->setEnabled(pane->SelAvail());
  FPopup->popup(pane->viewport()->mapToGlobal(pos));
}

// The first resize sets an even split; every resize, the first one included, reapplies the stored
// ratio.
void TfrmCompare::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (!FInitialSplitDone) {
    FSplitRatio = 0.5;
    FInitialSplitDone = true;
  }
  ApplySplitRatio();
}

void TfrmCompare::ApplySplitRatio() {
  // Example: a splitter 1006 wide gives 1000; a ratio of 0.25 makes the sides 250 and 750. The
  // leftover goes to the right side, so the two sides always add up to the width.
  const int width = splitMid->width() - KSplitterWidth;
  if (width <= 0) return;
  const int left = int(std::lround(width * FSplitRatio));
  splitMid->setSizes({left, width - left});
}
