#pragma once

class QMenuBar;

namespace morva {

/// Gives the menus their keyboard: the letter that Alt opens each menu and item with
/// (underlined), and the usual shortcuts shown beside their items (Open Ctrl+O, Save As
/// Ctrl+Shift+S, Close Ctrl+Q, About F1). The texts read as before; items it does not know
/// keep theirs as they are.
void AddMenuKeys(QMenuBar* bar);

}  // namespace morva
