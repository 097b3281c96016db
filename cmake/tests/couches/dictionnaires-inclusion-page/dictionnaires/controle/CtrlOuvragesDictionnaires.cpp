#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
