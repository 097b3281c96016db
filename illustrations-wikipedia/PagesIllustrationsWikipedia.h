#pragma once

// The encyclopaedia and the illustrated dictionary join the works of the dictionaries through the
// creators the program registers at start (CtrlOuvrages::EnregistreCreateurPage): the works live in a
// library below this one and never include these pages. The illustrated dictionary's creator makes no
// page without picture data. Registers the illustrated dictionary's state class too. Calling it again
// changes nothing. Reads the encyclopaedia's hosts (HotesWikipedia), once.
void EnregistrePagesIllustrationsWikipedia();
