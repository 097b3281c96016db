# The layers as they should be: each library links only libraries below it. Several paths reach the
# same library (fondrel, fondation), which is no cycle; links to outside libraries are ignored.
set(GRAPHE_SOMMETS fondrel lexivor vitrane fondation fondation_qt application_noyau correcteur_controle
    application)
set(GRAPHE_LIENS_fondrel Threads::Threads)
set(GRAPHE_LIENS_lexivor fondrel Nuspell::nuspell)
set(GRAPHE_LIENS_vitrane fondrel Qt6::Widgets)
set(GRAPHE_LIENS_fondation fondrel lexivor)
set(GRAPHE_LIENS_fondation_qt fondation vitrane lexivor)
set(GRAPHE_LIENS_application_noyau fondation)
set(GRAPHE_LIENS_correcteur_controle application_noyau fondation lexivor)
set(GRAPHE_LIENS_application application_noyau correcteur_controle fondation_qt)
