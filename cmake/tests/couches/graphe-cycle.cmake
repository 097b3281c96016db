# The circles the tree once had: the engine and the foundation linking each other, and a module
# linking the application back through the library that hosts it.
set(GRAPHE_SOMMETS fondrel lexivor vitrane fondation fondation_qt application correcteur_controle)
set(GRAPHE_LIENS_lexivor fondrel fondation)
set(GRAPHE_LIENS_vitrane fondrel)
set(GRAPHE_LIENS_fondation fondrel lexivor)
set(GRAPHE_LIENS_fondation_qt fondation vitrane lexivor)
set(GRAPHE_LIENS_application fondation_qt correcteur_controle)
set(GRAPHE_LIENS_correcteur_controle fondation application)
