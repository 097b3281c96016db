#pragma once

// A yes/no setting of the application's settings tree as the dictionaries window reads it: the
// library's own preferences when it has them, else the program's; false when the setting is absent.

class CtrlBibliothequeImpl;

bool ReglageBooleenFenetre(CtrlBibliothequeImpl& ctrl, const char* cle);
