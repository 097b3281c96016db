#pragma once

// The navigation states of the quotations and history pages: HTML page states without fields of
// their own; the page view fills them.

#include "fondation/EtatOuvrageHTML.h"

class EtatCitations : public EtatOuvrageHTML {};
class EtatHistorique : public EtatOuvrageHTML {};
