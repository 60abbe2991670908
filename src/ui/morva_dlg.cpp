/*
 * Builds the main window and the About box from template tables and routes user input to the
 * dialog's handlers. Create runs in two stages: the menus and template controls first, then the
 * brushes, the fonts and the 81 squares that keep pointers to them. Menu items and buttons both
 * send a command id to OnCommand, which picks the handler. Keys that the focused widget leaves
 * over reach keyPressEvent, which can end the window or move between squares, and a dropped file
 * goes to OpenPuzzleFile.
 */
#include "ui/morva_dlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "ui/app_icon.h"
#include "ui/colours.h"
#include "ui/control_help.h"
#include "ui/focus_frame.h"
#include "ui/menu_keys.h"
#include "ui/new_puzzle.h"
#include "ui/resources.h"

namespace morva {

namespace {

QRect ToPixels(const AboutLayout& place) {
  return DialogUnits::Rect(place.x, place.y, place.width, place.height);
}

// CustomizeWindowHint switches off the default decorations, so the title, system menu and close
// button have to be asked for by name.
constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// The grid, in pixels of the client area:
//
//   left = 10 + 38c + 4 (c / 3)        squares 36 x 36, 2 px apart,
//   top  = 10 + 38r + 4 (r / 3)        blocks 6 px apart: 10 .. 358 both ways
//
constexpr int kGridOrigin = 10;
// The pitch is the square's 36 pixels plus the 2 pixel gap, so it has to change together with
// kSquareSize.
constexpr int kSquarePitch = 38;
constexpr int kBlockExtraGap = 4;
constexpr int kSquareSize = 36;

// The integer division adds the block gap once for each block already passed. Column 2 starts at
// 10 + 76 = 86 and ends before 122; column 3 starts at 10 + 114 + 4 = 128, which leaves the 6
// pixels between blocks.
QRect SquareRect(int row, int column) {
  return QRect(kGridOrigin + kSquarePitch * column + kBlockExtraGap * (column / 3),
               kGridOrigin + kSquarePitch * row + kBlockExtraGap * (row / 3), kSquareSize,
               kSquareSize);
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : DialogBase(parent) {
  setWindowTitle(ToQString(kAboutCaption));
  setWindowFlags(kDialogFrame);
  SetUpFrame(nullptr,
             QSize(DialogUnits::X(kAboutTemplateWidth), DialogUnits::Y(kAboutTemplateHeight)));

  auto* icon = new QLabel(ClientArea());
  icon->setGeometry(ToPixels(kAboutIcon));
  icon->setPixmap(DrawAppIcon(32));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* version = new QLabel(ToQString(kAboutVersionText), ClientArea());
  version->setTextFormat(Qt::PlainText);  // no mnemonic or markup processing
  version->setGeometry(ToPixels(kAboutVersion));

  auto* ok = new QPushButton(QStringLiteral("OK"), ClientArea());
  ok->setGeometry(ToPixels(kAboutOk));
  ok->setDefault(true);
  BindControl(IDOK, ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* description = new QLabel(ToQString(kAboutDescriptionText), ClientArea());
  description->setTextFormat(Qt::PlainText);
  description->setGeometry(ToPixels(kAboutDescription));
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Below the description: the way to the techniques guide.
  auto* techniques = new QLabel(ClientArea());
  techniques->setObjectName(QStringLiteral("techniquesLink"));
  techniques->setTextFormat(Qt::RichText);
  // The caption is escaped because the label reads rich text, where a character such as & or <
  // would otherwise count as markup.
  techniques->setText(QStringLiteral("<a href=\"techniques\">%1</a>")
                          .arg(ToQString(kTechniquesLinkText).toHtmlEscaped()));
  techniques->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  techniques->setGeometry(ToPixels(kAboutTechniquesLink));
  // A QLabel does not open links by itself unless told to, so activating this one only emits the
  // signal. The flag is set before the box closes, for the caller to read through TechniquesAsked.
  connect(techniques, &QLabel::linkActivated, this, [this] {
    m_techniquesAsked = true;
    accept();
  });
}

CMORVADlg::CMORVADlg(QWidget* parent) : DialogBase(parent), m_hIcon(CreateAppIcon()) {}

CMORVADlg::~CMORVADlg() {
  // The squares point at the board, the fonts and the brushes, which die before the base
  // dialog would delete its children: a square that lost the focus as the window closed
  // would repaint with them. The squares go first.
  for (CSudokuEdit*& square : m_cells) {
    // Deleting a child widget also takes it off its parent's list, so the base dialog does not
    // delete it a second time.
    delete square;
    square = nullptr;
  }
}

void CMORVADlg::Create() {
  // InitInstance calls Create before DoModal, which calls it again; the flag keeps the menus and
  // squares from being built twice.
  if (m_created) return;
  m_created = true;
  BuildFromTemplate();
  OnInitDialog();
}

int CMORVADlg::DoModal() {
  Create();
  return exec();
}

void CMORVADlg::BuildFromTemplate() {
  setWindowTitle(ToQString(kMainCaption));
  setWindowFlags(kDialogFrame);
  setAcceptDrops(true);

  m_menuBar = new QMenuBar(this);
  QMenu* menu = nullptr;
  std::string_view menuName;
  for (const MenuItem& item : kMainMenu) {
    // A new menu starts whenever the name differs from the previous entry's, so the entries of one
    // menu must stand together in kMainMenu. A name that came back later would make a second menu
    // of the same title.
    if (menu == nullptr || item.menu != menuName) {
      menuName = item.menu;
      menu = m_menuBar->addMenu(ToQString(item.menu));
    }
    QAction* action = menu->addAction(ToQString(item.text));
    // AddMenuKeys reads this number later to choose the shortcut.
    action->setData(item.command);
    const int command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
  }
  SetUpFrame(m_menuBar,
             QSize(DialogUnits::X(kMainTemplateWidth), DialogUnits::Y(kMainTemplateHeight)));

  QWidget* previous = nullptr;
  for (const TemplateControl& control : kMainTemplate) {
    QWidget* widget = nullptr;
    if (control.kind == TemplateControl::Kind::ListBox) {
      auto* list = new CListBox(ClientArea());
      list->setAcceptDrops(false);
      list->setAccessibleName(ToQString(kHistoryListName));
      widget = list;
    } else {
      auto* button = new QPushButton(ToQString(control.caption), ClientArea());
      button->setAutoDefault(true);  // Enter on a focused button presses it
      button->setToolTip(ToQString(ButtonToolTip(control.id)));
      const int command = control.id;
      connect(button, &QPushButton::clicked, this, [this, command] { OnCommand(command); });
      widget = button;
    }
    widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    widget->setGeometry(DialogUnits::Rect(control.x, control.y, control.width, control.height));
    widget->setFocusPolicy(Qt::StrongFocus);
    BindControl(control.id, widget);
    // Tab follows the order of kMainTemplate; the squares are chained on after its last control in
    // OnInitDialog.
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
  AddNewPuzzleParts();
  AddEditMenu();
  AddTutorParts();
  // Stays last because it handles only the items the bar holds at this moment; an item added
  // afterwards would get no letter and no shortcut.
  AddMenuKeys(m_menuBar);
}

void CMORVADlg::DoDataExchange() {
  // Works only once BuildFromTemplate has bound the controls. An unknown id or a control of
  // another type gives a null pointer.
  m_possibilitiesButton = qobject_cast<QPushButton*>(GetDlgItem(IDC_SHOW_POSSIBILITIES));
  m_historyList = dynamic_cast<CListBox*>(GetDlgItem(IDC_HISTORY_LIST));
}

bool CMORVADlg::OnInitDialog() {
  DoDataExchange();
  // Window managers here offer no application system menu, so there is no About item to
  // add to one; Help > About MORVA remains.
  setWindowIcon(m_hIcon);

  // The squares receive the addresses of these brushes and fonts, so they are members rather than
  // locals and are given their values before the first SetUp call.
  m_knownBrush = QBrush(ToColor(kKnownBrushColour));
  m_possibilitiesBrush = QBrush(ToColor(kPossibilitiesBrushColour));
  m_plainBrush = QBrush(ToColor(kPlainBrushColour));
  m_rejectedBrush = QBrush(ToColor(kRejectedBrushColour));
  m_backgroundBrush = QBrush(ToColor(kBackgroundBrushColour));
  const QString arial = QStringLiteral("Arial");
  m_digitFont = CreateCellHeightFont(arial, 36, 400);
  m_answerFont = CreateCellHeightFont(arial, 36, 700);
  m_possibilitiesFont = CreateCellHeightFont(arial, 14, 400);

  // Tab goes from the last template control to the first square.
  QWidget* previous = GetDlgItem(kMainTemplate.back().id);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      // Squares are numbered row by row from 0 to 80: row 4, column 7 is 9 * 4 + 7 = 43. The
      // control id is this index added to IDC_FIRST_CELL.
      const int index = 9 * row + column;
      const int id = IDC_FIRST_CELL + index;
      auto* square = new CSudokuEdit(ClientArea());
      square->Create(SquareRect(row, column), id);
      square->SetChangeHandler([this](int changed) {
        if (changed >= IDC_CELL_CHANGE_FIRST && changed <= IDC_CELL_CHANGE_LAST)
          OnCellChange(changed);
      });
      // The square is handed the address of the tutor's board and not a copy, so that board has to
      // stay in place for as long as the squares exist.
      square->SetUp(&m_knownBrush, &m_possibilitiesBrush, &m_plainBrush, &m_rejectedBrush,
                    &m_digitFont, &m_answerFont, &m_possibilitiesFont, &m_tutor.GetBoard(), index,
                    m_historyList);
      square->SetCommandHandler(
          [this, index](int command) { return OnSquareCommand(index, command); });
      m_cells[static_cast<std::size_t>(index)] = square;
      BindControl(id, square);
      if (previous != nullptr) setTabOrder(previous, square);
      previous = square;
    }
  }

  // No pointer is kept, as the client area owns the frame as its child and the frame follows the
  // focus by itself.
  new SquareFocusFrame(ClientArea());

  ShowPossibilitiesCaption();
  ShowUndoState();
  EnableControls(false);
  Cell(0)->setFocus();
  return true;
}

bool CMORVADlg::OnCommand(int command) {
  // The advanced level's id is tested apart from the range but is converted by the same
  // subtraction, so the distance of each id from ID_PUZZLE_NEW_FIRST must equal its Level value.
  if ((command >= ID_PUZZLE_NEW_FIRST && command <= ID_PUZZLE_NEW_LAST) ||
      command == ID_PUZZLE_NEW_ADVANCED) {
    OnNewPuzzle(static_cast<Level>(command - ID_PUZZLE_NEW_FIRST));
    return true;
  }
  if (command == ID_PUZZLE_ADVANCED_TECHNIQUES) {
    // The item works as a switch: it asks for the opposite of the stage the tutor is in now.
    OnAdvancedTechniques(!m_tutor.AdvancedStage());
    return true;
  }
  switch (command) {
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_FILE_SAVE_AS:
      OnFileSaveAs();
      return true;
    case ID_FILE_TYPE_IN_PUZZLE:
      OnTypeInPuzzle();
      return true;
    case ID_FILE_EXPORT_LESSON:
      OnFileExportLesson();
      return true;
    case ID_FILE_CLOSE:
      OnFileClose();
      return true;
    case ID_PUZZLE_CLEAR:
      OnPuzzleClear();
      return true;
    case ID_PUZZLE_RESET:
      OnPuzzleReset();
      return true;
    case ID_HELP_ABOUT:
      OnHelpAbout();
      return true;
    case IDC_SOLVE_PUZZLE:
      OnSolvePuzzle();
      return true;
    case IDC_SHOW_POSSIBILITIES:
      OnShowPossibilities();
      return true;
    case IDC_SHOW_HISTORY:
      OnShowHistory();
      return true;
    case IDC_SINGLE_STEP:
      OnSingleStep();
      return true;
    case IDC_SOLVE_CELL_STEP:
      OnSolveCellStep();
      return true;
    case IDC_SHOW_ANSWERS:
      OnShowAnswers();
      return true;
    case ID_EDIT_UNDO:
      OnEditUndo();
      return true;
    case ID_EDIT_REDO:
      OnEditRedo();
      return true;
    case ID_PUZZLE_HINT:
      OnPuzzleHint();
      return true;
    case ID_HELP_TECHNIQUES:
      OnHelpTechniques();
      return true;
    default:
      return false;
  }
}

// Ends the window without a question; the confirmation in MayEndOnKey belongs to the Enter and
// Escape keys.
void CMORVADlg::OnFileClose() { done(IDOK); }

void CMORVADlg::OnHelpAbout() {
  CAboutDlg about(this);
  about.exec();
  // Read after exec has returned, so the techniques open once the About box is closed.
  if (about.TechniquesAsked()) OnHelpTechniques();
}

void CMORVADlg::EnableControls(bool enable) {
  for (const int id : kPuzzleControls) EnableWindow(id, enable);
}

void CMORVADlg::ShowPossibilitiesCaption() {
  // The pointer is set by DoDataExchange, and stays null if no push button has that id.
  if (m_possibilitiesButton != nullptr) {
    m_possibilitiesButton->setText(ToQString(
        m_tutor.PossibilitiesShown() ? kHidePossibilitiesCaption : kShowPossibilitiesCaption));
  }
}

ColourAnswer CMORVADlg::OnCtlColorDialog() const {
  ColourAnswer answer;
  answer.textColour = ToColor(kHighlightTextColour);
  answer.transparent = true;
  answer.brush = m_backgroundBrush.color();
  return answer;
}

// Without a puzzle the left side is true and no question appears. Otherwise No is the default
// answer, so pressing Enter twice by accident leaves the window open.
bool CMORVADlg::MayEndOnKey() {
  return m_tutor.Input() == InputState::NoPuzzle || AskYesNo(ToQString(kCloseQuestion));
}

void CMORVADlg::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the number pad.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on a square or the list box ends the window like Close; on a focused button the
  // button takes it first.
  if (enter && qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
    if (MayEndOnKey()) done(IDOK);
    return;
  }
  // Escape cancels the dialog, as the platform's dialogs do, once the user agrees.
  if (event->matches(QKeySequence::Cancel)) {
    // Escape ends with the rejected result, where Enter ends with IDOK.
    if (MayEndOnKey()) reject();
    return;
  }
  if (auto* square = dynamic_cast<CSudokuEdit*>(focusWidget())) {
    // A negative target means the key is not a move in the grid; it then falls through to the base
    // dialog.
    const int target = GridMoveTarget(square->m_index, event);
    if (target >= 0) {
      // The digit is selected, as by Tab, so that typing replaces it.
      Cell(target)->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  DialogBase::keyPressEvent(event);
}

void CMORVADlg::dragEnterEvent(QDragEnterEvent* event) {
  // Qt sends the later move and drop events only to a widget that accepted the enter event, so a
  // drag without local files ends here.
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMORVADlg::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMORVADlg::dropEvent(QDropEvent* event) {
  // Paths are taken as raw bytes here, so a name that is not UTF-8 still leads to its file. When
  // several files are dropped, just the first is opened.
  const std::vector<std::filesystem::path> files = DroppedFilePaths(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  OpenPuzzleFile(files.front());
}

void CMORVADlg::MessageBox(const QString& text) { ShowMessageBox(this, text); }

// The qualification is needed because this member's name hides the free function of the same name
// inside the class.
bool CMORVADlg::AskYesNo(const QString& text) { return morva::AskYesNo(this, text); }

}  // namespace morva
